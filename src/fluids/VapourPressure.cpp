#include "fluids/VapourPressure.h"

#include "fluids/CubicEos.h"
#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxPasses = 200;
constexpr int kSlowPasses = 100;
// Single-precision 1/1.101: a step down does not exactly undo a step up by
// 1.1, so the one-root search cannot cycle between the same two pressures.
constexpr float kStepDown = 0.908265f;
// From this reduced temperature on the vapour and liquid roots lie so close
// together that the plain substitution P <- P fl/fv crawls: each pass cuts
// the error of ln P only by the factor 1 - (Zv - Zl), and the band of
// pressures with two roots is so narrow that the fixed one-root steps can
// jump across it for ever. There the search starts from the full Lee-Kesler
// estimate (close to the cubic's own saturation pressure at these
// temperatures), takes Newton's step in ln P (d ln(fl/fv) / d ln P = Zl - Zv
// at constant T) and keeps every step inside the pressures already known to
// lie below and above the saturation pressure.
constexpr double kNearCritical = 0.88;
constexpr double kMaxLogStep = 0.1;

// The safeguard of the near-critical search: the saturation pressure lies in
// [lo, hi]. The pressures with two roots form one band around it, so a
// pressure with one root seen after one with two lies beyond the band's edge
// on its own side.
struct SaturationBracket {
    double lo = 0, hi = 0, twoRoots = 0;
    void Below(double p) { lo = std::max(lo, p); }
    void Above(double p) { hi = std::min(hi, p); }
    // The pass at pold found two roots: the phase of the higher fugacity is
    // the unstable one.
    void TwoRoots(double pold, double fl, double fv) {
        twoRoots = pold;
        if (fl > fv)
            Below(pold);
        else
            Above(pold);
    }
    // The pass at pold found one root, on the vapour branch or not; after a
    // pass with two roots the side is known without asking the root.
    void OneRoot(double pold, bool vapour) {
        if (twoRoots > 0 ? pold < twoRoots : vapour)
            Below(pold);
        else
            Above(pold);
    }
    // The pressure of the next one-root pass: the geometric middle, or a
    // step down while no lower end is known.
    float Middle(float p) const {
        return lo > 0 ? NarrowResult(std::sqrt(lo * hi))
                      : NarrowResult(p * static_cast<double>(kStepDown));
    }
    // p when it lies in the bracket, else the bracket's geometric middle.
    float Keep(float p) const {
        if (!(lo > 0) || (p >= lo && p <= hi))
            return p;
        return NarrowResult(std::sqrt(lo * hi));
    }
};

// Which side of the two-root band a pressure with the single root z lies
// on, near the critical point: below it (true) when the root's molar volume
// exceeds the equation's critical volume (the vapour branch), above it when
// it falls short (the liquid branch). The spinodals lie on either side of the
// critical volume as T approaches Tc.
bool OneRootIsVapour(const CFluProp& rec, float T, float P, int kind, double z) {
    const double zc = kind == eosPengRobinson && rec.m_fDenConst[1] != 0 ? 0.3074 : 1.0 / 3.0;
    return z * T / P > zc * rec.m_fTc / (rec.m_fPc * 1e5);
}

// Newton's step in ln P from pold, limited to kMaxLogStep; the plain
// substitution when the step is not defined.
float NewtonPressure(float pold, double fl, double fv, double zl, double zv) {
    if (zv - zl > 0) {
        const double step = MathLog(fl / fv) / (zv - zl);
        if (std::isfinite(step))
            return NarrowResult(pold * MathExp(std::clamp(step, -kMaxLogStep, kMaxLogStep)));
    }
    return NarrowResult(pold * fl / fv);
}
} // namespace

float LeeKeslerPsat(double Tr, double omega, double pc) {
    const double lnTr = MathLog(Tr);
    const double tr6 = MathPow(Tr, 6.0);
    const double f0 = 5.92714 - 6.09648 / Tr - 1.28862 * lnTr + 0.169347 * tr6;
    const double f1 = 15.2518 - 15.6875 / Tr - 13.4721 * lnTr + 0.43577 * tr6;
    return NarrowResult(MathExp(f0 + omega * f1) * pc * 1e5);
}

