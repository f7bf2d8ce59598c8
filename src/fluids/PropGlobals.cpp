#include "fluids/PropGlobals.h"

thread_local constinit std::int16_t g_nPropStatus DRAVIK_TLS = 0;
thread_local constinit std::int16_t g_bPressureIgnored DRAVIK_TLS = 0;
thread_local constinit std::int16_t g_bJstOff DRAVIK_TLS = 1; // the "Disable JST" option starts on
thread_local std::string g_strMathErr DRAVIK_TLS;
