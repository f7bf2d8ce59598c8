#include "fluids/LeeKesler.h"

#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"

#include <cmath>

namespace {

struct LkFluid {
    double b1, b2, b3, b4;
    double c1, c2, c3, c4;
    double d1, d2;
    double beta, gamma;
};

// Lee and Kesler, AIChE J. 21 (1975) 510.
constexpr LkFluid kSimpleFluid = {0.1181193,   0.265728,    0.154790, 0.030323,
                                  0.0236744,   0.0186984,   0.0,      0.042724,
                                  0.155488e-4, 0.623689e-4, 0.65392,  0.060167};
constexpr LkFluid kReferenceFluid = {0.2026579,  0.331511,     0.027655, 0.203488,
                                     0.0313385,  0.0503618,    0.016901, 0.041577,
                                     0.48736e-4, 0.0740336e-4, 1.226,    0.03754};
constexpr double kInvReferenceOmega = 2.513826043237808; // 1 / 0.3978
constexpr double kRestart = 0.0001;
constexpr int kNewtonLimit = 100; // at most 99 steps
constexpr int kOuterLimit = 50;   // at most 51 passes

// The equation in u = Z at one reduced state, with its derivative.
struct LkEquation {
    double bx, cx, dx, k, m, g, beta;

    LkEquation(const LkFluid& f, double tr, double x) {
        const double tr2 = tr * tr, tr3 = tr2 * tr;
        const double x2 = x * x, x4 = x2 * x2;
        bx = (f.b1 - f.b2 / tr - f.b3 / tr2 - f.b4 / tr3) * x;
        cx = (f.c1 - f.c2 / tr + f.c3 / tr3) * x2;
        dx = (f.d1 + f.d2 / tr) * x4 * x;
        k = f.c4 * f.gamma * x4 / tr3;
        m = f.c4 * f.beta * x2 / tr3;
        g = f.gamma * x2;
        beta = f.beta;
    }

    double Value(double u) const {
        const double u2 = u * u, u4 = u2 * u2, u5 = u4 * u;
        const double e = MathExp(-g / u2);
        return 1 + bx / u + cx / u2 + dx / u5 + e * (k / u4 + m / u2) - u;
    }

    double Slope(double u) const {
        const double u2 = u * u, u3 = u2 * u, u5 = u3 * u2, u6 = u5 * u, u7 = u6 * u;
        const double e = MathExp(-g / u2);
        return -5 * dx / u6 - 2 * cx / u3 - bx / u2 - 1 +
               2 * e * (k * (g / u7 + (beta - 2) / u5) - m / u3);
    }

    // Newton from u; steps counts the iterations used.
    double Solve(double u, int& steps) const {
        steps = 1;
        for (;;) {
            if (u == 0)
                u = kRestart;
            const double next = u - Value(u) / Slope(u);
            const bool done = std::fabs((next - u) / next) < 1e-6;
            u = next;
            if (done)
                break;
            ++steps;
            if (!(steps < kNewtonLimit))
                break;
        }
        return u;
    }
};

} // namespace

double LK_BWR(const CFluProp& rec, float T, float P) {
    const double omega = rec.m_fDenConst[1];
    if (!(rec.m_fTc > 0) || !(rec.m_fPc > 0) || !(omega > 0)) {
        g_nPropStatus = 2000;
        return 1.0;
    }
    const double tr = static_cast<double>(T) / rec.m_fTc;
    const double pr = static_cast<double>(P) * static_cast<double>(1e-5f) / rec.m_fPc;
    if (tr < 0.3 || tr > 4.0) {
        g_nPropStatus = 2109;
        return 1.0;
    }
    if (pr < 1e-8 || pr > 10.0) {
        g_nPropStatus = 2110;
        return 1.0;
    }
    const double x = pr / tr;
    const LkEquation simple(kSimpleFluid, tr, x);
    const LkEquation reference(kReferenceFluid, tr, x);

    // Both fluids start where constant A says (1: the vapour end, 0: the
    // liquid end, where an exact 0 becomes 0.0001), so that the two solutions
    // interpolated describe the same phase: a vapour start for the reference
    // fluid too, or a subcritical vapour would be mixed with the reference
    // fluid's liquid root. A non-positive solution is retried from a slowly
    // rising start.
    double z0 = -1, z1 = -1;
    double restart = kRestart;
    const double start = rec.m_fDenConst[0];
    double u = start;
    int steps = 0;
    int pass = 0;
    do {
        u = (z0 > 0 ? reference : simple).Solve(u, steps);
        if (!(u > 0)) {
            restart *= 1.1;
            u = restart;
        } else if (!(z0 > 0)) {
            z0 = u;
            u = start;
        } else {
            z1 = u;
        }
        ++pass;
    } while (!(pass > kOuterLimit || z1 > 0));

    if (!(z0 > 0) || !(z1 > 0)) {
        g_nPropStatus = 2114;
        return 1.0;
    }
    if (pass > 30 || steps > 80)
        g_nPropStatus = 2112;
    const double z = z0 + omega * kInvReferenceOmega * (z1 - z0);
    if (!(z > 0)) {
        g_nPropStatus = 2114;
        return 1.0;
    }
    return z;
}
