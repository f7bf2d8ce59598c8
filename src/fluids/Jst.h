#pragma once

class CFluProp;

// Dense-fluid correction of a dilute-gas viscosity mu0 (Pa s) at the given
// density (kg/m3): Jossi-Stiel-Thodos for non-polar fluids, Stiel-Thodos for
// polar ones. Uses the record's molecular weight and critical data. Warnings:
// 2103 (Pc or Vc missing, mu0 returned), 2115 (reduced density outside the
// fitted range, correction applied anyway), 2004 (a factor came out 0).
float JST(const CFluProp& rec, double mu0, double density, bool polar);
