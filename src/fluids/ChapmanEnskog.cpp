/*
 * Computes dilute-gas viscosity in two steps: temperature over constant A goes through a
 * polynomial in its logarithm to give the collision integral, which then divides the square root
 * of molar weight times temperature.
 */
#include "fluids/ChapmanEnskog.h"

#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"

namespace {

constexpr double kColdCoeffs[9] = {
    0.4618537622897848, -0.503845975284046, 0.1321263266566622,
    0.7928074844932853, 2.925121875267678,  6.048447289698514,
    6.646083889235367,  3.715527736592196,  0.8347233325243156,
};
constexpr double kHotCoeffs[9] = {
    0.4619856331376264,   -0.502001992604925,    0.05538548211846789,
    0.1058247789703832,   -0.0768117827007313,   0.02441504546620309,
    -0.00419004505591005, 0.0003779266067629492, -1.40763711600793e-05,
};

} // namespace

double CollisionIntegral(float reducedT) {
    const double* c = reducedT <= 1 ? kColdCoeffs : kHotCoeffs;
    const double l = MathLog(reducedT);
    double s = c[0];
    double li = 1.0;
    // li carries the running power of ln T', up to the eighth. At T' = 1 only c[0] remains:
    // exp(0.46185), about 1.587.
    for (int i = 1; i <= 8; ++i) {
        li *= l;
        s += c[i] * li;
    }
    return MathExp(s);
}

double ChapmanEnskogViscosity(const CFluProp& rec, float T) {
    const float eps = rec.m_fVisConst[0], sigma = rec.m_fVisConst[1];
    const double omega = CollisionIntegral(T / eps);
    const double s = sigma;
    return 2.6693e-6 * MathSqrt(static_cast<double>(rec.m_fMolWt) * T) / (s * s * omega);
}
