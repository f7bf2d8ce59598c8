#include "flowcheck/GasLine.h"
#include "flowcheck/IntegratedLine.h"
#include "flowcheck/ShippedFluids.h"
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

CGasLine Solver(const Line& l) {
    CGasLine g;
    g.m_dLength = l.L;
    g.m_dDiameter = l.D;
    g.m_dFlowArea = Area(l);
    g.m_dKFactor = l.K;
    g.m_dTemperature = l.T;
    g.m_dPressure = l.p1;
    g.m_dViscosity = l.mu;
    g.m_Density = l.rho;
    const double eD = l.e / l.D;
    g.m_Friction = [eD](double Re) { return Colebrook(Re, eD); };
    return g;
}

// The outlet-to-inlet pressure ratio r of an ideal gas choking in
// isothermal flow with resistance N = 4 f L / D: 1/r^2 - 1 - 2 ln(1/r) = N
// (Shapiro 1953, chapter 6.5), by bisection.
double IdealChokeRatio(double N) {
    double lo = 1e-6, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double r = 0.5 * (lo + hi);
        (1 / (r * r) - 1 - 2 * std::log(1 / r) > N ? lo : hi) = r;
    }
    return 0.5 * (lo + hi);
}

DensityOf IdealGas(double M, double T) {
    return [M, T](double p) { return p * M / (kR * T); };
}

// The density of a shipped record at T, as the calculator evaluates it.
// Within the record's pressures only: the cases stay inside them.
DensityOf RecordDensity(const char* name, double T) {
    auto rec = std::make_shared<CFluProp>(ShippedFluids::Record(name));
    return [rec, T](double p) {
        if (p < rec->m_nPMin * 1e3 || p > rec->m_nPMax * 1e3)
            return static_cast<double>(NAN);
        float t = static_cast<float>(T), pp = static_cast<float>(p);
        const double rho = static_cast<double>(::Density(*rec, t, pp));
        g_nPropStatus = 0;
        return rho;
    };
}

struct AccuracyCase {
    const char* what;
    Line line;
    double loss; // of the inlet pressure
};

// The four input modes against the integrated line: the outlet pressure for
// the flow given (mass flow, the inlet volume flow, the inlet velocity), the
// mass flow for the pressure drop given, each within 0.5 %.
void CheckAllModes(const AccuracyCase& c) {
    const Line& l = c.line;
    const double G = IntegratedFlux(l, c.loss);
    const double dpRef = l.p1 - IntegratedOutlet(l, G);
    const double rho1 = l.rho(l.p1);
    const double A = Area(l);
    const struct {
        int given;
        double value;
    } flows[] = {{CGasLine::GivenMassFlow, G * A},
                 {CGasLine::GivenVolumeFlow, G * A / rho1},
                 {CGasLine::GivenVelocity, G / rho1}};
    for (const auto& m : flows) {
        CGasLine g = Solver(l);
        ASSERT_EQ(g.Solve(m.given, m.value), 0) << c.what << " mode " << m.given;
        EXPECT_NEAR(g.m_dPressureDrop, dpRef, 0.005 * dpRef) << c.what << " mode " << m.given;
        EXPECT_NEAR(g.m_dOutletPressure + g.m_dPressureDrop, l.p1, 1e-9 * l.p1);
        EXPECT_NEAR(g.m_dOutletVelocity, G / l.rho(l.p1 - dpRef), 0.005 * G / rho1 / (1 - c.loss))
            << c.what;
        EXPECT_LT(g.m_dOutletMach, 1.0);
    }
    CGasLine g = Solver(l);
    ASSERT_EQ(g.Solve(CGasLine::GivenPressureDrop, dpRef), 0) << c.what;
    EXPECT_NEAR(g.m_dMassFlow, G * A, 0.005 * G * A) << c.what;
    EXPECT_DOUBLE_EQ(g.m_dPressureDrop, dpRef);
    // The limit is known where the gas's density is known down to it.
    EXPECT_TRUE(g.m_dChokedMassFlow == 0 || g.m_dChokedMassFlow > g.m_dMassFlow) << c.what;
}

