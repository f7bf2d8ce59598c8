#pragma once
#include <cstdint>
#include <string>

// Words of the property evaluation. Each thread has its own, so cases can be
// solved on several threads at once; the desktop uses them on its one thread.
extern thread_local std::int16_t g_nPropStatus; // status of the last evaluation; last code set wins
extern thread_local std::int16_t g_bPressureIgnored; // the last density method does not use P
extern thread_local std::int16_t g_bJstOff;          // 1: no dense-fluid viscosity correction
extern thread_local std::string g_strMathErr;        // label of the evaluation step entered last
