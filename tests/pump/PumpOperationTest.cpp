// The operating point on a line described by hand: the line's outlet
// pressure at flow Q is p_source - rho g lift - c Q^2, with the suction
// side taking a share of the loss. The line itself is tested elsewhere.
#include "line/PumpOperation.h"
#include "line/NpshAvailable.h"
#include "line/PumpReport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kRho = 998.2;
constexpr double kG = 9.80665;

// A pump whose three points lie on H = 40 - 37500 Q^2 (m, m3/s).
CPumpCurve Pump(bool efficiency = true, bool npsh = true) {
    CPumpCurve c;
    EXPECT_EQ(
        c.SetPoints({{0.0, 40.0, 0.0, 1.0}, {0.01, 36.25, 0.70, 2.5}, {0.02, 25.0, 0.75, 6.0}},
                    efficiency, npsh, 2900),
        "");
    return c;
}

// Two segments by hand: a suction side rising suctionRise with a loss of
// suctionLoss Q^2 Pa, then the discharge side rising dischargeRise with
// dischargeLoss Q^2 Pa.
struct HandLine {
    double source = 101325.0;
    double dest = 101325.0;
    double suctionRise = 3.0;    // m, segment 1 (a suction lift)
    double dischargeRise = 15.0; // m, segment 2
    double suctionLoss = 2.0e6;  // Pa per (m3/s)^2
    double dischargeLoss = 1.6e9;
    CPumpOperation::SInput Input(int boundary) const {
        CPumpOperation::SInput in;
        in.m_nSegments = 2;
        in.m_nBoundary = boundary;
        in.m_dSourcePressure = source;
        in.m_dDestinationPressure = dest;
        in.m_dLift = suctionRise + dischargeRise;
        in.m_dVapourPressure = 2339.2; // water at 20 degC
        in.m_solve = [*this](double q, CPumpOperation::SLineAtFlow& out) {
            out.m_nStatus = 0;
            out.m_dDensity = kRho;
            const double p1 = source - kRho * kG * suctionRise - suctionLoss * q * q;
            const double p2 = p1 - kRho * kG * dischargeRise - dischargeLoss * q * q;
            out.m_adPressure = {source, p1, p2};
        };
        return in;
    }
};

} // namespace

TEST(PumpOperation, MeetsTheSystemCurveAtTheCataloguePoint) {
    // Static head 18 m (3 m suction lift, 15 m rise, both tanks open);
    // the losses c Q^2 are chosen by hand so that the line needs exactly the
    // pump's 36.25 m at its point of 10 L/s: c = (36.25 - 18) rho g / 1e-4
    // Pa s2/m6, of which 2e6 on the suction side.
    HandLine line;
    line.dischargeLoss = (36.25 - 18.0) * kRho * kG / 1e-4 - line.suctionLoss;
    const CPumpOperation::SResult r = CPumpOperation::Solve(Pump(), line.Input(1));
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    EXPECT_NEAR(r.m_dFlow, 0.01, 1e-9);
    EXPECT_NEAR(r.m_dHead, 36.25, 1e-6);
    EXPECT_NEAR(r.m_dStaticHead, 18.0, 1e-12);
    EXPECT_NEAR(r.m_dEfficiency, 0.70, 1e-6);
    // Shaft power: 998.2 x 9.80665 x 0.01 x 36.25 / 0.70 = 5069.5 W.
    EXPECT_NEAR(r.m_dPower, 998.2 * 9.80665 * 0.01 * 36.25 / 0.70, 0.01);
    // The pressures: suction 101325 - rho g 3 - 2e6 x 1e-4 = 71758.4 Pa;
    // discharge that + rho g 36.25; outlet back at the destination's.
    const double suction = 101325.0 - kRho * kG * 3.0 - 200.0;
    EXPECT_NEAR(r.m_dSuctionPressure, suction, 0.1);
    EXPECT_NEAR(r.m_dDischargePressure, suction + kRho * kG * 36.25, 0.1);
    ASSERT_EQ(r.m_adPressure.size(), 3u);
    EXPECT_NEAR(r.m_adPressure[0], 101325.0, 1e-9);
    EXPECT_NEAR(r.m_adPressure[1], r.m_dDischargePressure, 1e-6);
    EXPECT_NEAR(r.m_adPressure[2], 101325.0, 0.01);
    // NPSH: (71758.4 - 2339.2) / (998.2 x 9.80665) = 7.0916 m; NPSHr 2.5 m.
    EXPECT_NEAR(r.m_dNpshAvailable, (suction - 2339.2) / (kRho * kG), 1e-6);
    EXPECT_NEAR(r.m_dNpshAvailable, 7.0916, 1e-3);
    EXPECT_NEAR(r.m_dNpshRequired, 2.5, 1e-6);
    EXPECT_NEAR(r.m_dNpshMargin, 4.5916, 1e-3);
    EXPECT_EQ(r.m_nStatus, 0);
    EXPECT_LT(r.m_nLineSolves, 30);
}

