#include "fluids/Properties.h"

#include "fluids/BaseViscosity.h"
#include "fluids/Costald.h"
#include "fluids/CubicEos.h"
#include "fluids/FluProp.h"
#include "fluids/Jst.h"
#include "fluids/LeeKesler.h"
#include "fluids/MathGuard.h"
#include "fluids/Peneloux.h"
#include "fluids/PropGlobals.h"
#include "fluids/SimpleDensity.h"
#include "fluids/VapourPressure.h"

#include <limits>

namespace {

constexpr double kGasConstant = 8314.4; // J/(kmol K)
constexpr float kSafeDensity = 1.0f;

// The range checks proper. Returns the code they raised themselves (0 when
// none), leaving it in g_nPropStatus as well.
std::int16_t ClampToRange(const CFluProp& rec, float& T, float& P) {
    std::int16_t own = 0;
    auto raise = [&own](std::int16_t code) { own = g_nPropStatus = code; };
    if (static_cast<float>(rec.m_nTMin) > T) {
        T = rec.m_nTMin;
        raise(2100);
    }
    if (!(static_cast<float>(rec.m_nTMax) >= T)) {
        T = rec.m_nTMax;
        raise(2100);
    }
    const float pMin = static_cast<float>(1000 * rec.m_nPMin);
    const float pMax = static_cast<float>(1000 * rec.m_nPMax);
    if (pMin > P) {
        P = pMin;
        raise(2101);
    }
    if (!(pMax >= P)) {
        P = pMax;
        raise(2101);
    }
    if (!(T > 0))
        raise(-2001);
    if (!(P > 0))
        raise(-2002);
    if (!(rec.m_fMolWt > 0))
        raise(-2000);
    return own;
}

// Molar volume of a compressibility factor, m3/kmol.
double MolarVolume(double z, float T, float P) {
    return kGasConstant * z * T / P;
}

// The density as delivered: a value that is not a finite single-precision
// number (a zero molar volume, an overflow) is refused like a zero density.
float DeliverDensity(double d) {
    if (!FitsFloat(d)) {
        g_nPropStatus = -1004;
        return 0.0f;
    }
    return static_cast<float>(d);
}

// Molar volume less the volume translation. A translation as large as the
// molar volume or larger leaves no density: status -1004 and an unbounded
// volume, so that the density comes out 0.
double Translated(CFluProp& rec, double v, float c) {
    v -= PenelouxShift(rec, c);
    if (!(v > 0)) {
        g_nPropStatus = -1004;
        return std::numeric_limits<double>::infinity();
    }
    return v;
}

} // namespace

std::int16_t CheckRange(CFluProp& rec, float& T, float& P) {
    ClampToRange(rec, T, P);
    return g_nPropStatus;
}

std::int16_t TestState(CFluProp& rec, float T, float P, int kind) {
    if (T > rec.m_fTc)
        return 0;
    float ps = P;
    if (kind == kLeeKeslerPsatKind)
        ps = rec.m_fPsatEst;
    else
        ZPsat(rec, T, ps, kind);
    if (rec.m_nState == CFluProp::gas && P > ps)
        return 2106;
    if (rec.m_nState == CFluProp::liquid && P < ps)
        return 2107;
    if (rec.m_nState == CFluProp::liquid && P > 1e5 * static_cast<double>(rec.m_fPc))
        return 2108;
    return 0;
}

