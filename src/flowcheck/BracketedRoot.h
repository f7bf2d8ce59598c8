#pragma once
#include <cmath>

// The root of f between a and b, where f(a) and f(b) (fa, fb) differ in
// sign, by the Illinois form of the false-position method: each step stays
// inside the bracket, and the end that stays twice has its value halved, so
// the bracket closes superlinearly. Stops when the bracket is narrower than
// tol or f is zero; ok is false when maxPasses are used up or f is not
// finite.
template <class F>
double BracketedRoot(F f, double a, double fa, double b, double fb, double tol, int maxPasses,
                     bool& ok) {
    ok = true;
    int side = 0;
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (std::fabs(b - a) <= tol)
            return fa == fb ? 0.5 * (a + b) : (std::fabs(fa) < std::fabs(fb) ? a : b);
        double c = (a * fb - b * fa) / (fb - fa);
        if (!(c > std::fmin(a, b) && c < std::fmax(a, b)))
            c = 0.5 * (a + b);
        const double fc = f(c);
        if (!std::isfinite(fc))
            break;
        if (fc == 0)
            return c;
        if ((fc > 0) == (fb > 0)) {
            b = c;
            fb = fc;
            if (side == -1)
                fa *= 0.5;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1)
                fb *= 0.5;
            side = 1;
        }
    }
    ok = false;
    return 0.5 * (a + b);
}
