#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"
#include "flowcheck/MeanDensity.h"
#include "fluids/FluProp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using V = CCompressibilityCheck::Verdict;

struct VerdictCase {
    const char* what;
    double dp, p;
    bool gasLike;
    V expected;
};

TEST(CompressibilityCheck, VerdictAtTheBandEdges) {
    const VerdictCase cases[] = {
        {"gas 9.9 %", 9900, 1e5, true, V::Fine},
        {"gas 10 %", 10000, 1e5, true, V::UseMeanDensity},
        {"gas 39.9 %", 39900, 1e5, true, V::UseMeanDensity},
        {"gas 40 %", 40000, 1e5, true, V::Compressible},
        {"gas 100 %", 1e5, 1e5, true, V::Compressible},
        {"gas 100.1 %", 100100, 1e5, true, V::OutletBelowZero},
        {"liquid 39.9 %", 39900, 1e5, false, V::Fine},
        {"liquid 99 %", 99000, 1e5, false, V::Fine},
        {"liquid 250 %", 2.5e5, 1e5, false, V::OutletBelowZero},
        {"no pressure drop", 0, 1e5, true, V::Fine},
        {"no pressure", 10, 0, true, V::Fine},
        {"infinite drop", INFINITY, 1e5, true, V::Fine},
    };
    for (const VerdictCase& c : cases) {
        const CCompressibilityCheck check(c.dp, c.p, c.gasLike);
        EXPECT_EQ(check.m_nVerdict, c.expected) << c.what;
        EXPECT_EQ(check.Text().empty(), c.expected == V::Fine) << c.what;
    }
}

TEST(CompressibilityCheck, TextsNameTheRatioAndTheVerdict) {
    EXPECT_EQ(CCompressibilityCheck(23450, 1e5, true).Text(),
              "Pressure drop 23.4 % of the pressure: use the mean density.");
    EXPECT_EQ(CCompressibilityCheck(49000, 1e5, true).Text(),
              "Pressure drop 49.0 % of the pressure: not valid: compressible flow.");
    EXPECT_EQ(CCompressibilityCheck(3e5, 1e5, false).Text(),
              "Pressure drop 300.0 % of the pressure: outlet pressure below zero.");
}

// The phase of the document's fluid decides whether the gas rule applies.
TEST(CompressibilityCheck, GasLikeFollowsTheRecordOrTheUsersDensity) {
    struct {
        const char* what;
        int state; // -1: the user's own fluid
        double density;
        bool gasLike;
    } cases[] = {
        {"user fluid, gas-like", -1, 2.4, true},
        {"user fluid, dense", -1, 998.0, false},
        {"user fluid, at the limit", -1, 50.0, false},
        {"gas record", CFluProp::gas, 60.0, true},
        {"saturated vapour record", CFluProp::satVapour, 120.0, true},
        {"liquid record, light", CFluProp::liquid, 30.0, false},
        {"saturated liquid record", CFluProp::satLiquid, 500.0, false},
        {"record of no stated phase, light", CFluProp::undefined, 1.2, true},
    };
    for (const auto& c : cases) {
        CPipeDoc doc;
        doc.m_bRememberValues = 0;
        doc.m_dDensity = c.density;
        if (c.state >= 0) {
            doc.m_Fluids.Resize(2);
            doc.m_Fluids.GetFluid(1).m_nState = static_cast<std::int16_t>(c.state);
            doc.m_nFluid = 1;
            doc.m_nFluidCount = 2;
        }
        EXPECT_EQ(CCompressibilityCheck::IsGasLike(doc), c.gasLike) << c.what;
        // The verdict of a solved document uses its own pressure and drop.
        doc.m_dPressure = 2e5;
        doc.m_dPressureDrop = 5e4;
        EXPECT_EQ(CCompressibilityCheck(doc).m_nVerdict, c.gasLike ? V::UseMeanDensity : V::Fine)
            << c.what;
    }
}

// Air as an ideal gas in 100 m of 1 in Sch 40 (26.64 mm) at 2 bar and 20 degC.
constexpr double kR = 8314.462618; // J/(kmol K)
constexpr double kAirM = 28.9647;  // kg/kmol
constexpr double kT = 293.15;
constexpr double kP1 = 2e5;

