#include "fluids/SimpleDensity.h"

#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"
#include "fluids/TempPolynomial.h"

namespace {
// 1/8314.4 kmol K/J as the single-precision constant the records were fitted with.
constexpr float kInvGasConstant = 1.2027325e-4f;
constexpr double kTwoSevenths = 0.2857142857142857;
} // namespace

double ConstantDensity(const CFluProp& rec) {
    const float a = rec.m_fDenConst[0];
    if (!(a > 0))
        g_nPropStatus = -2000;
    return a;
}

double IdealGasDensity(CFluProp& rec, double T, double P) {
    if (!(rec.m_fDenConst[0] > 0))
        rec.m_fDenConst[0] = 1.0f;
    const double z = rec.m_fDenConst[0];
    return static_cast<double>(rec.m_fMolWt) * kInvGasConstant * (1.0 / z) * (P / T);
}

double PolynomialDensity(const CFluProp& rec, double T) {
    return TempPolynomial(rec.m_fDenConst, T);
}

double LnPolynomialDensity(const CFluProp& rec, double T) {
    const double d = MathExp(TempPolynomial(rec.m_fDenConst, T));
    if (d == 0)
        g_nPropStatus = -1004;
    return d;
}

double PowerLawDensity(const CFluProp& rec, double T) {
    const double a = rec.m_fDenConst[0], b = rec.m_fDenConst[1], c = rec.m_fDenConst[2];
    if (!(c > 0)) {
        g_nPropStatus = -2000;
        return 1.0;
    }
    // Above the temperature scale the inner power fails and counts as 0, so
    // the density stays at the scale value A.
    const double d = a * MathPow(b, -MathPow(1.0 - T / c, kTwoSevenths));
    if (d == 0)
        g_nPropStatus = -1004;
    return d;
}
