#include "fluids/VapourPressure.h"
#include "PropertyFixture.h"
#include "fluids/CubicEos.h"

#include <cmath>

namespace {

using VapourPressure = PropertyTest;

CFluProp PropaneLike(float phase) {
    return FluidBuilder()
        .MolWt(44.1f)
        .Critical(369.8f, 42.5f)
        .Density(16, {phase, 0.152f, 0, 0, 0});
}

// Pitzer's definition of the acentric factor: log10(Psat/Pc) = -1 - w at
// Tr = 0.7, and Psat = Pc at Tr = 1; the Lee-Kesler correlation honours both.
TEST_F(VapourPressure, LeeKeslerHonoursTheAcentricFactorDefinition) {
    const struct {
        double tr, omega, pc, expected, relTol;
    } cases[] = {
        {0.7, 0.0, 46.0, 46e5 * 0.1, 1e-3},
        {0.7, 0.152, 42.5, 42.5e5 * std::pow(10, -1.152), 2e-3},
        {0.7, 0.3, 30.0, 30e5 * std::pow(10, -1.3), 2e-3},
        {1.0, 0.152, 42.5, 42.5e5, 1e-4},
        {1.0, 0.5, 20.0, 20e5, 1e-4},
    };
    for (const auto& c : cases) {
        const double ps = LeeKeslerPsat(c.tr, c.omega, c.pc);
        EXPECT_NEAR(ps / c.expected, 1.0, c.relTol) << c.tr << " " << c.omega;
    }
}

// Propane-like record at 300 K by SRK: about 1.01e6 Pa, Zl 0.040, Zv 0.82.
TEST_F(VapourPressure, PropaneLikeSaturation) {
    const struct {
        float phase;
        double z, tol;
    } cases[] = {{0.0f, 0.040, 1e-3}, {1.0f, 0.82, 5e-3}, {0.3f, 0.040, 1e-3}, {0.5f, 0.82, 5e-3}};
    for (const auto& c : cases) {
        CFluProp rec = PropaneLike(c.phase);
        g_nPropStatus = 0;
        float P = 123.0f;
        const double z = ZPsat(rec, 300, P, eosSoave);
        EXPECT_NEAR(P, 1.01e6, 0.01e6) << c.phase;
        EXPECT_NEAR(z, c.z, c.tol) << c.phase;
        EXPECT_EQ(rec.m_fPsatEst, P);
        EXPECT_EQ(rec.m_fDenConst[0], c.phase) << "phase constant restored";
        EXPECT_EQ(g_nPropStatus, 0);
    }
}

// At the estimate the two roots have equal fugacities.
TEST_F(VapourPressure, EstimateEqualisesFugacities) {
    for (int kind : {eosSoave, eosPengRobinson}) {
        CFluProp rec = PropaneLike(0);
        float P = 0;
        ZPsat(rec, 300, P, kind);
        double a = 0, b = 0;
        rec.m_fDenConst[0] = 1;
        const double zv = Z_srkpr(rec, 300, P, kind, &a, &b);
        rec.m_fDenConst[0] = 0;
        const double zl = Z_srkpr(rec, 300, P, kind, &a, &b);
        ASSERT_LT(zl, 0.1);
        ASSERT_GT(zv, 0.7);
        EXPECT_NEAR(fugacity(300, P, kind, a, b, zl) / fugacity(300, P, kind, a, b, zv), 1.0, 1e-5)
            << kind;
        EXPECT_EQ(g_strMathErr, "MathErr:fugacity");
    }
}

// The estimate does not depend on the pressure passed in.
TEST_F(VapourPressure, IncomingPressureIsOnlyOverwritten) {
    float first = 0;
    for (float incoming : {0.0f, 1.0f, 1e5f, 1e9f, -5.0f}) {
        CFluProp rec = PropaneLike(0);
        float P = incoming;
        ZPsat(rec, 300, P, eosSoave);
        if (first == 0)
            first = P;
        EXPECT_EQ(P, first) << incoming;
    }
}

TEST_F(VapourPressure, RefusesWithoutCriticalDataOrAboveTc) {
    const struct {
        const char* what;
        float tc, pc, T;
        int status;
    } cases[] = {
        {"Tc missing", 0, 42.5f, 300, 2111},
        {"Pc missing", 369.8f, 0, 300, 2111},
        {"above Tc", 369.8f, 42.5f, 370, 2114},
    };
    for (const auto& c : cases) {
        CFluProp rec = FluidBuilder().Critical(c.tc, c.pc).Density(16, {0, 0.152f, 0, 0, 0});
        g_nPropStatus = 0;
        g_strMathErr = "before";
        float P = 777;
        EXPECT_EQ(ZPsat(rec, c.T, P, eosSoave), 1.0) << c.what;
        EXPECT_EQ(P, 777) << c.what;
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        EXPECT_EQ(g_strMathErr, "before") << c.what;
    }
}

// T = Tc is iterated; the two roots merge, so the search steps and the
// estimate stays at or below the critical pressure.
TEST_F(VapourPressure, CriticalTemperatureIsIterated) {
    CFluProp rec = PropaneLike(1);
    float P = 0;
    const double z = ZPsat(rec, 369.8f, P, eosSoave);
    EXPECT_NE(P, 0.0f);
    EXPECT_LE(P, 42.5e5f);
    EXPECT_GT(P, 0.5 * 42.5e5);
    EXPECT_GT(z, 0.0);
    EXPECT_NE(g_nPropStatus, 2114);
    EXPECT_EQ(rec.m_fDenConst[0], 1.0f);
}

TEST_F(VapourPressure, FugacityOfAnIdealGasIsItsPressure) {
    // No attraction and a vanishing co-volume: phi = 1, f = P in bar.
    EXPECT_NEAR(fugacity(300, 2e5, eosSoave, 0.0, 1e-9, 1.0), 2.0, 1e-9);
    EXPECT_NEAR(fugacity(300, 2e5, eosPengRobinson, 0.0, 1e-9, 1.0), 2.0, 1e-9);
    // A fugacity below 1e-30 bar is replaced by 1.
    EXPECT_EQ(fugacity(300, 0, eosSoave, 0.0, 1e-9, 1.0), 1.0);
}

} // namespace
