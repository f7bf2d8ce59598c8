#include "fluids/PropGlobals.h"

std::int16_t g_nPropStatus = 0;
std::int16_t g_bPressureIgnored = 0;
std::int16_t g_bJstOff = 1; // the "Disable JST" option starts on
std::string g_strMathErr;
