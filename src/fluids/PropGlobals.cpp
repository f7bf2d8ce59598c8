#include "fluids/PropGlobals.h"

constinit thread_local std::int16_t g_nPropStatus = 0;
constinit thread_local std::int16_t g_bPressureIgnored = 0;
constinit thread_local std::int16_t g_bJstOff = 1; // the "Disable JST" option starts on
thread_local std::string g_strMathErr;