void AirLine(CPipeDoc& doc, double velocity) {
    doc.m_bRememberValues = 0;
    doc.m_dLength = 100;
    doc.m_dDiameter = 0.02664;
    doc.m_dRoughness = 4.572e-5;
    doc.m_dKFactor = 0;
    doc.m_dTemperature = kT;
    doc.m_dPressure = kP1;
    doc.m_dDensity = kP1 * kAirM / (kR * kT);
    doc.m_dViscosity = 1.81e-5;
    doc.m_nInputMode = CPipeDoc::InputVelocity;
    doc.m_dVelocity = velocity;
}

// Isothermal flow of an ideal gas in a pipe of constant section, with the
// kinetic-energy term (Perry's Chemical Engineers' Handbook, 8th ed., section
// 6, "Isothermal flow" of compressible fluids in pipes; also Crane TP-410,
// eq. 1-6):  p1^2 - p2^2 = G^2 (R T / M) [ 4 f L / D + 2 ln(p1 / p2) ],
// G the mass flux, f the Fanning factor (constant: Re = G D / mu is the same
// all along an isothermal line). Solved here for p2 by bisection.
double IsothermalOutletPressure(double G, double f, double L, double D) {
    const double rtm = kR * kT / kAirM;
    auto residual = [&](double p2) {
        return kP1 * kP1 - p2 * p2 - G * G * rtm * (4.0 * f * L / D + 2.0 * std::log(kP1 / p2));
    };
    // The subsonic root: residual(lo) > 0 > residual(hi) for a line that
    // loses well under 70 % of its pressure.
    double lo = 0.3 * kP1, hi = kP1;
    EXPECT_GT(residual(lo), 0);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (residual(mid) > 0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(MeanDensity, TwentyPercentLineAgreesWithIsothermalFlow) {
    CPipeDoc doc;
    AirLine(doc, 18.0);
    ASSERT_EQ(doc.Calculate(), 0);
    const CCompressibilityCheck check(doc);
    ASSERT_EQ(check.m_nVerdict, V::UseMeanDensity);
    EXPECT_NEAR(check.m_dRatio, 0.20, 0.03);

    const double dpDesign = doc.m_dPressureDrop, massFlow = doc.m_dMassFlow;
    CMeanDensity mean;
    ASSERT_EQ(mean.Solve(doc), 0);
    EXPECT_GT(mean.m_nPasses, 1);
    // The document itself is not touched.
    EXPECT_EQ(doc.m_dPressureDrop, dpDesign);
    EXPECT_DOUBLE_EQ(mean.m_dMassFlow, massFlow);
    EXPECT_NEAR(mean.m_dMeanPressure, kP1 - 0.5 * mean.m_dPressureDrop, 1e-6 * kP1);
    EXPECT_GT(mean.m_dPressureDrop, dpDesign); // the gas expands: a larger drop

    const double area = 0.7853981635 * 0.02664 * 0.02664;
    const double p2 = IsothermalOutletPressure(massFlow / area, mean.m_dFriction, 100, 0.02664);
    EXPECT_NEAR(mean.m_dPressureDrop, kP1 - p2, 0.01 * (kP1 - p2));
}

TEST(MeanDensity, GivenPressureDropNeedsOnePassAndKeepsIt) {
    CPipeDoc doc;
    AirLine(doc, 18.0);
    ASSERT_EQ(doc.Calculate(), 0);
    doc.m_nInputMode = CPipeDoc::InputPressureDrop;
    CMeanDensity mean;
    ASSERT_EQ(mean.Solve(doc), 0);
    EXPECT_EQ(mean.m_nPasses, 1);
    EXPECT_EQ(mean.m_dPressureDrop, doc.m_dPressureDrop);
    EXPECT_LT(mean.m_dMassFlow, doc.m_dMassFlow); // less gas through at the lower density
    EXPECT_NEAR(mean.m_dDensity, doc.m_dDensity * mean.m_dMeanPressure / kP1, 1e-12);
}

TEST(MeanDensity, LineThatEmptiesThePressureIsRefused) {
    CPipeDoc doc;
    AirLine(doc, 60.0); // far beyond the inlet pressure
    ASSERT_EQ(doc.Calculate(), 0);
    ASSERT_EQ(CCompressibilityCheck(doc).m_nVerdict, V::OutletBelowZero);
    CMeanDensity mean;
    EXPECT_EQ(mean.Solve(doc), -1010);
}

} // namespace