double fugacity(float T, float P, int kind, double a, double b, double Z) {
    g_strMathErr = "MathErr:fugacity";
    const double pbar = P * 1e-5;
    const double rt = kEosGasConstant * T;
    const double bp = pbar * b / rt;
    double l, x;
    if (kind == eosPengRobinson) {
        l = 2.828427125;
        x = (2 * Z - 0.828427125 * bp) / (2 * Z + 4.828427125 * bp);
    } else {
        l = 1.0;
        x = 2 * Z / (2 * Z + 2 * bp);
    }
    const double lnPhi =
        (Z - 1) - MathLog(Z) - MathLog((Z - bp) / Z) + a / (b * l) / rt * MathLog(x);
    double f = MathExp(lnPhi) * pbar;
    if (!(std::fabs(f) >= 1e-30))
        f = 1.0;
    return f;
}

double ZPsat(CFluProp& rec, float T, float& P, int kind) {
    if (!(rec.m_fTc > 0) || !(rec.m_fPc > 0)) {
        g_nPropStatus = 2111;
        return 1.0;
    }
    if (T > rec.m_fTc) {
        g_nPropStatus = 2114;
        return 1.0;
    }
    g_strMathErr = "MathErr:ZPsat ";
    float& phase = rec.m_fDenConst[0];
    const float savedPhase = phase;
    const float pcrit = rec.m_fPc * 1e5f;

    const double tr = static_cast<double>(T) / rec.m_fTc;
    const bool newton = tr >= kNearCritical;
    P = NarrowResult((newton ? 1.0 : 0.5) * LeeKeslerPsat(tr, rec.m_fDenConst[1], rec.m_fPc));
    if (!(P < pcrit))
        P = NarrowResult(0.99 * pcrit);

    SaturationBracket bracket;
    bracket.hi = pcrit;
    double zv = 1.0, zl = 1.0;
    int counted = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const float pold = P;
        double a = 0, b = 0;
        phase = 1.0f;
        zv = Z_srkpr(rec, T, P, kind, &a, &b);
        phase = 0.0f;
        zl = Z_srkpr(rec, T, P, kind, &a, &b);
        // R T / b in Pa: a root whose molar volume does not exceed b is unphysical.
        const double g = NarrowResult(static_cast<double>(T) / b * 8314400.0);
        if (!(zl * g > P) || !(zv * g > P)) {
            P = NarrowResult(0.999 * P);
            ++counted;
            continue;
        }
        const double fv = fugacity(T, P, kind, a, b, zv);
        const double fl = fugacity(T, P, kind, a, b, zl);
        if (std::trunc(1e8 * zv) == std::trunc(1e8 * zl)) {
            // Only one root at this pressure: step towards the two-phase region
            // (near the critical point: halve the bracket).
            if (newton) {
                bracket.OneRoot(pold, OneRootIsVapour(rec, T, P, kind, zl));
                P = bracket.Middle(P);
            } else {
                P = zl <= 0.5 ? NarrowResult(P * static_cast<double>(kStepDown))
                              : NarrowResult(P * 1.1);
            }
        } else if (newton) {
            bracket.TwoRoots(pold, fl, fv);
            P = bracket.Keep(NewtonPressure(pold, fl, fv, zl, zv));
        } else {
            P = NarrowResult(pold * fl / fv);
        }
        if (!(pcrit > P))
            P = pcrit;
        if (std::fabs(P - pold) / P < 1e-6 && std::fabs(fl - fv) / fv < 1e-6)
            break;
        ++counted;
    }
    if (counted > kSlowPasses)
        g_nPropStatus = 2112;
    phase = savedPhase;
    rec.m_fPsatEst = P;
    return savedPhase >= 0.5 ? zv : zl;
}
