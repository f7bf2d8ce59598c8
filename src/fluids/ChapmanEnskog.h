#pragma once

class CFluProp;

// Collision integral of the Lennard-Jones potential at the reduced
// temperature T' = T / (eps/k), from a ninth-order fit in ln T' with one
// coefficient set up to T' = 1 and another above.
double CollisionIntegral(float reducedT);

// Dilute-gas viscosity by Chapman-Enskog kinetic theory, Pa s, from the
// viscosity constants A = eps/k (K) and B = collision diameter (Angstrom),
// both positive (the caller checks).
double ChapmanEnskogViscosity(const CFluProp& rec, float T);
