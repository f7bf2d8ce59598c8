#include "views/OptionFlags.h"

std::int16_t g_bVaporTest = 0;
std::int16_t g_bAvgFanningMenu = 1;
std::int16_t g_bDisableJst = 1;
std::int16_t g_bNoJstError = 0;
std::int16_t g_bKFactorOpen = 0;
