// Sweeps: the points are where they should be and equal single solves.
#include "batch/Sweep.h"
#include "BatchFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class Sweep : public BatchFixture {};

CFlowCase Base() {
    CFlowCase c;
    c.m_nConduit = CFlowCase::CataloguePipe;
    c.m_strPipe = "2 in Sch 40";
    c.m_strMaterial = "CS";
    c.m_strFluid = "Water";
    c.m_dTemperature = 293.15;
    c.m_dLength = 100;
    c.SetGiven(CFlowCase::GivenPressureDrop, 1e4);
    return c;
}

TEST_F(Sweep, LinearPointsEqualSolvesAtTheSameInputs) {
    CSweep s;
    ASSERT_EQ(s.ParseSpec("volume-flow=1..20L/s"), "");
    s.m_nPoints = 20;
    ASSERT_EQ(s.Validate(), "");
    EXPECT_EQ(s.m_nVariable, CSweep::VolumeFlow);
    EXPECT_EQ(s.m_strUnit, "L/s");
    const auto cases = s.Cases(Base());
    ASSERT_EQ(cases.size(), 20u);
    for (int n = 0; n < 20; ++n) {
        EXPECT_NEAR(s.Value(n), (1 + n) * 1e-3, 1e-15) << n;
        EXPECT_EQ(cases[static_cast<std::size_t>(n)].m_nInputMode, CFlowCase::GivenVolumeFlow);
        CFlowCase single = Base();
        single.SetGiven(CFlowCase::GivenVolumeFlow, s.Value(n));
        const CCaseResult a = solver.Solve(cases[static_cast<std::size_t>(n)]);
        const CCaseResult b = solver.Solve(single);
        EXPECT_EQ(a.m_dPressureDrop, b.m_dPressureDrop);
        EXPECT_EQ(a.m_dReynolds, b.m_dReynolds);
    }
    EXPECT_EQ(s.Value(19), 0.02) << "the last point is exactly the end";
    // The pressure drop rises with the flow: a system curve.
    EXPECT_LT(solver.Solve(cases.front()).m_dPressureDrop,
              solver.Solve(cases.back()).m_dPressureDrop);
}

TEST_F(Sweep, LogarithmicPointsAreEvenlySpacedInLog) {
    CSweep s;
    ASSERT_EQ(s.ParseSpec("pressure_drop=100 Pa..1 MPa"), "");
    s.m_nPoints = 9;
    s.m_bLog = true;
    ASSERT_EQ(s.Validate(), "");
    EXPECT_EQ(s.m_dFrom, 100);
    EXPECT_EQ(s.m_dTo, 1e6);
    for (int n = 0; n < 9; ++n)
        EXPECT_NEAR(std::log10(s.Value(n)), 2 + 0.5 * n, 1e-12) << n;
    // Each step multiplies by the same factor.
    for (int n = 1; n < 8; ++n)
        EXPECT_NEAR(s.Value(n + 1) / s.Value(n), s.Value(n) / s.Value(n - 1), 1e-12);
}

TEST_F(Sweep, LogarithmicPointsSpanTheWholeRangeOfADouble) {
    // Ends whose ratio no double holds (1e600), falling ends whose ratio
    // underflows, and a start below the smallest normal double (held as
    // 9.99989e-321): every point is still a finite number at its place in
    // the logarithm between the ends as stored.
    const struct { double from, to; } cases[] = {{1e-300, 1e300}, {1e300, 1e-300}, {1e-320, 1}};
    for (const auto& c : cases) {
        CSweep s;
        s.m_nVariable = CSweep::VolumeFlow;
        s.m_dFrom = c.from;
        s.m_dTo = c.to;
        s.m_nPoints = 7;
        s.m_bLog = true;
        ASSERT_EQ(s.Validate(), "");
        const double lo = std::log10(c.from), hi = std::log10(c.to);
        for (int n = 0; n < 7; ++n) {
            const double v = s.Value(n);
            ASSERT_TRUE(std::isfinite(v) && v > 0) << c.from << ".." << c.to << " point " << n;
            EXPECT_NEAR(std::log10(v), lo + n * (hi - lo) / 6, 1e-9)
                << c.from << ".." << c.to << " point " << n;
        }
    }
}

TEST_F(Sweep, LinearPointsBetweenEndsFurtherApartThanADoubleHolds) {
    // -1.5e308 to 1.5e308: the span (3e308) is past the largest double, yet
    // the points are -1.5e308, -1e308, ..., 1.5e308.
    CSweep s;
    s.m_nVariable = CSweep::PressureDrop;
    s.m_dFrom = -1.5e308;
    s.m_dTo = 1.5e308;
    s.m_nPoints = 7;
    ASSERT_EQ(s.Validate(), "");
    for (int n = 0; n < 7; ++n)
        EXPECT_NEAR(s.Value(n), (n - 3) * 0.5e308, 1e-12 * 1.5e308) << n;
}

TEST_F(Sweep, BadSpecificationsSayWhy) {
    CSweep s;
    EXPECT_NE(s.ParseSpec("flow=1..2").find("unknown quantity \"flow\""), std::string::npos);
    EXPECT_NE(s.ParseSpec("length=1-2").find("from..to"), std::string::npos);
    EXPECT_NE(s.ParseSpec("length").find("name=from..to"), std::string::npos);
    EXPECT_NE(s.ParseSpec("length=1..2 furlongs").find("unknown unit \"furlongs\""),
              std::string::npos);
    ASSERT_EQ(s.ParseSpec("temperature=-10..50 degC"), "");
    EXPECT_NEAR(s.m_dFrom, 263.15, 1e-12) << "the end's unit applies to the start";
    s.m_bLog = true;
    ASSERT_EQ(s.ParseSpec("velocity=0..2"), "");
    EXPECT_NE(s.Validate().find("above zero"), std::string::npos);
    s.m_bLog = false;
    s.m_nPoints = 0;
    EXPECT_NE(s.Validate().find("1 to 1000000"), std::string::npos);
    // Counts that do not fit arrive clamped to one past either end: the
    // message tells the side and the range, not the clamped number.
    for (int n : {-1, 0, CSweep::kMaxPoints + 1}) {
        s.m_nPoints = n;
        const std::string message = s.Validate();
        EXPECT_NE(message.find("from 1 to 1000000"), std::string::npos) << message;
        EXPECT_NE(message.find(n < 1 ? "below 1" : "above 1000000"), std::string::npos) << message;
        EXPECT_EQ(message.find(std::to_string(n) + ")"), std::string::npos) << message;
    }
}

} // namespace