// Air at 20 degC, 5 bar: a long line (1 km of 100 mm) and a short fast one
// (20 m of 100 mm, no fittings, rough enough to lose 60 % before it chokes),
// over 1 to 60 % loss.
TEST(GasLine, AirLongAndShortLinesAgreeWithTheIntegratedLine) {
    const Line longLine{1000, 0.1, 4.5e-5, 0, 293.15, 5e5, 1.81e-5, IdealGas(kAirM, 293.15)};
    const Line shortLine{20, 0.1, 1.5e-4, 0, 293.15, 5e5, 1.81e-5, IdealGas(kAirM, 293.15)};
    const Line fittings{20, 0.1, 1.5e-4, 3.0, 293.15, 5e5, 1.81e-5, IdealGas(kAirM, 293.15)};
    const AccuracyCase cases[] = {
        {"air long 1 %", longLine, 0.01},         {"air long 18 %", longLine, 0.18},
        {"air long 40 %", longLine, 0.40},        {"air long 60 %", longLine, 0.60},
        {"air short 1 %", shortLine, 0.01},       {"air short 18 %", shortLine, 0.18},
        {"air short 38 %", shortLine, 0.38},      {"air short 60 %", shortLine, 0.60},
        {"air short, K 3, 30 %", fittings, 0.30},
    };
    for (const AccuracyCase& c : cases)
        CheckAllModes(c);
}

// Natural gas (the methane record, a real gas: Z below 0.99 at 19 bar)
// losing 40 % along 5 km of 200 mm; steam (the 10-40 bar record, Z about
// 0.9) in 50 m of 50 mm at 250 degC.
TEST(GasLine, RealGasLinesAgreeWithTheIntegratedLine) {
    const Line methane{5000,   0.2,  4.5e-5, 0,
                       288.15, 19e5, 1.1e-5, RecordDensity("Methane", 288.15)};
    const Line steam{50,     0.05, 4.5e-5, 0,
                     523.15, 38e5, 1.8e-5, RecordDensity("Steam 10-40 bar", 523.15)};
    const AccuracyCase cases[] = {
        {"methane long 40 %", methane, 0.40},
        {"methane long 10 %", methane, 0.10},
        {"steam 20 %", steam, 0.20},
        {"steam 55 %", steam, 0.55},
    };
    for (const AccuracyCase& c : cases)
        CheckAllModes(c);
    // The record's gas is not ideal here: the reference would differ.
    const double rho = methane.rho(19e5), ideal = 19e5 * 16.0428 / (kR * 288.15);
    EXPECT_GT(rho / ideal, 1.01);
}

// Isothermal choking of an ideal gas, f fixed: the outlet state p* of the
// largest flux satisfies 1/r^2 - 1 - 2 ln(1/r) = N with r = p*/p1, and its
// velocity is sqrt(R T / M), Mach 1/sqrt(k) (Shapiro 1953, chapter 6.5).
TEST(GasLine, IsothermalChokingLimit) {
    const double T = 293.15, p1 = 5e5, D = 0.05, L = 10, f = 0.005;
    const double N = 4 * f * L / D;
    const double r = IdealChokeRatio(N);
    const double Gmax = r * p1 * std::sqrt(kAirM / (kR * T));

    CGasLine g;
    g.m_dLength = L;
    g.m_dDiameter = D;
    g.m_dFlowArea = 0.25 * M_PI * D * D;
    g.m_dTemperature = T;
    g.m_dPressure = p1;
    g.m_dViscosity = 1.81e-5;
    g.m_Density = IdealGas(kAirM, T);
    g.m_Friction = [f](double) { return f; };
    const double A = g.m_dFlowArea;
    ASSERT_EQ(g.Solve(CGasLine::GivenMassFlow, 0.5 * Gmax * A), 0);
    EXPECT_NEAR(g.m_dChokedMassFlow, Gmax * A, 0.01 * Gmax * A);
    EXPECT_NEAR(g.m_dChokedOutletPressure, r * p1, 0.01 * r * p1);
    const double k = 1.4;
    const double rhoStar = g.m_dChokedOutletPressure * kAirM / (kR * T);
    const double machStar = g.m_dChokedMassFlow / A / rhoStar / std::sqrt(k * kR * T / kAirM);
    EXPECT_NEAR(machStar, 1 / std::sqrt(k), 0.01 / std::sqrt(k));

    // Past the limit, in every mode: its own status, the limit still given.
    const double rho1 = p1 * kAirM / (kR * T);
    const struct {
        int given;
        double value;
    } past[] = {{CGasLine::GivenMassFlow, 1.02 * Gmax * A},
                {CGasLine::GivenVolumeFlow, 1.02 * Gmax * A / rho1},
                {CGasLine::GivenVelocity, 1.02 * Gmax / rho1},
                {CGasLine::GivenPressureDrop, p1 * (1 - 0.9 * r)}};
    for (const auto& m : past) {
        EXPECT_EQ(g.Solve(m.given, m.value), CGasLine::kChoked) << m.given;
        EXPECT_NEAR(g.m_dChokedMassFlow, Gmax * A, 0.01 * Gmax * A) << m.given;
    }
    // Just inside it the outlet nears the isothermal sound speed.
    ASSERT_EQ(g.Solve(CGasLine::GivenPressureDrop, p1 * (1 - 1.01 * r)), 0);
    EXPECT_GT(g.m_dOutletMach, 0.8);
    EXPECT_LT(g.m_dOutletMach, 1.0);
    EXPECT_LT(g.m_dMassFlow, Gmax * A);
}

