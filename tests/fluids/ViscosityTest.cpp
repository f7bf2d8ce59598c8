/*
 * Checks Viscosity and the routines CollisionIntegral and JST against table values, closed
 * formulas and hand-worked figures. A method number picks the base viscosity, and methods 5 and 9
 * add the non-polar and the polar dense-fluid correction to the value of method 1. The correction
 * is also tested directly through JST, with densities chosen to hit a given reduced density.
 * Viscosity does not clear the shared g_nPropStatus, so it must be 0 before an evaluation whose
 * own status is checked.
 */
#include "PropertyFixture.h"
#include "fluids/ChapmanEnskog.h"
#include "fluids/Jst.h"
#include "fluids/Properties.h"

#include <array>
#include <cmath>

namespace {

using ViscosityMethods = PropertyTest;

// Nitrogen with Lennard-Jones constants eps/k 71.4 K and sigma 3.798 A
// (Poling, Prausnitz & O'Connell, Appendix B).
FluidBuilder NitrogenVis(int method) {
    return Nitrogen().Viscosity(method, {71.4f, 3.798f, 0, 0, 0});
}

// Xi of the dense-fluid correction, written the textbook way:
// Tc^(1/6) / (M^(1/2) Pc^(2/3)) with Pc in atm.
double Xi(double tc, double pcBar, double mw) {
    // For Tc = 400, Pc = 40 bar and M = 20 this is 2.714 / (4.472 * 11.59), about 0.0524. Dividing
    // a reduced excess by it gives micropoise.
    return std::pow(tc, 1.0 / 6) / (std::sqrt(mw) * std::pow(pcBar / 1.01325, 2.0 / 3));
}

// Taking the record by value lets a builder expression be passed in and keeps changes to the
// record away from the caller.
float Eval(CFluProp rec, float density, float T = 300, float P = 1e5) {
    return Viscosity(rec, T, P, density);
}

// Hirschfelder, Curtiss & Bird (1954), Table I-M, viscosity collision integral.
TEST_F(ViscosityMethods, CollisionIntegralAgainstTheTable) {
    const struct {
        float tStar;
        double omega;
    } cases[] = {{0.3f, 2.785},  {1.0f, 1.587},   {2.0f, 1.175},
                 {5.0f, 0.9268}, {10.0f, 0.8242}, {100.0f, 0.5882}};
    for (const auto& c : cases)
        EXPECT_NEAR(CollisionIntegral(c.tStar), c.omega, 0.002 * c.omega) << c.tStar;
    // Both coefficient columns meet at T' = 1.
    EXPECT_NEAR(CollisionIntegral(1.0f), 1.587, 1e-3);
    // The next float above 1 lies on the other side of the switch between columns, so a jump there
    // of more than 2e-3 cannot pass both checks.
    EXPECT_NEAR(CollisionIntegral(std::nextafter(1.0f, 2.0f)), 1.587, 1e-3);
}

struct Case {
    const char* what;
    int method;
    std::array<float, 5> c;
    float density;
    double expected;
    double relTol;
    int status;
};

TEST_F(ViscosityMethods, BaseMethods) {
    const float lnMu = std::log(1e-3f), lnNu = std::log(1e-6f);
    // In the row with 1/T and T terms, 300/300 - 300/300 = 0 leaves exp(lnMu) = 1e-3. exp(700) is
    // about 1e304, which fits a double but not a float. Failed rows expect the safe value 1e-6,
    // except method 0, which hands back its constant.
    const Case cases[] = {
        {"constant", 0, {1e-3f, 0, 0, 0, 0}, 1000, 1e-3, 1e-7, 0},
        {"constant missing: value kept", 0, {0, 0, 0, 0, 0}, 1000, 0, 0, -2000},
        {"Chapman-Enskog without eps/k", 1, {0, 3.798f, 0, 0, 0}, 1.2f, 1e-6, 1e-7, -2000},
        {"Chapman-Enskog without sigma", 1, {71.4f, -1, 0, 0, 0}, 1.2f, 1e-6, 1e-7, -2000},
        {"ln polynomial", 2, {lnMu, 0, 0, 0, 0}, 1000, 1e-3, 1e-6, 0},
        {"ln polynomial with 1/T and T terms",
         2,
         {lnMu, 300, -1.0f / 300, 0, 0},
         1000,
         1e-3,
         1e-5,
         0},
        {"ln polynomial overflow beyond single precision: safe value",
         2,
         {700, 0, 0, 0, 0},
         1000,
         1e-6,
         1e-7,
         2004},
        {"ln kinematic polynomial times density", 3, {lnNu, 0, 0, 0, 0}, 1000, 1e-3, 1e-6, 0},
        {"ln kinematic without density", 3, {lnNu, 0, 0, 0, 0}, 0, 1e-6, 1e-7, -2003},
        {"ln kinematic with negative density", 7, {lnNu, 0, 0, 0, 0}, -1, 1e-6, 1e-7, -2003},
        {"power law", 4, {1e-6f, 0.7f, 0, 0, 0}, 1000, 1e-6 * std::pow(300.0, 0.7), 1e-6, 0},
        {"power law negative factor", 4, {-1, 0.7f, 0, 0, 0}, 1000, 1e-6, 1e-7, 2004},
        {"power law overflow", 4, {1, 1e4f, 0, 0, 0}, 1000, 1e-6, 1e-7, 2004},
        {"method 13 does not exist", 13, {1e-3f, 0, 0, 0, 0}, 1000, 1e-6, 1e-7, -2006},
        {"negative method", -1, {1e-3f, 0, 0, 0, 0}, 1000, 1e-6, 1e-7, -2006},
    };
    for (const auto& c : cases) {
        g_nPropStatus = 0;
        const float mu = Eval(Nitrogen().Viscosity(c.method, c.c), c.density);
        // The added 1e-12 leaves some tolerance in the row that expects 0.
        EXPECT_NEAR(mu, c.expected, c.relTol * std::fabs(c.expected) + 1e-12) << c.what;
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        // Expected after successful rows too, so this text marks the routine last entered and is
        // no sign of an error.
        EXPECT_EQ(g_strMathErr, "MathErr:Viscosity ") << c.what;
    }
}

TEST_F(ViscosityMethods, ChapmanEnskogNitrogen) {
    // T* = 300 / 71.4 = 4.20. With Omega 0.96 the viscosity is 26.69 * sqrt(28.014 * 300) /
    // (3.798^2 * 0.96) = 177 micropoise, or 1.77e-5 Pa s.
    EXPECT_NEAR(CollisionIntegral(300 / 71.4f), 0.96, 0.005);
    EXPECT_NEAR(Eval(NitrogenVis(1), 1.2f), 1.77e-5, 0.01e-5);
    EXPECT_EQ(g_nPropStatus, 0);
}

TEST_F(ViscosityMethods, DenseFluidCorrectionSwitchAndMissingDensity) {
    const float plain = Eval(NitrogenVis(1), 1.2f);
    // With the correction switched off, method 5 must equal method 1 to the last bit, and a
    // density of 0 is not reported because it is not needed.
    g_bJstOff = 1;
    for (float density : {1.2f, 0.0f}) {
        g_nPropStatus = 0;
        EXPECT_EQ(Eval(NitrogenVis(5), density), plain) << density;
        EXPECT_EQ(g_nPropStatus, 0) << density;
    }
    // The checks below need the correction on again, or the missing density would go unreported.
    g_bJstOff = 0;
    // Method 6 with no density: 2102 and the uncorrected value.
    const std::array<float, 5> poly = {std::log(2e-5f), 0, 0, 0, 0};
    const float base = Eval(Nitrogen().Viscosity(2, poly), 0);
    g_nPropStatus = 0;
    EXPECT_EQ(Eval(Nitrogen().Viscosity(6, poly), 0), base);
    EXPECT_EQ(g_nPropStatus, 2102);
    g_nPropStatus = 0;
    EXPECT_EQ(Eval(Nitrogen().Viscosity(10, poly), -3), base);
    EXPECT_EQ(g_nPropStatus, 2102);
}

// A gas at 1.2 kg/m3 (reduced density about 0.004).
TEST_F(ViscosityMethods, DiluteGasCorrections) {
    const float plain = Eval(NitrogenVis(1), 1.2f);
    const double xi = Xi(126.2, 33.98, 28.014);
    // Reduced density is rho / M * Vc: 1.2 kg/m3 over 28014 is 4.28e-5 mol/cm3, times 90.1 cm3/mol
    // gives 0.00386.
    const double rr = 1.2 / 28014.0 * 90.1;

    g_nPropStatus = 0;
    const float nonPolar = Eval(NitrogenVis(5), 1.2f);
    EXPECT_EQ(g_nPropStatus, 2115) << "below the non-polar range";
    EXPECT_GT(nonPolar, plain);
    EXPECT_LT(nonPolar, plain * 1.02f) << "almost no correction";
    const double p = 1.023 + 0.23364 * rr + 0.58533 * rr * rr - 0.40758 * std::pow(rr, 3) +
                     0.093324 * std::pow(rr, 4);
    // 1e7 turns Pa s into micropoise. Here p is about 1.0239, so the excess is 0.0991 / 0.0407 =
    // 2.4 micropoise, some 1.4% of the plain value.
    EXPECT_NEAR((nonPolar - plain) * 1e7, (std::pow(p, 4) - 1) / xi, 2e-3);

    g_nPropStatus = 0;
    const float polar = Eval(NitrogenVis(9), 1.2f);
    EXPECT_EQ(g_nPropStatus, 0) << "the polar form accepts low densities";
    EXPECT_NEAR((polar - plain) * 1e7, std::pow(rr, 1.111) / xi, 2e-3);
}

struct JstCase {
    const char* what;
    bool polar;
    double rr;
    int status;
};

TEST_F(ViscosityMethods, JstReducedDensityBounds) {
    // Rows straddle the limits: 0.1 and 3 for the non-polar form, 2.6 for the polar one, which has
    // no lower limit.
    const JstCase cases[] = {
        {"non-polar 0.099", false, 0.099, 2115}, {"non-polar 0.101", false, 0.101, 0},
        {"non-polar 2.99", false, 2.99, 0},      {"non-polar 3.01", false, 3.01, 2115},
        {"polar 0.05", true, 0.05, 0},           {"polar 0.5", true, 0.5, 0},
        {"polar 2.59", true, 2.59, 0},           {"polar 2.61", true, 2.61, 2115},
        {"polar 3.01", true, 3.01, 2115},
    };
    // M = 20, Vc = 100 cm3/mol: density = 200 * reduced density.
    const CFluProp rec = FluidBuilder().MolWt(20).Critical(400, 40, 100);
    for (const auto& c : cases) {
        g_nPropStatus = 0;
        const float mu = JST(rec, 1e-5, 200 * c.rr, c.polar);
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        // Status 2115 is only a warning: outside the range the correction is still added.
        EXPECT_GT(mu, 1e-5f) << c.what;
    }
}

// The polar branches as the record's correlation states them.
TEST_F(ViscosityMethods, JstPolarBranches) {
    const CFluProp rec = FluidBuilder().MolWt(20).Critical(400, 40, 100);
    const double xi = Xi(400, 40, 20);
    const struct {
        double rr, excess; // micropoise
    } cases[] = {
        {0.05, std::pow(0.05, 1.111) / xi},
        {0.5, 0.0607 * std::pow(9.045 * 0.5 + 0.63, 1.739) / xi},
        {1.5, std::exp(4 - std::exp(0.6439 - 0.1005 * 1.5)) / xi},
        {2.5, std::exp(4 - std::exp(0.6439 - 0.1005 * 2.5 -
                                    0.000475 * std::pow(2.5 * 2.5 * 2.5 - 10.65, 2))) /
                  xi},
    };
    for (const auto& c : cases) {
        const float mu = JST(rec, 1e-5, 200 * c.rr, true);
        // At 0.5 the excess is 0.0607 * 5.1525^1.739 / 0.0524, about 20 micropoise, so mu is near
        // 1.2e-5. The fixed 2e-3 matters at 0.05, where the excess is only 0.69.
        EXPECT_NEAR((mu - 1e-5) * 1e7, c.excess, 1e-4 * c.excess + 2e-3) << c.rr;
    }
}

// Missing Pc or Vc gives 2103, a failed calculation 2004, and each row expects the input viscosity
// back. In the last row the reduced density is 100, so the inner exponent is near -4.75e8 and its
// exponential underflows to 0; 2004 is expected although 100 is also beyond the polar limit.
TEST_F(ViscosityMethods, JstFailures) {
    const struct {
        const char* what;
        CFluProp rec;
        double density;
        bool polar;
        int status;
        bool uncorrected;
    } cases[] = {
        {"no Pc", FluidBuilder().MolWt(20).Critical(400, 0, 100), 100, false, 2103, true},
        {"no Vc", FluidBuilder().MolWt(20).Critical(400, 40, 0), 100, true, 2103, true},
        {"no Tc: xi is 0", FluidBuilder().MolWt(20).Critical(0, 40, 100), 100, false, 2004, true},
        {"polar, enormous density: the dense exponential is 0",
         FluidBuilder().MolWt(20).Critical(400, 40, 100), 200 * 100.0, true, 2004, true},
    };
    for (const auto& c : cases) {
        g_nPropStatus = 0;
        const float mu = JST(c.rec, 1e-5, c.density, c.polar);
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        if (c.uncorrected) {
            EXPECT_EQ(mu, 1e-5f) << c.what;
        }
    }
}

TEST_F(ViscosityMethods, ViscosityKeepsEarlierStatus) {
    // A status left by an earlier step must survive a successful evaluation, so that a caller can
    // read it at the end of a chain.
    g_nPropStatus = 2100;
    EXPECT_EQ(Eval(Nitrogen().Viscosity(0, {1e-3f, 0, 0, 0, 0}), 1000), 1e-3f);
    EXPECT_EQ(g_nPropStatus, 2100);
}

} // namespace
