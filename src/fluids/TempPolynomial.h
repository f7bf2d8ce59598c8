#pragma once

// The five-constant temperature polynomial shared by the density and the
// viscosity methods: A + B/T + C*T + D*T^2 + E*T^3, evaluated in the nested
// order ((E*T + D)*T + C)*T + B/T + A so every method rounds the same way.
double TempPolynomial(const float c[5], double T);
