#pragma once

class CFluProp;

// Density methods 0 to 4: formulas in T (and P for the ideal gas) with the
// record's density constants A..E. Each returns kg/m3 and may set
// g_nPropStatus (-2000 for missing constants, -1004 for a zero result).
double ConstantDensity(const CFluProp& rec);
// Rewrites a non-positive constant A (the compressibility factor) to 1.0 in
// the record itself, so the repaired value is what the database then holds.
double IdealGasDensity(CFluProp& rec, double T, double P);
double PolynomialDensity(const CFluProp& rec, double T);
double LnPolynomialDensity(const CFluProp& rec, double T);
double PowerLawDensity(const CFluProp& rec, double T);
