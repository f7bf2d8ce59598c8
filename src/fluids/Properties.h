#pragma once
#include <cstdint>

class CFluProp;

// Density of rec at T (K) and P (Pa), kg/m3. Resets g_nPropStatus first.
// T and P may come back moved to a range limit or to the saturation pressure.
float Density(CFluProp& rec, float& T, float& P);
// Dynamic viscosity, Pa s, with the density just obtained. Leaves earlier
// warnings in g_nPropStatus unless a viscosity step overwrites them.
float Viscosity(CFluProp& rec, float& T, float& P, float density);
// Density, then viscosity with it, as every evaluation of a record does;
// returns the status, which stays a density error whatever warning the
// viscosity step then sets (also left in g_nPropStatus).
std::int16_t EvaluateRecord(CFluProp& rec, float& T, float& P, float& density, float& viscosity);
// Clamps T and P into the record's range; returns g_nPropStatus.
std::int16_t CheckRange(CFluProp& rec, float& T, float& P);
// Compares P with the estimated saturation pressure: 0, 2106, 2107 or 2108.
std::int16_t TestState(CFluProp& rec, float T, float P, int kind);
