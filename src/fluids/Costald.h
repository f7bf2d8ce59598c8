#pragma once

class CFluProp;

// Hankinson-Brobst-Thomson (COSTALD) saturated-liquid molar volume, m3/kmol,
// with density constants C = characteristic temperature (K), D =
// characteristic volume (m3/kmol), E = SRK acentric factor. T outside
// 0.25..0.95 of C is moved to the limit (warning 2104) and the caller's T
// keeps the moved value. Kinds 1, 2, 3 correct the volume to the pressure P
// (Thomson-Brobst-Hankinson) with a saturation pressure from the SRK (1) or
// PR (2) fugacity iteration, or from the Lee-Kesler correlation (3), whose
// acentric factor is constant B. Missing constants: status -2000.
float HBT(CFluProp& rec, float& T, float P, int kind);
