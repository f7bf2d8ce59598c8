#pragma once
#include <cstdint>
#include <string>

// Program-wide words of the property evaluation (user-interface thread only).
extern std::int16_t g_nPropStatus;      // status of the last evaluation; last code set wins
extern std::int16_t g_bPressureIgnored; // the last density method does not use P
extern std::int16_t g_bJstOff;          // 1: no dense-fluid viscosity correction
extern std::string g_strMathErr;        // label of the evaluation step entered last
