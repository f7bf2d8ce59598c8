#pragma once

class CFluProp;

// Kinds of cubic equation of state.
enum EosKind : int { eosRedlichKwong = 0, eosSoave = 1, eosPengRobinson = 2 };

// The gas constant in the units of the parameters a and b: bar cm3/(mol K).
constexpr double kEosGasConstant = 83.144;

// Compressibility factor of rec's fluid at T (K) and P (Pa) by the cubic
// equation of the given kind. Density constant A chooses the phase (0.5 or
// more: the largest root; less: the smallest non-negative one), B is the
// acentric factor. When pA and pB are both given they receive the attraction
// parameter a (bar cm6/mol2) and the co-volume b (cm3/mol). Failures give
// Z = 1 with a warning in g_nPropStatus (2111, 2113; 2105 for PR with w = 0).
double Z_srkpr(const CFluProp& rec, float T, float P, int kind, double* pA = nullptr,
               double* pB = nullptr);

// Real roots of Z^3 + c2 Z^2 + c1 Z + c0 = 0 into roots[0..2], ascending.
// With a single real root the other entries hold the markers -2 and -3.
// Returns the number of real roots; 0 (roots all 1.0, message "Cubic") when
// the solution meets a non-finite value. A null array gives 0.
int Cubic(double c2, double c1, double c0, double* roots);