TEST(PumpOperation, BetweenThePoints) {
    // A line needing 18 + 0.3e5 Q^2 m: by hand on the curve's quadratic
    // 40 - 37500 Q^2 = 18 + 30000 Q^2 gives Q = sqrt(22 / 67500) = 18.05 L/s.
    // The fit is not that quadratic between the points, so this is a check
    // of the crossing (pump head = line head at the flow found) and a loose
    // one of the flow.
    HandLine line;
    line.suctionLoss = 0.0;
    line.dischargeLoss = 30000.0 * kRho * kG;
    const CPumpOperation::SResult r = CPumpOperation::Solve(Pump(), line.Input(0));
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    EXPECT_NEAR(r.m_dFlow, std::sqrt(22.0 / 67500.0), 0.02 * 0.01805);
    EXPECT_NEAR(r.m_dHead, 18.0 + 30000.0 * r.m_dFlow * r.m_dFlow, 1e-6);
}

TEST(PumpOperation, NoIntersectionIsItsOwnStatus) {
    HandLine weak;
    weak.dischargeRise = 40.0; // 43 m of static head against a 40 m shut-off
    CPumpOperation::SResult r = CPumpOperation::Solve(Pump(), weak.Input(1));
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kTooWeak);
    EXPECT_FALSE(r.Solved());
    EXPECT_TRUE(std::isnan(r.m_dFlow));
    EXPECT_NE(r.m_strMessage.find("too weak"), std::string::npos);

    HandLine easy; // a line needing little head: the pump runs off its curve
    easy.suctionRise = 0.0;
    easy.dischargeRise = 1.0;
    easy.dischargeLoss = 1.0e6;
    r = CPumpOperation::Solve(Pump(), easy.Input(1));
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kRunsOffCurve);
    EXPECT_TRUE(std::isnan(r.m_dHead));
    EXPECT_NE(r.m_strMessage.find("off the end of its curve"), std::string::npos);

    HandLine line;
    EXPECT_EQ(CPumpOperation::Solve(Pump(), line.Input(3)).m_nStatus, CPumpOperation::kBadBoundary);
    EXPECT_EQ(CPumpOperation::Solve(CPumpCurve(), line.Input(0)).m_nStatus,
              CPumpOperation::kBadCurve);
}

TEST(PumpOperation, AFailingLineIsReportedNotSolved) {
    HandLine line;
    CPumpOperation::SInput in = line.Input(1);
    in.m_solve = [](double, CPumpOperation::SLineAtFlow& out) {
        out.m_nStatus = -1002;
        out.m_strMessage = "segment 2: Diameter was zero";
    };
    const CPumpOperation::SResult r = CPumpOperation::Solve(Pump(), in);
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kLineFailed);
    EXPECT_NE(r.m_strMessage.find("segment 2"), std::string::npos);
}

TEST(PumpOperation, NpshWarnings) {
    // Hot water (80 degC, 47.41 kPa vapour pressure) on the same suction
    // lift: NPSHa = (71758.0 - 47414) / 9789.0 = 2.487 m against 2.5 m.
    HandLine line;
    line.dischargeLoss = (36.25 - 18.0) * kRho * kG / 1e-4 - line.suctionLoss;
    CPumpOperation::SInput in = line.Input(1);
    in.m_dVapourPressure = 47414.0;
    CPumpOperation::SResult r = CPumpOperation::Solve(Pump(), in);
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kCavitates);
    EXPECT_LT(r.m_dNpshMargin, 0.0);
    // 40 kPa: NPSHa 3.24 m, margin 0.74 m, under the 1 m limit.
    in.m_dVapourPressure = 40000.0;
    r = CPumpOperation::Solve(Pump(), in);
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kLowMargin);
    // By hand: suction 101325 - 9789.0 x 3 - 200 = 71758.0 Pa;
    // (71758.0 - 40000) / 9789.0 - 2.5 = 3.2443 - 2.5 = 0.7443 m.
    EXPECT_NEAR(r.m_dNpshMargin, 0.7443, 1e-3);
    EXPECT_DOUBLE_EQ(r.m_dMarginLimit, 1.0);
    // No vapour pressure, no NPSH curve, no efficiency curve.
    in.m_dVapourPressure = NAN;
    r = CPumpOperation::Solve(Pump(false, false), in);
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kNoNpsh);
    EXPECT_EQ(r.m_anWarnings,
              (std::vector<int>{CPumpOperation::kNoNpsh, CPumpOperation::kNoEfficiency}));
    EXPECT_TRUE(std::isnan(r.m_dPower));
    EXPECT_TRUE(std::isnan(r.m_dNpshAvailable));
    in.m_dVapourPressure = 2339.2;
    EXPECT_EQ(CPumpOperation::Solve(Pump(true, false), in).m_nStatus,
              CPumpOperation::kNoNpshRequired);
}

