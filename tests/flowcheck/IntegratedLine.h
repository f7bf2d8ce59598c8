#pragma once
// The independent reference for the gas-line tests: the momentum equation
// of isothermal flow integrated along the line, with a Colebrook friction
// factor of its own.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double kR = 8314.462618; // J/(kmol K)
constexpr double kAirM = 28.9647;  // kg/kmol

using DensityOf = std::function<double(double)>;

// Fanning factor by the Colebrook equation (Darcy factor / 4), iterated
// from the fully rough value; 16/Re in laminar flow.
inline double Colebrook(double Re, double eD) {
    if (Re < 2000)
        return 16.0 / Re;
    double fd = 0.02;
    for (int i = 0; i < 60; ++i)
        fd = std::pow(-2.0 * std::log10(eD / 3.7 + 2.51 / (Re * std::sqrt(fd))), -2.0);
    return fd / 4.0;
}

struct Line {
    double L, D, e, K;
    double T, p1, mu;
    DensityOf rho;
    double fanning = 0; // a fixed Fanning factor instead of Colebrook's when set
};

inline double Area(const Line& l) {
    return 0.25 * M_PI * l.D * l.D;
}
inline double Fanning(const Line& l, double G) {
    return l.fanning > 0 ? l.fanning : Colebrook(G * l.D / l.mu, l.e / l.D);
}

// The reference: the momentum equation of isothermal flow in a pipe,
//     dp/dx = -(2 f G^2 / D) / (rho - G^2 (drho/dp) / rho),
// integrated by fourth-order Runge-Kutta along the line in steps of at most
// 1/2000 of its length and of 0.02 % of the local pressure, so the steps
// shorten as the gas nears its choking velocity (the fittings' K as the
// length K D / (4 f) of pipe added). Returns the outlet pressure, or 0 when
// the flow chokes inside the line.
inline double IntegratedOutlet(const Line& l, double G) {
    const double f = Fanning(l, G);
    const double length = l.L + l.K * l.D / (4.0 * f);
    auto slope = [&](double p) {
        const double h = 1e-3 * p;
        const double drho = (l.rho(p + h) - l.rho(p - h)) / (2.0 * h);
        const double r = l.rho(p);
        const double den = r - G * G * drho / r;
        return den > 0 ? -(2.0 * f * G * G / l.D) / den : NAN;
    };
    double p = l.p1, x = 0;
    while (x < length) {
        const double k1 = slope(p);
        const double dx = std::fmin(std::fmin(length / 2000, 2e-4 * p / std::fabs(k1)), length - x);
        if (!(dx > 0))
            return 0;
        x += dx;
        const double k2 = slope(p + 0.5 * dx * k1);
        const double k3 = slope(p + 0.5 * dx * k2), k4 = slope(p + dx * k3);
        p += dx / 6.0 * (k1 + 2 * k2 + 2 * k3 + k4);
        if (!(p > 0))
            return 0;
    }
    return std::isfinite(p) ? p : 0;
}

// The flux that loses the fraction loss of the inlet pressure, by bisection
// on the integrated line.
inline double IntegratedFlux(const Line& l, double loss) {
    const double target = l.p1 * (1.0 - loss);
    double lo = 0, hi = 1.0;
    while (IntegratedOutlet(l, hi) > target)
        hi *= 2.0;
    for (int i = 0; i < 45; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double p2 = IntegratedOutlet(l, mid);
        (p2 > target ? lo : hi) = mid;
    }
    // A line that chokes before it loses that much has no such flux.
    EXPECT_NEAR(IntegratedOutlet(l, lo), target, 1e-5 * l.p1) << "the reference line chokes";
    return 0.5 * (lo + hi);
}

} // namespace