// Fanno flow of air (k = 1.4), f fixed, against the published table
// (NACA Report 1135, 1953, and Shapiro's table B.3): 4fL*/D = 14.533 and
// p/p* = 5.4554 at Mach 0.2; 1.0691 and 2.1381 at Mach 0.5.
TEST(GasLine, AdiabaticFlowFollowsTheFannoTable) {
    const double T = 293.15, p1 = 5e5, D = 0.05, f = 0.005, k = 1.4;
    const double rho1 = p1 * kAirM / (kR * T), a1 = std::sqrt(k * kR * T / kAirM);
    auto line = [&](double N) {
        CGasLine g;
        g.m_nModel = CGasLine::Adiabatic;
        g.m_dHeatCapacityRatio = k;
        g.m_dLength = N * D / (4 * f);
        g.m_dDiameter = D;
        g.m_dFlowArea = 0.25 * M_PI * D * D;
        g.m_dTemperature = T;
        g.m_dPressure = p1;
        g.m_dViscosity = 1.81e-5;
        g.m_Density = IdealGas(kAirM, T);
        g.m_Friction = [f](double) { return f; };
        return g;
    };
    // From Mach 0.2 to 0.5.
    CGasLine g = line(14.533 - 1.0691);
    ASSERT_EQ(g.Solve(CGasLine::GivenVelocity, 0.2 * a1), 0);
    EXPECT_NEAR(g.m_dOutletMach, 0.5, 0.001);
    EXPECT_NEAR(g.m_dOutletPressure, p1 * 2.1381 / 5.4554, 0.001 * p1);
    const double G = 0.2 * a1 * rho1;
    CGasLine byDrop = line(14.533 - 1.0691);
    ASSERT_EQ(byDrop.Solve(CGasLine::GivenPressureDrop, p1 * (1 - 2.1381 / 5.4554)), 0);
    EXPECT_NEAR(byDrop.m_dMassFlow, G * g.m_dFlowArea, 0.002 * G * g.m_dFlowArea);
    // A line of 4fL/D = 1.0691 chokes with Mach 0.5 at its inlet.
    CGasLine choke = line(1.0691);
    EXPECT_EQ(choke.Solve(CGasLine::GivenVelocity, 0.51 * a1), CGasLine::kChoked);
    EXPECT_NEAR(choke.m_dChokedMassFlow / choke.m_dFlowArea, 0.5 * a1 * rho1,
                0.01 * 0.5 * a1 * rho1);
    EXPECT_NEAR(choke.m_dChokedOutletPressure, p1 / 2.1381, 0.01 * p1 / 2.1381);
    ASSERT_EQ(choke.Solve(CGasLine::GivenVelocity, 0.45 * a1), 0);
    EXPECT_LT(choke.m_dOutletMach, 1.0);
    EXPECT_GT(choke.m_dOutletMach, 0.45);
}

