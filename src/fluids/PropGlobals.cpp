#include "fluids/PropGlobals.h"

thread_local std::int16_t g_nPropStatus = 0;
thread_local std::int16_t g_bPressureIgnored = 0;
thread_local std::int16_t g_bJstOff = 1; // the "Disable JST" option starts on
thread_local std::string g_strMathErr;
