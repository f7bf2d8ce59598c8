/*
 * Computes the vapour pressure directly from temperature, without iteration, and answers NaN where
 * the equation does not apply.
 */
#include "line/WaterVapourPressure.h"

#include <cmath>
#include <limits>

double CWaterVapourPressure::At(double t) {
    // The negation also catches a NaN temperature.
    if (!(t >= kMinTemperature && t <= kMaxTemperature))
        return std::numeric_limits<double>::quiet_NaN();
    // IAPWS-IF97, table 34.
    constexpr double n[10] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
                              0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
                              -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
                              0.65017534844798e3};
    // n[9] is about 650.18, above kMaxTemperature, so the divisor stays negative and cannot reach
    // zero.
    const double theta = t + n[8] / (t - n[9]);
    const double a = theta * theta + n[0] * theta + n[1];
    const double b = n[2] * theta * theta + n[3] * theta + n[4];
    const double c = n[5] * theta * theta + n[6] * theta + n[7];
    const double x = 2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c));
    return x * x * x * x * 1.0e6; // MPa to Pa
}
