#include "fluids/Costald.h"
#include "PropertyFixture.h"
#include "fluids/Properties.h"
#include "fluids/VapourPressure.h"

#include <cmath>

namespace {

using Costald = PropertyTest;

// Propane with its COSTALD constants (Hankinson & Thomson 1979): V* 0.2000
// m3/kmol, w_SRK 0.1532; C the characteristic temperature (Tc).
CFluProp PropaneHbt(int method) {
    return Propane().Density(method, {0, 0.152f, 369.83f, 0.2f, 0.1532f});
}

float Evaluate(CFluProp& rec, float& T, float P) {
    return Density(rec, T, P);
}

TEST_F(Costald, TemperatureMovedIntoTheCorrelationRange) {
    const struct {
        float T, movedTo;
    } cases[] = {{0.2f * 369.83f, static_cast<float>(369.83f * 0.25001)},
                 {369.0f, static_cast<float>(369.83f * 0.949999)}};
    for (const auto& c : cases) {
        CFluProp rec = PropaneHbt(11);
        float T = c.T, P = 1e6;
        const float d = Evaluate(rec, T, P);
        EXPECT_EQ(T, c.movedTo);
        EXPECT_EQ(g_nPropStatus, 2104);
        float t2 = c.movedTo, p2 = 1e6;
        EXPECT_NEAR(Evaluate(rec, t2, p2), d, 1e-5 * d) << "density is the one at the limit";
        EXPECT_EQ(g_nPropStatus, 0);
    }
}

TEST_F(Costald, MissingConstantsGiveTheSafeDensity) {
    const struct {
        const char* what;
        float c, d, e;
    } cases[] = {{"characteristic temperature below 4 K", 3.9f, 0.2f, 0.15f},
                 {"no characteristic volume", 369.8f, 0, 0.15f},
                 {"no acentric factor", 369.8f, 0.2f, 0},
                 {"negative acentric factor", 369.8f, 0.2f, -0.1f}};
    for (const auto& c : cases) {
        for (int method = 11; method <= 15; ++method) {
            CFluProp rec = Propane().Density(method, {0, 0.152f, c.c, c.d, c.e});
            float T = 300, P = 1e6;
            EXPECT_EQ(Density(rec, T, P), 1.0f) << c.what << " " << method;
            EXPECT_EQ(g_nPropStatus, -2000) << c.what << " " << method;
        }
    }
}

// Saturated methods ignore P; the compressed-liquid ones raise the density
// above the saturation pressure and lower it below.
TEST_F(Costald, CompressedLiquidCorrection) {
    CFluProp sat = PropaneHbt(11);
    float T = 300, P = 1e5;
    const float dSat = Density(sat, T, P);
    EXPECT_EQ(g_bPressureIgnored, 1);
    for (int method = 13; method <= 15; ++method) {
        CFluProp rec = PropaneHbt(method);
        float t = 300, p = 1e7;
        const float high = Density(rec, t, p);
        EXPECT_EQ(g_nPropStatus, 0) << method;
        EXPECT_EQ(g_bPressureIgnored, 0);
        EXPECT_GT(high, dSat * 1.01f) << method;
        EXPECT_LT(high, dSat * 1.10f) << method;
        t = 300;
        p = 5e5;
        EXPECT_LT(Density(rec, t, p), dSat) << method;
        // Without the state test the estimate is not kept.
        EXPECT_EQ(rec.m_fPsatEst, 0.0f);
    }
}

TEST_F(Costald, PressureAtTheEstimateGivesTheSaturatedVolume) {
    CFluProp rec = PropaneHbt(15);
    const float T = 300;
    const float ps = LeeKeslerPsat(T / 369.83f, 0.152f, 42.48f);
    float t = T, p = ps;
    const float d = Density(rec, t, p);
    EXPECT_EQ(g_nPropStatus, 0);
    CFluProp sat = PropaneHbt(11);
    t = T;
    EXPECT_EQ(Density(sat, t, p), d);
}

TEST_F(Costald, WarningsSkipTheCorrection) {
    CFluProp sat = PropaneHbt(11);
    float T = 300, P = 1e6;
    const float dSat = Density(sat, T, P);

    // The range check clamped P: saturated volume, no estimate.
    CFluProp clamped = PropaneHbt(13);
    clamped.m_nPMin = 20000; // kPa
    T = 300;
    P = 1e6;
    EXPECT_EQ(Density(clamped, T, P), dSat);
    EXPECT_EQ(g_nPropStatus, 2101);
    EXPECT_EQ(clamped.m_fPsatEst, 0.0f);

    // Above the critical temperature of the record the fugacity iteration
    // refuses (2114) and the saturated volume is used.
    CFluProp hot = PropaneHbt(14);
    hot.m_fTc = 290;
    T = 300;
    P = 1e7;
    EXPECT_EQ(Density(hot, T, P), dSat);
    EXPECT_EQ(g_nPropStatus, 2114);

    // Critical data missing for the equation of state: 2111.
    CFluProp noPc = PropaneHbt(13);
    noPc.m_fPc = 0;
    T = 300;
    P = 1e7;
    EXPECT_EQ(Density(noPc, T, P), dSat);
    EXPECT_EQ(g_nPropStatus, 2111);
}

TEST_F(Costald, UnusableCorrectionParametersGive2004) {
    // An acentric factor so large that the exponential parameter overflows.
    CFluProp big = Propane().Density(11, {0, 0.152f, 369.83f, 0.2f, 1e30f});
    float T = 300, P = 1e7;
    const float dSat = Density(big, T, P);
    big.m_nDenMethod = 15;
    T = 300;
    EXPECT_EQ(Density(big, T, P), dSat);
    EXPECT_EQ(g_nPropStatus, 2004);

    // Close to the upper limit the bulk-modulus parameter is negative: a
    // pressure well below the estimate puts u and o on opposite sides of 0.
    CFluProp near = PropaneHbt(11);
    T = 0.949f * 369.83f;
    P = 1e5;
    const float dNear = Density(near, T, P);
    near.m_nDenMethod = 15;
    T = 0.949f * 369.83f;
    EXPECT_EQ(Density(near, T, P), dNear);
    EXPECT_EQ(g_nPropStatus, 2004);
}

} // namespace
