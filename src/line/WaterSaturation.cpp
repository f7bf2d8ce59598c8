/*
 * Solves the saturation equation for pressure in closed form, as a quadratic in the fourth root of
 * the pressure in MPa.
 */
#include "line/WaterSaturation.h"

#include <cmath>

double CWaterSaturation::Pressure(double T) {
    // Written as a negated range test so that NaN also returns 0.
    if (!(T >= kMinTemperature && T <= kCriticalTemperature))
        return 0;
    // Coefficients n1..n10 of the region-4 equation.
    constexpr double n[10] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
                              0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
                              -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
                              0.65017534844798e3};
    const double v = T + n[8] / (T - n[9]);
    const double A = v * v + n[0] * v + n[1];
    const double B = n[2] * v * v + n[3] * v + n[4];
    const double C = n[5] * v * v + n[6] * v + n[7];
    // The root is taken with the square root in the denominator.
    const double x = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    return x * x * x * x * 1e6; // MPa to Pa
}
