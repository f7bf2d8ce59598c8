#pragma once

class CFluProp;

// Compressibility factor by the Lee-Kesler (1975) corresponding-states
// equation: the BWR-type equation solved for the simple fluid and for the
// reference fluid (n-octane) at the same reduced state, interpolated in the
// acentric factor (density constant B). Density constant A is the starting
// value of both solutions (0 means 0.0001, i.e. the liquid end).
// Failures give Z = 1 with a warning (2000, 2109, 2110, 2114); a slow
// solution is marked 2112.
double LK_BWR(const CFluProp& rec, float T, float P);