// A line solved again, at the same flow, after its gas and its friction
// factor changed takes the new ones in each model: nothing of the first
// solve (the inlet's density) carries over. The second answer is the one a
// new line gives.
TEST(GasLine, SolvedAgainAfterItsGasAndFrictionChanged) {
    const double T = 293.15, p1 = 5e5, D = 0.1, f1 = 0.004, f2 = 0.006;
    auto configure = [&](CGasLine& g, int model, double M, double f) {
        g.m_nModel = model;
        g.m_dLength = 300;
        g.m_dDiameter = D;
        g.m_dFlowArea = 0.25 * M_PI * D * D;
        g.m_dTemperature = T;
        g.m_dPressure = p1;
        g.m_dViscosity = 1.81e-5;
        g.m_Density = IdealGas(M, T);
        g.m_Friction = [f](double) { return f; };
    };
    for (const int model : {CGasLine::Isothermal, CGasLine::Adiabatic}) {
        SCOPED_TRACE(model);
        CGasLine g;
        configure(g, model, kAirM, f1);
        ASSERT_EQ(g.Solve(CGasLine::GivenMassFlow, 1.0), 0);
        EXPECT_EQ(g.m_dFanning, f1);
        const double dp1 = g.m_dPressureDrop;

        // Methane (M = 16.043) and a rougher wall.
        configure(g, model, 16.043, f2);
        ASSERT_EQ(g.Solve(CGasLine::GivenMassFlow, 1.0), 0);
        EXPECT_EQ(g.m_dFanning, f2);
        EXPECT_NEAR(g.m_dInletDensity, p1 * 16.043 / (kR * T), 1e-12 * g.m_dInletDensity);
        // A lighter gas, faster, and more friction: a larger drop.
        EXPECT_GT(g.m_dPressureDrop, 1.5 * dp1);

        CGasLine fresh;
        configure(fresh, model, 16.043, f2);
        ASSERT_EQ(fresh.Solve(CGasLine::GivenMassFlow, 1.0), 0);
        EXPECT_EQ(g.m_dPressureDrop, fresh.m_dPressureDrop);
        EXPECT_EQ(g.m_dOutletDensity, fresh.m_dOutletDensity);
        EXPECT_EQ(g.m_dChokedMassFlow, fresh.m_dChokedMassFlow);
    }
}

// Within one solve each Reynolds number gets its own friction factor: with
// f = 0.0025 at the given flow and 0.005 at every larger flux, the outlet
// takes the first and the choking limit is the closed form of the second,
// 1/r^2 - 1 - 2 ln(1/r) = 4 f L / D (Shapiro 1953, chapter 6.5).
TEST(GasLine, EachFluxHasItsOwnFrictionFactor) {
    const double T = 293.15, p1 = 5e5, D = 0.05, L = 10, mu = 1.81e-5;
    const double fGiven = 0.0025, fChoke = 0.005;
    const double N = 4 * fChoke * L / D;
    const double r = IdealChokeRatio(N);
    // The flux at the inlet's sound speed; the choke search starts from it
    // at r = 1 and halves it until past r (about 0.38), to 0.25.
    const double G1 = p1 * std::sqrt(kAirM / (kR * T));
    const double Gmax = r * G1, Gsplit = 0.22 * G1, Ggiven = 0.5 * Gmax;
    ASSERT_LT(Ggiven, Gsplit);
    ASSERT_LT(Gsplit, 0.25 * G1);

    CGasLine g;
    g.m_dLength = L;
    g.m_dDiameter = D;
    g.m_dFlowArea = 0.25 * M_PI * D * D;
    g.m_dTemperature = T;
    g.m_dPressure = p1;
    g.m_dViscosity = mu;
    g.m_Density = IdealGas(kAirM, T);
    const double ReSplit = Gsplit * D / mu;
    g.m_Friction = [=](double Re) { return Re < ReSplit ? fGiven : fChoke; };
    const double A = g.m_dFlowArea;
    ASSERT_EQ(g.Solve(CGasLine::GivenMassFlow, Ggiven * A), 0);
    EXPECT_EQ(g.m_dFanning, fGiven);
    EXPECT_NEAR(g.m_dChokedMassFlow, Gmax * A, 0.01 * Gmax * A);
    EXPECT_NEAR(g.m_dChokedOutletPressure, r * p1, 0.01 * r * p1);
}

TEST(GasLine, InputsNoGasLineHasAreRefused) {
    const Line l{100, 0.05, 4.5e-5, 0, 293.15, 5e5, 1.81e-5, IdealGas(kAirM, 293.15)};
    CGasLine g = Solver(l);
    EXPECT_EQ(g.Solve(CGasLine::GivenPressureDrop, 5e5), CGasLine::kNoGasLine);
    EXPECT_EQ(g.Solve(CGasLine::GivenMassFlow, 0), CGasLine::kNoGasLine);
    EXPECT_EQ(g.Solve(CGasLine::GivenMassFlow, NAN), CGasLine::kNoGasLine);
    EXPECT_EQ(g.Solve(7, 1.0), CGasLine::kNoGasLine);
    g.m_Density = [](double) { return -1.0; };
    EXPECT_EQ(g.Solve(CGasLine::GivenMassFlow, 0.1), CGasLine::kNoGasLine);
    EXPECT_EQ(g.m_dMassFlow, 0);
}

} // namespace
