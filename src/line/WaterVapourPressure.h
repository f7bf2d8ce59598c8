#pragma once

// The vapour (saturation) pressure of ordinary water from its temperature:
// the saturation-pressure equation of the IAPWS Industrial Formulation 1997
// (IAPWS-IF97, region 4, equation 30), valid from 273.15 K to the critical
// point 647.096 K, where it agrees with the scientific formulation
// IAPWS-95 within 0.025 %.
class CWaterVapourPressure {
  public:
    static constexpr double kMinTemperature = 273.15;  // K
    static constexpr double kMaxTemperature = 647.096; // K, the critical point
    // Pa at temperature (K); NaN outside the range above.
    static double At(double temperature);
};
