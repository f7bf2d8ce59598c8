#pragma once

// The saturation pressure of water, IAPWS-IF97 region 4 (the saturation
// equation, eq. 30 of the Revised Release on the IAPWS Industrial
// Formulation 1997), valid from 273.15 K to the critical temperature
// 647.096 K. Returns Pa; 0 outside that range (below it the check has
// nothing to say, above it there is no liquid).
class CWaterSaturation {
  public:
    static constexpr double kMinTemperature = 273.15;       // K
    static constexpr double kCriticalTemperature = 647.096; // K

    static double Pressure(double T);
};
