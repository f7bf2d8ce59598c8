#pragma once
#include <cstdint>
#include <string>

// Words of the property evaluation. Each thread has its own, so cases can be
// solved on several threads at once; the desktop uses them on its one thread.
// The numbers are constinit: a thread reaches them without an initialiser.
// The general TLS model keeps the address a call result: with the shorter
// models the linker rewrites the address arithmetic in executables into an
// instruction that sets no flags, which breaks the compiler's null checks
// under the undefined-behaviour sanitizer.
#define DRAVIK_TLS [[gnu::tls_model("global-dynamic")]]

// Status of the last evaluation; last code set wins.
extern thread_local constinit std::int16_t g_nPropStatus DRAVIK_TLS;
// The last density method does not use P.
extern thread_local constinit std::int16_t g_bPressureIgnored DRAVIK_TLS;
// 1: no dense-fluid viscosity correction.
extern thread_local constinit std::int16_t g_bJstOff DRAVIK_TLS;
// Label of the evaluation step entered last.
extern thread_local std::string g_strMathErr DRAVIK_TLS;
