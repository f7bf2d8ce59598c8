#pragma once

// The saturation line of ordinary water and steam by the basic equation of
// region 4 of the industrial formulation IAPWS-IF97 (IAPWS, "Revised Release
// on the IAPWS Industrial Formulation 1997 for the Thermodynamic Properties
// of Water and Steam", 2007, equations 30 and 31). From the triple point to
// the critical point it follows the saturation pressure of IAPWS-95 within
// a few hundredths of a percent (the release's own statement of
// consistency).
class CIapwsSaturation {
  public:
    static constexpr double kTripleTemperature = 273.16;    // K
    static constexpr double kCriticalTemperature = 647.096; // K
    static constexpr double kCriticalPressure = 22.064e6;   // Pa
    // The equations hold from 273.15 K to the critical temperature.
    static constexpr double kLowestTemperature = 273.15; // K

    // Saturation pressure, Pa, at T (K); 0 outside 273.15 K .. Tc.
    static double Pressure(double T);
    // Saturation temperature, K, at P (Pa); 0 outside 611.213 Pa .. Pc.
    static double Temperature(double P);
};
