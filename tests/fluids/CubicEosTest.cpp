/*
 * Checks a cubic-equation solver, the compressibility factor built on it and a volume shift, using
 * shared globals for status and error text. Polynomials with known roots pin down the solver
 * first; its roots for independently computed Soave coefficients then serve as the reference for
 * the compressibility of a gas record. Later cases cover the choice of equation, the optional
 * outputs and the inputs that cannot be evaluated. The status word is set to 0 before repeated
 * evaluations, so that one case's warning cannot pass for the next one's.
 */
#include "fluids/CubicEos.h"
#include "PropertyFixture.h"
#include "fluids/Peneloux.h"

#include <cmath>
#include <limits>

namespace {

using CubicEos = PropertyTest;

// Only the first two density constants carry data, the phase choice (1 or 0 in these tests) and
// the acentric factor.
CFluProp Eos(float tc, float pc, float omega, float phase) {
    return FluidBuilder().MolWt(16).Critical(tc, pc).Density(6, {phase, omega, 0, 0, 0});
}

// Soave's equation in reduced form (Soave 1972): A' = 0.42748 alpha Pr/Tr^2,
// B' = 0.08664 Pr/Tr, Z^3 - Z^2 + (A' - B' - B'^2) Z - A'B' = 0.
void SoaveCoefficients(double tc, double pcBar, double omega, double T, double P, double c[3]) {
    // The critical pressure is in bar and P in Pa, hence the factor 1e-5: 1e5 Pa against 46 bar
    // gives pr = 0.0217.
    const double tr = T / tc, pr = P * 1e-5 / pcBar;
    const double m = 0.48 + 1.574 * omega - 0.176 * omega * omega;
    const double alpha = std::pow(1 + m * (1 - std::sqrt(tr)), 2);
    const double a = 0.42748 * alpha * pr / (tr * tr), b = 0.08664 * pr / tr;
    // The order is Z^2, Z, constant, the order in which Cubic takes them; the leading coefficient
    // 1 is implied.
    c[0] = -1;
    c[1] = a - b - b * b;
    c[2] = -a * b;
}

// The expected roots stand in the order Cubic must leave them, ascending. With a single real root
// the first two slots hold the markers -3 and -2 and the root comes last. A double root fills two
// slots but counts once, so n is 2 for -2, 1, 1.
struct RootCase {
    const char* what;
    double c2, c1, c0;
    int n;
    double r0, r1, r2;
};

TEST_F(CubicEos, CubicRootsAndMarkers) {
    const RootCase cases[] = {
        {"three roots (Z-1)(Z-2)(Z-3), trigonometric branch", -6, 11, -6, 3, 1, 2, 3},
        {"three roots given in another order (Z+1)(Z-0.5)(Z-4)", -3.5, -2.5, 2, 3, -1, 0.5, 4},
        {"one root 2 of Z^3 - 8, markers sort first", 0, 0, -8, 1, -3, -2, 2},
        {"one root 1 of Z^3 + Z - 2: -q/2 - s < 0 needs the real cube root", 0, 1, -2, 1, -3, -2,
         1},
        {"double root (Z-1)^2 (Z+2), D exactly 0", 0, -3, 2, 2, -2, 1, 1},
    };
    for (const auto& c : cases) {
        double x[3] = {0, 0, 0};
        EXPECT_EQ(Cubic(c.c2, c.c1, c.c0, x), c.n) << c.what;
        EXPECT_NEAR(x[0], c.r0, 1e-12) << c.what;
        EXPECT_NEAR(x[1], c.r1, 1e-12) << c.what;
        EXPECT_NEAR(x[2], c.r2, 1e-12) << c.what;
        EXPECT_EQ(g_strMathErr, "MathErr:Cubic ");
    }
    // Without an array for the roots the count is 0, although this cubic has three.
    EXPECT_EQ(Cubic(-6, 11, -6, nullptr), 0);
}

// A non-finite value in the solution ends in roots 1.0, no root and "Cubic".
TEST_F(CubicEos, GuardedSolutionRecoversFromNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double coeffs[][3] = {{inf, 0, 0}, {0, -inf, 1}, {-1, 0.1, nan}};
    for (const auto& c : coeffs) {
        m_box.Clear();
        // Each failing call raises one message box, so its answer is queued anew for every set of
        // coefficients.
        m_box.Expect(IDOK);
        double x[3] = {0, 0, 0};
        EXPECT_EQ(Cubic(c[0], c[1], c[2], x), 0);
        EXPECT_EQ(x[0], 1.0);
        EXPECT_EQ(x[1], 1.0);
        EXPECT_EQ(x[2], 1.0);
        ASSERT_EQ(m_box.Boxes().size(), 1u);
        EXPECT_EQ(m_box.Boxes()[0].text, "Cubic");
    }
}

// The worked figures: methane-like gas, the same with the liquid choice.
TEST_F(CubicEos, MethaneLikeGasHasOneRootNearOne) {
    double c[3];
    SoaveCoefficients(190.6, 46.0, 0.011, 300, 1e5, c);
    double x[3] = {0, 0, 0};
    ASSERT_EQ(Cubic(c[0], c[1], c[2], x), 1);
    EXPECT_EQ(x[0], -3.0);
    EXPECT_EQ(x[1], -2.0);
    EXPECT_NEAR(x[2], 0.998, 5e-4);

    // With a single real root there is nothing to choose between, so both phases must give the
    // same Z without a warning.
    for (float phase : {1.0f, 0.0f}) {
        g_nPropStatus = 0;
        const double z = Z_srkpr(Eos(190.6f, 46.0f, 0.011f, phase), 300, 1e5, eosSoave);
        EXPECT_NEAR(z, x[2], 2e-5) << phase;
        EXPECT_EQ(g_nPropStatus, 0);
        // This text is present after a successful call too, so it does not by itself signal an
        // error; the status word does.
        EXPECT_EQ(g_strMathErr, "MathErr:Z_srkpr2 ");
    }
}

TEST_F(CubicEos, WaterLikeLiquidRootUsesNegativeCardanoTerm) {
    double c[3];
    SoaveCoefficients(647.3, 220.5, 0.344, 300, 5e7, c);
    // Substituting Z = t - c2/3 removes the square term and leaves t^3 + p t + q = 0. Here p is
    // about 6.92 and q about -0.99, so D is about 12.5 and there is one real root. The two cube
    // roots are about 1.59 and -1.45; their sum plus 1/3 gives 0.476.
    const double p = c[1] - c[0] * c[0] / 3;
    const double q = 2 * c[0] * c[0] * c[0] / 27 - c[0] * c[1] / 3 + c[2];
    const double d = q * q / 4 + p * p * p / 27;
    ASSERT_GT(d, 0);
    ASSERT_LT(-q / 2 - std::sqrt(d), 0); // v is the cube root of a negative number
    const double z = Z_srkpr(Eos(647.3f, 220.5f, 0.344f, 0), 300, 5e7, eosSoave);
    EXPECT_NEAR(z, 0.476, 1e-3);
    // Dropping v (a cube root that fails on a negative argument) would give u - c2/3.
    const double uOnly = std::cbrt(-q / 2 + std::sqrt(d)) - c[0] / 3;
    EXPECT_GT(std::fabs(uOnly - z), 0.1);
    EXPECT_EQ(g_nPropStatus, 0);
}

// Temperature functions of the three kinds and the w = 0 fallbacks.
TEST_F(CubicEos, KindsAndAcentricFactorFallbacks) {
    const float T = 250, P = 3e6;
    auto z = [&](int kind, float omega) {
        g_nPropStatus = 0;
        return Z_srkpr(Eos(304.2f, 73.8f, omega, 1), T, P, kind);
    };
    // The two kinds agree exactly when an acentric factor is given and differ only once it is 0.
    EXPECT_EQ(z(eosRedlichKwong, 0.3f), z(eosSoave, 0.3f));
    EXPECT_EQ(g_nPropStatus, 0);
    EXPECT_GT(std::fabs(z(eosRedlichKwong, 0) - z(eosSoave, 0)), 1e-4);
    EXPECT_GT(std::fabs(z(eosPengRobinson, 0.3f) - z(eosSoave, 0.3f)), 1e-3);
    EXPECT_EQ(g_nPropStatus, 0);

    const double zSoave0 = z(eosSoave, 0);
    EXPECT_EQ(g_nPropStatus, 0);
    // Peng-Robinson without an acentric factor returns the Soave result, and 2105 is the only sign
    // of the switch.
    const double zPr0 = z(eosPengRobinson, 0);
    EXPECT_EQ(g_nPropStatus, 2105);
    EXPECT_EQ(zPr0, zSoave0);
}

TEST_F(CubicEos, AttractionAndCoVolumeAreReturnedOnRequest) {
    double a = 0, b = 0;
    Z_srkpr(Eos(190.6f, 46.0f, 0.011f, 1), 300, 1e5, eosSoave, &a, &b);
    // b = 0.08664 R Tc / Pc (Soave 1972), about 29.85 cm3/mol for methane.
    EXPECT_NEAR(b, 29.85, 0.01);
    EXPECT_GT(a, 1e6);
    // The preset -1 must survive: with one of the two pointers null, neither output is written.
    double onlyA = -1;
    Z_srkpr(Eos(190.6f, 46.0f, 0.011f, 1), 300, 1e5, eosSoave, &onlyA, nullptr);
    EXPECT_EQ(onlyA, -1);
}

TEST_F(CubicEos, FailuresGiveUnitCompressibility) {
    const struct {
        const char* what;
        CFluProp rec;
        int status;
        int boxes;
    } cases[] = {
        {"Tc missing", Eos(0, 46, 0.011f, 1), 2111, 0},
        {"Pc missing", Eos(190.6f, 0, 0.011f, 1), 2111, 0},
        {"Pc negative", Eos(190.6f, -3, 0.011f, 1), 2111, 0},
        {"acentric factor NaN: the guarded solver gives no root",
         Eos(190.6f, 46, std::numeric_limits<float>::quiet_NaN(), 1), 2113, 1},
    };
    // Missing critical data is reported without a message box. The NaN acentric factor gets as far
    // as the solver, whose box accounts for the one expected.
    for (const auto& c : cases) {
        m_box.Clear();
        for (int i = 0; i < c.boxes; ++i)
            m_box.Expect(IDOK);
        g_nPropStatus = 0;
        EXPECT_EQ(Z_srkpr(c.rec, 300, 1e5, eosSoave), 1.0) << c.what;
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        EXPECT_EQ(static_cast<int>(m_box.Boxes().size()), c.boxes) << c.what;
    }
}

// The magnitude of the constant sets the shift and its sign the direction: 0.40768 (0.29441 -
// 0.25) R Tc / Pc = 0.018817 m3/kmol for 500 K and 40 bar. At 0.29441 the shift is a genuine 0
// with status 0, whereas missing data gives 0 with 2103.
TEST_F(CubicEos, PenelouxShift) {
    const struct {
        float c, tc, pc;
        double shift;
        int status;
    } cases[] = {
        {0.25f, 500, 40, 0.018817, 0}, {-0.25f, 500, 40, -0.018817, 0}, {0.29441f, 500, 40, 0.0, 0},
        {0, 500, 40, 0.0, 2103},       {0.25f, 0, 40, 0.0, 2103},       {0.25f, 500, 0, 0.0, 2103},
    };
    for (const auto& c : cases) {
        g_nPropStatus = 0;
        EXPECT_NEAR(PenelouxShift(FluidBuilder().Critical(c.tc, c.pc), c.c), c.shift, 1e-6)
            << c.c << " " << c.tc << " " << c.pc;
        EXPECT_EQ(g_nPropStatus, c.status);
    }
}

} // namespace
