#pragma once

class CFluProp;

// Peneloux volume translation from the Rackett factor c, in m3/kmol, to be
// subtracted from the molar volume of a cubic-equation or corresponding-states
// result. 0 with warning 2103 when c is 0 or the critical data are missing.
double PenelouxShift(const CFluProp& rec, float c);
