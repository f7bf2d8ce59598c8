#pragma once

class CFluProp;

// The viscosity delivered, Pa s, when a method cannot give one.
constexpr float kSafeViscosity = 1e-6f;

// Base viscosity correlations, selected by their number 0..4: constant,
// Chapman-Enskog, exponential polynomial of the viscosity, exponential
// polynomial of the kinematic viscosity (times the density), power law.
// mu receives Pa s. Returns false after an error (g_nPropStatus negative,
// mu the value to deliver); warnings are left in g_nPropStatus.
bool BaseViscosity(const CFluProp& rec, int base, double T, double density, double& mu);
