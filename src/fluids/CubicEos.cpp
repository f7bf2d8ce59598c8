/*
 * Finds a compressibility factor by turning critical data, acentric factor and state into the
 * coefficients of a cubic in Z, solving it and picking the root that suits the phase. Z_srkpr
 * relies on Cubic returning the roots in ascending order with negative markers for missing ones.
 * Cubic screens the input and replaces the output on failure, and SolveCubic does the algebra in
 * long double.
 */
#include "fluids/CubicEos.h"

#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"
#include "framework/MessageBoxService.h"

#include <utility>

namespace {

constexpr double kR = kEosGasConstant;
constexpr double kR2 = 6912.924736;                     // kR squared
constexpr long double kThirdTurn = 2.0943951023931953L; // 2 pi / 3

// The solution proper; false when a value on the way is not finite.
bool SolveCubic(long double c2, long double c1, long double c0, double* x, int& n) {
    // Substituting Z = y - c2/3 removes the square term and leaves y^3 + p y + q = 0; the sign of
    // d then tells how many real roots there are. For c2 = -6, c1 = 11, c0 = -6 this gives p = -1,
    // q = 0, d = -1/27 and the roots 1, 2, 3.
    const long double p = (3 * c1 - c2 * c2) / 3;
    const long double q = (2 * c2 * c2 * c2 - 9 * c2 * c1 + 27 * c0) / 27;
    const long double d = q * q / 4 + p * p * p / 27;
    if (!IsFiniteValue(p) || !IsFiniteValue(q) || !IsFiniteValue(d))
        return false;
    long double r[3];
    if (d < 0) {
        // Three real roots: trigonometric form.
        n = 3;
        // A negative d implies a negative p, so the divisor and the root below are positive.
        // Squaring q loses its sign, which the flip of f restores.
        const long double phi = MathAcosL(MathSqrtL((q * q / 4) / (-p * p * p / 27))) / 3;
        long double f = 2 * MathSqrtL(-p / 3);
        if (q > 0)
            f = -f;
        for (int k = 0; k < 3; ++k)
            r[k] = f * MathCosL(phi + k * kThirdTurn) - c2 / 3;
    } else {
        // Cardano; the cube roots are real, negative for negative arguments.
        const long double s = MathSqrtL(d);
        const long double u = MathCbrtL(-q / 2 + s);
        const long double v = MathCbrtL(-q / 2 - s);
        if (d > 0) {
            n = 1;
            r[0] = u + v - c2 / 3;
            r[1] = -2.0L;
            r[2] = -3.0L;
        } else {
            // With d exactly zero two roots coincide and n counts distinct values; a triple root
            // is also reported as 2.
            n = 2;
            r[0] = u + v - c2 / 3;
            r[1] = -(u + v) / 2 - c2 / 3;
            r[2] = r[1];
        }
    }
    for (int k = 0; k < 3; ++k) {
        x[k] = static_cast<double>(r[k]);
        if (!IsFiniteValue(r[k]) || !IsFiniteValue(x[k]))
            return false;
    }
    // Two bubble passes put three entries in ascending order.
    for (int pass = 0; pass < 2; ++pass) {
        if (x[1] < x[0])
            std::swap(x[0], x[1]);
        if (x[2] < x[1])
            std::swap(x[1], x[2]);
    }
    return true;
}

} // namespace

int Cubic(double c2, double c1, double c0, double* roots) {
    if (!roots)
        return 0;
    g_strMathErr = "MathErr:Cubic ";
    int n = 0;
    if (!IsFiniteValue(c2) || !IsFiniteValue(c1) || !IsFiniteValue(c0) ||
        !SolveCubic(c2, c1, c0, roots, n)) {
        // SolveCubic may have stored some roots and set n before it failed, so all three are
        // overwritten and 0 is returned rather than n.
        roots[0] = roots[1] = roots[2] = 1.0;
        AfxMessageBox("Cubic", MB_OK);
        return 0;
    }
    return n;
}

double Z_srkpr(const CFluProp& rec, float T, float P, int kind, double* pA, double* pB) {
    const double tc = rec.m_fTc, pc = rec.m_fPc;
    // This return leaves pA and pB unwritten, whereas a failed root search further down still
    // delivers them.
    if (!(tc > 0) || !(pc > 0)) {
        g_nPropStatus = 2111;
        return 1.0;
    }
    g_strMathErr = "MathErr:Z_srkpr ";
    const double w = rec.m_fDenConst[1];
    if (kind == eosPengRobinson && w == 0)
        g_nPropStatus = 2105;
    // Peng-Robinson needs an acentric factor; without one it falls back to
    // the Redlich-Kwong constants and temperature function.
    const bool pr = kind == eosPengRobinson && w != 0;
    const double omegaA = pr ? 0.45724 : 0.42748;
    const double omegaB = pr ? 0.0778 : 0.08664;
    const double t = T;
    const double sqrtTr = MathSqrt(t / tc);
    double a;
    if (w == 0 && (kind == eosSoave || kind == eosPengRobinson)) {
        a = omegaA * kR2 * tc * tc / (pc * sqrtTr);
    } else {
        const double m =
            pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.48 + 1.57 * w - 0.176 * w * w;
        const double root = 1 + m * (1 - sqrtTr);
        a = omegaA * kR2 * tc * tc / pc * (root * root);
    }
    const double b = omegaB * kR * tc / pc;
    const double pbar = P * 1e-5;
    // ap and bp are the dimensionless forms of a and b. As P approaches 0 both vanish and either
    // cubic tends to Z^3 - Z^2 = 0, whose largest root is 1, the ideal gas.
    const double ap = a * pbar / (kR2 * t * t);
    const double bp = b * pbar / (kR * t);
    double c2, c1, c0;
    if (pr) {
        c2 = bp - 1;
        c1 = ap - 3 * bp * bp - 2 * bp;
        c0 = bp * bp * bp + bp * bp - ap * bp;
    } else {
        c2 = -1;
        c1 = ap - bp - bp * bp;
        c0 = -ap * bp;
    }
    double x[3] = {0.0, 0.0, 0.0};
    const int n = Cubic(c2, c1, c0, x);
    g_strMathErr = "MathErr:Z_srkpr2 ";
    double z;
    if (rec.m_fDenConst[0] >= 0.5) {
        z = x[2];
    } else {
        // Smallest root that is not one of the negative markers.
        z = x[0];
        if (z < 0)
            z = x[1];
        if (z < 0)
            z = x[2];
    }
    // A failed Cubic leaves roots of 1.0, which look valid, so n must be tested as well as the
    // sign.
    if (z < 0 || n <= 0) {
        g_nPropStatus = 2113;
        z = 1.0;
    }
    if (pA && pB) {
        *pA = a;
        *pB = b;
    }
    return z;
}