float Density(CFluProp& rec, float& T, float& P) {
    g_strMathErr = "MathErr:Density ";
    g_nPropStatus = 0;
    if (CheckRange(rec, T, P) < 0)
        return kSafeDensity;
    g_bPressureIgnored = 1;
    rec.m_fPsatEst = 0;

    const int method = rec.m_nDenMethod;
    const float* c = rec.m_fDenConst;
    double d = kSafeDensity;
    switch (method) {
    case 0:
        d = ConstantDensity(rec);
        break;
    case 1:
        g_bPressureIgnored = 0;
        d = IdealGasDensity(rec, T, P);
        break;
    case 2:
        d = PolynomialDensity(rec, T);
        break;
    case 3:
        d = LnPolynomialDensity(rec, T);
        break;
    case 4:
        d = PowerLawDensity(rec, T);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: {
        g_bPressureIgnored = 0;
        const int kind = (method - 5) % 3;
        const double z = Z_srkpr(rec, T, P, kind);
        if (rec.m_bTestState && g_nPropStatus == 0)
            g_nPropStatus = TestState(rec, T, P, kind);
        double v = MolarVolume(z, T, P);
        if (method >= 8)
            v = Translated(rec, v, c[2]);
        d = rec.m_fMolWt / v;
        break;
    }
    case 11:
    case 12: {
        double v = HBT(rec, T, P, 0);
        if (g_nPropStatus < 0)
            return kSafeDensity;
        if (method == 12)
            v = Translated(rec, v, c[1]);
        d = rec.m_fMolWt / v;
        break;
    }
    case 13:
    case 14:
    case 15: {
        g_bPressureIgnored = 0;
        const double v = HBT(rec, T, P, method - 12);
        if (g_nPropStatus < 0)
            return kSafeDensity;
        if (rec.m_bTestState && g_nPropStatus == 0)
            g_nPropStatus = TestState(rec, T, P, kLeeKeslerPsatKind);
        else
            rec.m_fPsatEst = 0;
        d = rec.m_fMolWt / v;
        break;
    }
    case 16:
    case 17:
    case 18:
    case 19: {
        // The pressure is replaced by the estimated saturation pressure.
        const int kind = method <= 17 ? eosSoave : eosPengRobinson;
        const double z = ZPsat(rec, T, P, kind);
        double v = MolarVolume(z, T, P);
        if (method == 16 || method == 18)
            v = Translated(rec, v, c[2]);
        d = rec.m_fMolWt / v;
        break;
    }
    case 20:
    case 21: {
        g_bPressureIgnored = 0;
        const double z = LK_BWR(rec, T, P);
        double v = MolarVolume(z, T, P);
        if (method == 20)
            v = Translated(rec, v, c[2]);
        d = rec.m_fMolWt / v;
        break;
    }
    default:
        g_nPropStatus = -2005;
        return kSafeDensity;
    }
    return DeliverDensity(d);
}

float Viscosity(CFluProp& rec, float& T, float& P, float density) {
    g_strMathErr = "MathErr:Viscosity ";
    // Only this evaluation's own range errors stop it; an error left by the
    // density step stays in the status word unless a later step overwrites it.
    if (ClampToRange(rec, T, P) < 0)
        return kSafeViscosity;
    const int method = rec.m_nVisMethod;
    if (method < 0 || method > 12) {
        g_nPropStatus = -2006;
        return kSafeViscosity;
    }
    // Methods 5..8 and 9..12 are 1..4 followed by the dense-fluid correction.
    const int base = method == 0 ? 0 : (method - 1) % 4 + 1;
    double mu = kSafeViscosity;
    if (BaseViscosity(rec, base, T, density, mu) && method >= 5 && !g_bJstOff) {
        if (!(density > 0))
            g_nPropStatus = 2102;
        else
            mu = JST(rec, mu, density, method >= 9);
    }
    if (!FitsFloat(mu)) {
        // An overflow beyond single precision: the safe value, as for a failed power.
        if (!(g_nPropStatus < 0))
            g_nPropStatus = 2004;
        return kSafeViscosity;
    }
    return static_cast<float>(mu);
}

std::int16_t EvaluateRecord(CFluProp& rec, float& T, float& P, float& density, float& viscosity) {
    density = Density(rec, T, P);
    const std::int16_t densityStatus = g_nPropStatus;
    viscosity = Viscosity(rec, T, P, density);
    if (densityStatus < 0 && g_nPropStatus >= 0)
        g_nPropStatus = densityStatus;
    return g_nPropStatus;
}
