#include "fluids/VapourPressure.h"

#include "fluids/CubicEos.h"
#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"

#include <cmath>

namespace {
constexpr int kMaxPasses = 200;
constexpr int kSlowPasses = 100;
// Single-precision 1/1.101: a step down does not exactly undo a step up by
// 1.1, so the one-root search cannot cycle between the same two pressures.
constexpr float kStepDown = 0.908265f;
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

    P = NarrowResult(
        0.5 * LeeKeslerPsat(static_cast<double>(T) / rec.m_fTc, rec.m_fDenConst[1], rec.m_fPc));
    if (!(P < pcrit))
        P = NarrowResult(0.99 * pcrit);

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
            // Only one root at this pressure: step towards the two-phase region.
            P = zl <= 0.5 ? NarrowResult(P * static_cast<double>(kStepDown))
                          : NarrowResult(P * 1.1);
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
