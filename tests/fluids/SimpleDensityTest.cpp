/*
 * Runs Density on records built for methods 0 to 4 and compares the returned kg/m3 and the global
 * g_nPropStatus with hand-worked figures. A table covers ordinary, missing and failing constants;
 * two further tests take method 1 alone, for its repair of a bad constant and its dependence on P
 * / T. Density can write to the record it is given, so each table row builds its own.
 */
#include "PropertyFixture.h"
#include "fluids/Properties.h"

#include <array>
#include <cmath>

namespace {

using SimpleDensity = PropertyTest;

struct Case {
    const char* what;
    int method;
    std::array<float, 5> c;
    float mw;
    float T, P;
    double expected; // kg/m3
    // Absolute, in kg/m3; 0 asks for exact equality, as where a constant is returned unchanged.
    double tol;
    int status;
};

// Methods 0 to 4, each row checked against a hand-worked figure.
TEST_F(SimpleDensity, MethodsZeroToFour) {
    // In the Z = 1 row, P * M / (Z * R * T) = 101325 * 28.96 / (8314.46 * 300) = 1.1764. exp(800)
    // overflows a double and exp(-800) falls to zero; both are expected as 0 with -1004. Above C,
    // 1 - 700/647 is negative and has no real 2/7 power, so the row expects 322 * 0.23^0 = 322.
    const Case cases[] = {
        {"constant", 0, {998, 0, 0, 0, 0}, 18, 300, 1e5, 998, 0, 0},
        {"constant zero: missing, value kept", 0, {0, 0, 0, 0, 0}, 18, 300, 1e5, 0, 0, -2000},
        {"constant negative: missing, value kept", 0, {-5, 0, 0, 0, 0}, 18, 300, 1e5, -5, 0, -2000},
        {"ideal gas, Z = 0.5: twice the ideal density",
         1,
         {0.5f, 0, 0, 0, 0},
         28.96f,
         300,
         101325,
         2 * 1.17640,
         2e-4,
         0},
        {"ideal gas, Z = 1", 1, {1, 0, 0, 0, 0}, 28.96f, 300, 101325, 1.17640, 1e-4, 0},
        {"polynomial, constant only: same at any T",
         2,
         {998, 0, 0, 0, 0},
         18,
         280,
         1e5,
         998,
         1e-9,
         0},
        {"polynomial, every term at 300 K: 1000 - 10 + 30 - 9 + 2.7",
         2,
         {1000, -3000, 0.1f, -1e-4f, 1e-7f},
         18,
         300,
         1e5,
         1013.7,
         1e-3,
         0},
        {"polynomial negative value returned as it comes",
         2,
         {-5, 0, 0, 0, 0},
         18,
         300,
         1e5,
         -5,
         0,
         0},
        {"ln polynomial: exp(ln 800)", 3, {6.684612f, 0, 0, 0, 0}, 18, 300, 1e5, 800, 1e-3, 0},
        {"ln polynomial overflow", 3, {800, 0, 0, 0, 0}, 18, 300, 1e5, 0, 0, -1004},
        {"ln polynomial underflow", 3, {-800, 0, 0, 0, 0}, 18, 300, 1e5, 0, 0, -1004},
        {"power law below C: 322 * 0.23^-((1-300/647)^(2/7))",
         4,
         {322, 0.23f, 647, 0, 0},
         18,
         300,
         1e5,
         1101.6,
         0.2,
         0},
        {"power law above C: the exponent fails and counts as 0",
         4,
         {322, 0.23f, 647, 0, 0},
         18,
         700,
         1e5,
         322,
         1e-4,
         0},
        {"power law at C", 4, {322, 0.23f, 647, 0, 0}, 18, 647, 1e5, 322, 1e-4, 0},
        {"power law with B = 0 below C: the power fails",
         4,
         {322, 0, 647, 0, 0},
         18,
         300,
         1e5,
         0,
         0,
         -1004},
        {"power law with B < 0: the power fails",
         4,
         {322, -0.5f, 647, 0, 0},
         18,
         300,
         1e5,
         0,
         0,
         -1004},
        {"power law without temperature scale",
         4,
         {322, 0.23f, 0, 0, 0},
         18,
         300,
         1e5,
         1.0,
         0,
         -2000},
    };
    for (const auto& c : cases) {
        CFluProp rec = FluidBuilder().MolWt(c.mw).Density(c.method, c.c);
        // Named copies, so that the last two checks can show T and P come back unchanged.
        float T = c.T, P = c.P;
        const float d = Density(rec, T, P);
        EXPECT_NEAR(d, c.expected, c.tol) << c.what;
        // Nothing resets the status between rows, so a 0 expected right after a -2000 row also
        // shows that Density clears it.
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        EXPECT_EQ(T, c.T) << c.what;
        EXPECT_EQ(P, c.P) << c.what;
    }
}

// A non-positive compressibility factor is repaired in the record itself.
TEST_F(SimpleDensity, IdealGasRewritesMissingConstantInTheRecord) {
    for (float a : {0.0f, -2.0f}) {
        CFluProp rec = FluidBuilder().MolWt(28.96f).Density(1, {a, 0, 0, 0, 0});
        float T = 300, P = 101325;
        EXPECT_NEAR(Density(rec, T, P), 1.1764, 1e-4) << a;
        EXPECT_EQ(rec.m_fDenConst[0], 1.0f) << a;
        // Unlike method 0, a missing constant is not reported here: the status stays 0.
        EXPECT_EQ(g_nPropStatus, 0);
        EXPECT_EQ(g_bPressureIgnored, 0);
    }
}

// The ideal-gas density scales with P / T.
TEST_F(SimpleDensity, IdealGasFollowsPressureAndTemperature) {
    CFluProp rec = FluidBuilder().MolWt(28.96f).Density(1, {1, 0, 0, 0, 0});
    float T = 300, P = 101325;
    const double base = Density(rec, T, P);
    // Doubling T and P together leaves the density as it was; ten times P at 300 K gives 11.764
    // kg/m3.
    T = 600;
    P = 2 * 101325.0f;
    EXPECT_NEAR(Density(rec, T, P), base, 1e-6);
    T = 300;
    P = 10 * 101325.0f;
    EXPECT_NEAR(Density(rec, T, P), 10 * base, 1e-5);
}

} // namespace
