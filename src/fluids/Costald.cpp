/*
 * Computes a liquid molar volume by scaling the characteristic volume with functions of reduced
 * temperature, then optionally corrects it for pressure. HBT does not clear g_nPropStatus on
 * entry, so a non-zero value left by earlier work also suppresses the pressure correction.
 */
#include "fluids/Costald.h"

#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"
#include "fluids/VapourPressure.h"

namespace {

// Compressed-liquid volume from the saturated volume vs at the saturation
// pressure ps; vs itself when the correction cannot be made.
double CompressedLiquid(CFluProp& rec, double vs, double tr, double tau, float T, float P,
                        int kind) {
    g_strMathErr = "HBT(p): ";
    g_nPropStatus = 0;
    const double omega = rec.m_fDenConst[4];
    float ps = P;
    if (kind == kLeeKeslerPsatKind)
        ps = LeeKeslerPsat(tr, rec.m_fDenConst[1], rec.m_fPc);
    else
        ZPsat(rec, T, ps, kind);
    // The estimate is stored in the record even when the status test below rejects it. Status 2112
    // alone does not stop the correction.
    rec.m_fPsatEst = ps;
    if (g_nPropStatus != 0 && g_nPropStatus != 2112)
        return vs;

    const double e = MathExp(4.79594 + 0.250047 * omega + 1.14188 * omega * omega);
    if (e == 0) {
        g_nPropStatus = 2004;
        return vs;
    }
    const double cc = 0.0861488 + 0.0344483 * omega;
    const double tau2 = tau * tau;
    // m_fPc is in bar, so beta is too, and both pressures are converted from Pa before it is
    // added.
    const double beta =
        rec.m_fPc * (-1 - 9.070217 * tau + 62.45326 * tau2 - 135.1102 * (1 - tr) + e * tau2 * tau2);
    const double u = P * 1e-5 + beta;
    const double o = ps * 1e-5 + beta;
    if ((o <= 0 && u > 0) || (u < 0 && o >= 0)) {
        g_nPropStatus = 2004;
        return vs;
    }
    // The logarithm is taken only with both sums positive; what is left, such as two negative
    // sums, keeps vs without a warning. P equal to ps gives ln 1 = 0 and returns vs, and a ratio
    // u/o above 1 shrinks the volume.
    if (u > 0 && o > 0)
        return vs * (1 - cc * MathLog(u / o));
    return vs;
}

} // namespace

float HBT(CFluProp& rec, float& T, float P, int kind) {
    const float cTemp = rec.m_fDenConst[2];
    const double vStar = rec.m_fDenConst[3];
    const double omega = rec.m_fDenConst[4];
    if (!(cTemp >= 4.0f) || !(vStar > 0) || !(omega > 0)) {
        g_nPropStatus = -2000;
        return 1.0f;
    }
    double tr = static_cast<double>(T) / cTemp;
    // Both clamps land just inside the range, so calling again with the moved T raises no new
    // warning. With C = 400 K, T = 390 K gives 0.975 and T becomes about 379.9996 K.
    if (tr < 0.25) {
        tr = 0.25001;
        T = static_cast<float>(cTemp * 0.25001);
        g_nPropStatus = 2104;
    }
    if (tr > 0.95) {
        tr = 0.949999;
        T = static_cast<float>(cTemp * 0.949999);
        g_nPropStatus = 2104;
    }
    g_strMathErr = "HBT: ";
    const double tau = MathPow(1 - tr, 1.0 / 3.0);
    const double tau2 = tau * tau;
    const double v0 =
        1 - 1.52816 * tau + 1.43907 * tau2 - 0.81446 * (1 - tr) + 0.190454 * tau2 * tau2;
    const double vd = (0.296123 - 0.386914 * tr + 0.0427258 * tr * tr + 0.0480645 * tr * tr * tr) /
                      (tr - 1.00001);
    double v = vStar * v0 * (1 + omega * vd);
    // A warning already raised (range clamp, temperature moved) means the
    // state is doubtful: the saturated volume is all that is offered then.
    if (kind > 0 && g_nPropStatus == 0)
        v = CompressedLiquid(rec, v, tr, tau, T, P, kind);
    return NarrowResult(v);
}
