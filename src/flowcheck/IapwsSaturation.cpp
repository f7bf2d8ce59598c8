/*
 * Evaluates the saturation line in closed form both ways, without iteration or state. Both methods
 * rest on one relation, quadratic in the fourth root of the reduced pressure and in a transformed
 * temperature, and each solves it for the other variable.
 */
#include "flowcheck/IapwsSaturation.h"

#include <cmath>

namespace {
// Coefficients n1 .. n10 of the region-4 equation (IAPWS-IF97, table 34).
constexpr double n[11] = {0,
                          0.11670521452767e4,
                          -0.72421316703206e6,
                          -0.17073846940092e2,
                          0.12020824702470e5,
                          -0.32325550322333e7,
                          0.14915108613530e2,
                          -0.48232657361591e4,
                          0.40511340542057e6,
                          -0.23855557567849,
                          0.65017534844798e3};
constexpr double kLowestPressure = 611.213; // Pa, the equation's value at 273.15 K
} // namespace

double CIapwsSaturation::Pressure(double T) {
    // Written negated so that NaN also returns 0.
    if (!(T >= kLowestTemperature && T <= kCriticalTemperature))
        return 0;
    // theta = T/T* + n9 / (T/T* - n10) with T* = 1 K.
    const double th = T + n[9] / (T - n[10]);
    const double A = th * th + n[1] * th + n[2];
    const double B = n[3] * th * th + n[4] * th + n[5];
    const double C = n[6] * th * th + n[7] * th + n[8];
    // Root of A x^2 + B x + C = 0, x being the fourth root of P/p*. B is negative, so the
    // denominator adds two positive terms and loses no digits.
    const double x = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    const double x2 = x * x;
    return x2 * x2 * 1e6; // p* = 1 MPa
}

double CIapwsSaturation::Temperature(double P) {
    if (!(P >= kLowestPressure && P <= kCriticalPressure))
        return 0;
    const double beta = std::sqrt(std::sqrt(P * 1e-6));
    const double E = beta * beta + n[3] * beta + n[6];
    const double F = n[1] * beta * beta + n[4] * beta + n[7];
    const double G = n[2] * beta * beta + n[5] * beta + n[8];
    const double D = 2.0 * G / (-F - std::sqrt(F * F - 4.0 * E * G));
    const double s = n[10] + D;
    // Undoes the theta transformation; n10, about 650, lies between the two roots, so the smaller
    // one is the temperature.
    return 0.5 * (s - std::sqrt(s * s - 4.0 * (n[9] + n[10] * D)));
}
