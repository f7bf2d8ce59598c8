#pragma once
#include <cmath>

// The tests' own Darcy friction factor, written apart from the program's:
// the Colebrook-White equation, 1/sqrt(f) = -2 log10(e/(3.7 D) + 2.51/(Re
// sqrt(f))), by fixed-point iteration on 1/sqrt(f) until it no longer
// changes; for turbulent flow.
inline double ColebrookDarcy(double re, double relRough) {
    double x = 8.0; // 1/sqrt(f), a turbulent-flow start
    for (int i = 0; i < 200; ++i) {
        const double next = -2.0 * std::log10(relRough / 3.7 + 2.51 * x / re);
        if (std::fabs(next - x) < 1e-13)
            break;
        x = next;
    }
    return 1.0 / (x * x);
}
