/*
 * Forms a reduced density rr and a scaling factor xi from the record, evaluates an excess
 * viscosity fitted in rr, and adds it to mu0 in micropoise before going back to Pa s. Missing
 * critical data or a failed xi return mu0 uncorrected.
 */
#include "fluids/Jst.h"

#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"

namespace {

constexpr double kAtmPerBar = 0.9869232667160128;
constexpr float kPoisePerMicro = 1e-7f; // micropoise to Pa s, as single precision

// Excess viscosity times xi, micropoise, for a polar fluid.
double PolarExcess(double rr, double xi) {
    if (rr <= 0.1)
        return MathPow(rr, 1.111) / xi;
    if (rr <= 0.9)
        return 0.0607 * MathPow(9.045 * rr + 0.63, 1.739) / xi;
    double l = 0.6439 - 0.1005 * rr;
    if (rr > 2.2) {
        const double t = rr * rr * rr - 10.65;
        l -= 0.000475 * t * t;
    }
    const double e = MathExp(l);
    if (e == 0) {
        g_nPropStatus = 2004;
        return 0.0;
    }
    return MathExp(4 - e) / xi;
}

} // namespace

float JST(const CFluProp& rec, double mu0, double density, bool polar) {
    if (!(rec.m_fPc > 0) || !(rec.m_fVc > 0)) {
        g_nPropStatus = 2103;
        return NarrowResult(mu0);
    }
    const double mw = rec.m_fMolWt;
    // The factor 1000 gives mol/cm3, so m_fVc must be in cm3/mol: density 180, mw 18 and Vc 56
    // give rr = 0.56.
    const double rr = density / (mw * 1000) * rec.m_fVc;
    if (rr > 3.0)
        g_nPropStatus = 2115;
    const double patm = rec.m_fPc * kAtmPerBar;
    const double patm2 = patm * patm;
    const double xi = MathPow(rec.m_fTc / (patm2 * patm2 * mw * mw * mw), 1.0 / 6.0);
    // Also catches a failed power; both fits divide by xi.
    if (xi == 0) {
        g_nPropStatus = 2004;
        return NarrowResult(mu0);
    }
    double delta;
    if (!polar) {
        if (rr < 0.1)
            g_nPropStatus = 2115;
        const double p = 1.023 + 0.23364 * rr + 0.58533 * rr * rr - 0.40758 * rr * rr * rr +
                         0.093324 * rr * rr * rr * rr;
        // The fit gives the fourth root of delta * xi + 1: rr = 1 gives p = 1.5277, so delta =
        // 4.447 / xi.
        const double p2 = p * p;
        delta = (p2 * p2 - 1) / xi;
    } else {
        if (rr > 2.6)
            g_nPropStatus = 2115;
        delta = PolarExcess(rr, xi);
    }
    return NarrowResult((mu0 * 1e7 + delta) * kPoisePerMicro);
}