TEST(PumpOperation, SystemCurveStartsAtTheStaticHead) {
    HandLine line;
    line.dest = 201325.0; // 1 bar more at the destination: 10.215 m more
    const std::vector<double> h = CPumpOperation::SystemCurve(line.Input(1), {0.0, 0.01, 0.02});
    const double stat = 18.0 + 100000.0 / (kRho * kG);
    EXPECT_NEAR(h[0], stat, 1e-9);
    EXPECT_NEAR(h[1], stat + (2.0e6 + 1.6e9) * 1e-4 / (kRho * kG), 1e-9);
    EXPECT_NEAR(h[2], stat + (2.0e6 + 1.6e9) * 4e-4 / (kRho * kG), 1e-9);
}

TEST(PumpReport, ShowsTheOperatingPointAndEscapesTheTag) {
    HandLine line;
    line.dischargeLoss = (36.25 - 18.0) * kRho * kG / 1e-4 - line.suctionLoss;
    const CPumpOperation::SInput in = line.Input(1);
    const CPumpOperation::SResult r = CPumpOperation::Solve(Pump(), in);
    CPumpReport::SInput page;
    page.m_strTitle = "P-101 <suction & discharge>";
    page.m_nBoundary = 1;
    page.m_adSystemFlow = {0.0, 0.01, 0.02};
    page.m_adSystemHead = CPumpOperation::SystemCurve(in, page.m_adSystemFlow);
    const std::string html = CPumpReport::Html(Pump(), r, page);
    EXPECT_NE(html.find("P-101 &lt;suction &amp; discharge&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<suction"), std::string::npos);
    EXPECT_NE(html.find("<td>10 L/s (36 m3/h)</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>36.25 m</td>"), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("1 (pump)"), std::string::npos);
    // A pump that is too weak: the status, no operating point table.
    line.dischargeRise = 40.0;
    const std::string weak =
        CPumpReport::Html(Pump(), CPumpOperation::Solve(Pump(), line.Input(1)), page);
    EXPECT_NE(weak.find("too weak"), std::string::npos);
    EXPECT_EQ(weak.find("Operating point</h2>"), std::string::npos);
}

TEST(PumpOperation, ZeroEfficiencyAtTheOperatingPointIsWarned) {
    // An efficiency curve that stays at zero up to 10 L/s, and a line that
    // crosses the head curve near 5 L/s: 18 m of static head and losses of
    // 8.4e5 Q^2 m need 39 m at 5 L/s, where the pump gives about 39.1 m. The
    // power cannot be stated, and the status must not say all is well.
    CPumpCurve pump;
    ASSERT_EQ(
        pump.SetPoints({{0.0, 40.0, 0.0, 1.0}, {0.01, 36.25, 0.0, 2.5}, {0.02, 25.0, 0.75, 6.0}},
                       true, true, 2900),
        "");
    HandLine line;
    line.dischargeLoss = 8.4e5 * kRho * kG - line.suctionLoss;
    const CPumpOperation::SResult r = CPumpOperation::Solve(pump, line.Input(1));
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    EXPECT_GT(r.m_dFlow, 0.001);
    EXPECT_LT(r.m_dFlow, 0.009);
    EXPECT_EQ(r.m_dEfficiency, 0.0);
    EXPECT_TRUE(std::isnan(r.m_dPower));
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kZeroEfficiency);
    EXPECT_EQ(r.m_anWarnings, std::vector<int>{CPumpOperation::kZeroEfficiency});
    EXPECT_NE(r.m_strMessage.find("Efficiency zero at the operating point"), std::string::npos)
        << r.m_strMessage;
}
