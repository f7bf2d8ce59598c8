#include "fluids/LeeKesler.h"
#include "PropertyFixture.h"
#include "fluids/Properties.h"

#include <cmath>

namespace {

using LeeKesler = PropertyTest;

CFluProp Butane(float start) {
    return NButane().Density(21, {start, 0.200f, 0, 0, 0});
}

TEST_F(LeeKesler, RangeAndConstantChecks) {
    const struct {
        const char* what;
        float tc, pc, omega, T, P;
        int status;
    } cases[] = {
        {"Pr = 5e-9 below 1e-8", 425.12f, 37.96f, 0.2f, 300, 5e-9f * 37.96e5f, 2110},
        {"Pr above 10", 425.12f, 37.96f, 0.2f, 300, 11 * 37.96e5f, 2110},
        {"Tr below 0.3", 425.12f, 37.96f, 0.2f, 120, 1e5, 2109},
        {"Tr above 4", 425.12f, 37.96f, 0.2f, 1750, 1e5, 2109},
        {"Tc missing (a warning)", 0, 37.96f, 0.2f, 300, 1e5, 2000},
        {"Pc missing", 425.12f, 0, 0.2f, 300, 1e5, 2000},
        {"acentric factor missing", 425.12f, 37.96f, 0, 300, 1e5, 2000},
    };
    for (const auto& c : cases) {
        CFluProp rec = FluidBuilder().Critical(c.tc, c.pc).Density(21, {1, c.omega, 0, 0, 0});
        g_nPropStatus = 0;
        EXPECT_EQ(LK_BWR(rec, c.T, c.P), 1.0) << c.what;
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
    }
}

TEST_F(LeeKesler, OutOfRangeGivesTheIdealGasDensity) {
    CFluProp rec = NButane().Density(21, {1, 0.2f, 0, 0, 0});
    float T = 300, P = 5e-9f * 37.96e5f;
    const float d = Density(rec, T, P);
    EXPECT_EQ(g_nPropStatus, 2110);
    EXPECT_NEAR(d, 58.123 * P / (8314.4 * T), 1e-12);
}

// Constant A picks the phase of the simple-fluid solution; the reference
// fluid is started from the same end, so both solutions describe one phase.
TEST_F(LeeKesler, PhaseChoiceBySimpleFluidStart) {
    // n-butane at 350 K and its vapour pressure 9.4573 bar: two phases exist.
    const float T = 350, P = 9.4573e5f;
    g_nPropStatus = 0;
    const double zl = LK_BWR(Butane(0), T, P);
    EXPECT_EQ(g_nPropStatus, 0);
    const double zv = LK_BWR(Butane(1), T, P);
    EXPECT_EQ(g_nPropStatus, 0);
    EXPECT_NEAR(zl, 0.0379, 0.001);
    EXPECT_NEAR(zv, 0.803, 0.005);

    // Supercritical: a single root, whatever the start.
    EXPECT_NEAR(LK_BWR(Butane(0), 510, 25e5), LK_BWR(Butane(1), 510, 25e5), 1e-6);
}

// The simple and reference fluids against the published generalized tables:
// n-butane at 510 K and 25 bar (Tr 1.200, Pr 0.659) gives Z0 = 0.865 and
// Z1 = 0.038, Z = 0.873 (Smith, Van Ness & Abbott, 7th ed., Example 3.10).
TEST_F(LeeKesler, MatchesTheGeneralizedTables) {
    const struct {
        const char* source;
        float tc, pc, omega, T, P;
        double z, tol;
    } cases[] = {
        {"SVNA Ex. 3.10, n-butane 510 K 25 bar", 425.1f, 37.96f, 0.200f, 510, 25e5, 0.873, 0.002},
        {"SVNA Ex. 3.10, simple-fluid Z0 at the same state", 425.1f, 37.96f, 1e-6f, 510, 25e5,
         0.865, 0.002},
    };
    for (const auto& c : cases) {
        CFluProp rec = FluidBuilder().Critical(c.tc, c.pc).Density(21, {1, c.omega, 0, 0, 0});
        g_nPropStatus = 0;
        EXPECT_NEAR(LK_BWR(rec, c.T, c.P), c.z, c.tol) << c.source;
        EXPECT_EQ(g_nPropStatus, 0) << c.source;
    }
}

// A vapour start deep in the compressed-liquid region (Tr 0.74, Pr 1.65) has
// no vapour root to find: the search is long and the result is marked suspect.
TEST_F(LeeKesler, LongSearchIsMarked) {
    g_nPropStatus = 0;
    const double z = LK_BWR(Butane(1), 0.74f * 425.12f, 1.65f * 37.96e5f);
    EXPECT_EQ(g_nPropStatus, 2112);
    EXPECT_GT(z, 0.0);
    EXPECT_NE(z, 1.0);
}

TEST_F(LeeKesler, VolumeTranslationOnlyForMethod20) {
    CFluProp m21 = NButane().Density(21, {0, 0.2f, 0.27f, 0, 0});
    CFluProp m20 = NButane().Density(20, {0, 0.2f, 0.27f, 0, 0});
    float T = 300, P = 1e6;
    const double d21 = Density(m21, T, P);
    EXPECT_EQ(g_nPropStatus, 0);
    EXPECT_EQ(g_bPressureIgnored, 0);
    const double d20 = Density(m20, T, P);
    EXPECT_EQ(g_nPropStatus, 0);
    // The shift is subtracted from the molar volume.
    const double shift = 1e-5 * 3389.614592 * 425.12 * (0.29441 - 0.27) / 37.96;
    EXPECT_NEAR(58.123 / d20, 58.123 / d21 - shift, 1e-6);

    CFluProp noShift = NButane().Density(20, {0, 0.2f, 0, 0, 0});
    EXPECT_EQ(Density(noShift, T, P), static_cast<float>(d21));
    EXPECT_EQ(g_nPropStatus, 2103);
}

} // namespace
