// The pump on a real line (segments solved by the line solver) and the
// sizing of a line's segments.
#include "line/LinePump.h"
#include "../batch/BatchFixture.h"
#include "flowcheck/IapwsSaturation.h"
#include "line/LineSizer.h"
#include "line/LineSolver.h"

#include "WaterFrictionHead.h"

#include <cmath>

namespace {

constexpr double kG = 9.80665;

CLineSegment Segment(double diameter, double length, double elevation, const char* label) {
    CLineSegment s;
    s.m_strLabel = label;
    s.m_Conduit.m_nConduit = CFlowCase::RoundPipe;
    s.m_Conduit.m_dDiameter = diameter;
    s.m_Conduit.m_dRoughness = 0.045e-3;
    s.m_Conduit.m_dLength = length;
    s.m_dElevation = elevation;
    return s;
}

// Open tank to open tank, 18 m of static lift: a flooded suction (the
// source's surface 2 m above the pump, 6 m of 4 in pipe falling 2 m) and
// 150 m of 3 in pipe rising 20 m. Water 998.2 kg/m3, 1.0016 mPa s.
CLine Line18m() {
    CLine line;
    line.m_strTag = "P-101";
    line.m_dDensity = 998.2;
    line.m_dViscosity = 1.0016e-3;
    line.m_dPressure = 101325.0;
    line.m_nGiven = CLine::GivenOutletPressure;
    line.m_dGiven = 101325.0;
    line.m_dVapourPressure = 2339.2; // water at 20 degC
    line.m_aSegments = {Segment(0.10226, 6.0, -2.0, "suction"),
                        Segment(0.07792, 150.0, 20.0, "discharge")};
    return line;
}

// A centrifugal pump's published-style curve at 2900 rpm.
CPumpCurve Pump() {
    CPumpCurve c;
    EXPECT_EQ(c.SetPoints({{0.000, 42.0, 0.00, 1.2},
                           {0.004, 41.0, 0.45, 1.4},
                           {0.008, 38.5, 0.64, 1.9},
                           {0.012, 34.0, 0.72, 2.8},
                           {0.016, 27.5, 0.70, 4.2},
                           {0.020, 19.0, 0.62, 6.3}},
                          true, true, 2900.0),
              "");
    return c;
}

using LinePump = BatchFixture;

} // namespace

TEST_F(LinePump, OperatingPointOnALineWithEighteenMetresOfStaticHead) {
    const CLine line = Line18m();
    CLineSolver solver(this->solver);
    const CPumpOperation::SResult r = CLinePump::Solve(solver, line, Pump(), 1);
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    EXPECT_NEAR(r.m_dStaticHead, 18.0, 1e-9);
    // Checked by solving the line at that flow: the line needs the pump's
    // head, (p_dest - p_out) / (rho g) with p_out the outlet pressure
    // without the pump.
    SLineResult at;
    solver.SolveVolumeFlow(line, r.m_dFlow, at);
    ASSERT_TRUE(at.Solved()) << at.strMessage;
    const double needed = (101325.0 - at.dOutletPressure) / (998.2 * kG);
    EXPECT_NEAR(needed, r.m_dHead, 1e-6);
    // And by hand: 18 m plus the two pipes' Colebrook friction heads.
    const double hand = 18.0 + WaterFrictionHead(r.m_dFlow, 0.10226, 6.0) +
                        WaterFrictionHead(r.m_dFlow, 0.07792, 150.0);
    EXPECT_NEAR(hand, r.m_dHead, 0.01 * (r.m_dHead - 18.0));
    // Between the 12 and 16 L/s points (34 and 27.5 m).
    EXPECT_GT(r.m_dFlow, 0.012);
    EXPECT_LT(r.m_dFlow, 0.016);
    // Shaft power = rho g Q H / efficiency.
    EXPECT_NEAR(r.m_dPower, 998.2 * kG * r.m_dFlow * r.m_dHead / r.m_dEfficiency, 1e-6);
    // The pressures along the line: the suction as the line has it, the
    // outlet at the destination's pressure.
    ASSERT_EQ(r.m_adPressure.size(), 3u);
    EXPECT_NEAR(r.m_adPressure[0], 101325.0, 1e-9);
    EXPECT_NEAR(r.m_dSuctionPressure, at.adBoundaryPressure[1], 1e-9);
    EXPECT_NEAR(r.m_adPressure[2], 101325.0, 1e-3);
    // NPSH: (p_suction - 2339.2) / (rho g), well above NPSHr: no warning.
    EXPECT_NEAR(r.m_dNpshAvailable, (at.adBoundaryPressure[1] - 2339.2) / (998.2 * kG), 1e-9);
    EXPECT_GT(r.m_dNpshMargin, 1.0);
    EXPECT_EQ(r.m_nStatus, 0) << r.m_strMessage;
}

TEST_F(LinePump, NoIntersectionOnARealLine) {
    CLine line = Line18m();
    line.m_aSegments[1].m_dElevation = 45.0; // 43 m static: above the 42 m shut-off
    CLineSolver solver(this->solver);
    CPumpOperation::SResult r = CLinePump::Solve(solver, line, Pump(), 1);
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kTooWeak);
    EXPECT_TRUE(std::isnan(r.m_dFlow));
    line = Line18m();
    line.m_aSegments[1].m_dElevation = 2.0; // 0 m static, a short wide line
    line.m_aSegments[1].m_Conduit.m_dLength = 10.0;
    r = CLinePump::Solve(solver, line, Pump(), 1);
    EXPECT_EQ(r.m_nStatus, CPumpOperation::kRunsOffCurve);
    // A line given by its flow names no destination pressure.
    line = Line18m();
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 0.01;
    EXPECT_EQ(CLinePump::Solve(solver, line, Pump(), 1).m_nStatus, SLineResult::kInputError);
    EXPECT_EQ(CLinePump::Solve(solver, Line18m(), Pump(), 3).m_nStatus,
              CPumpOperation::kBadBoundary);
}

TEST_F(LinePump, NpshAvailableForASuctionLiftAndAFloodedSuction) {
    // Water from the database at 80 degC (its vapour pressure IAPWS-IF97),
    // the same 6 m suction pipe falling 2 m (flooded) or rising 2 m (lift).
    CLine flooded = Line18m();
    flooded.m_strFluid = "Water";
    flooded.m_dTemperature = 353.15;
    flooded.m_dVapourPressure = 0.0; // the line's own: water's saturation pressure
    CLine lift = flooded;
    lift.m_aSegments[0].m_dElevation = 2.0;
    CLineSolver solver(this->solver);
    int status = 0;
    std::string message;
    const double q = 0.012;
    const double a = CLinePump::NpshAvailable(solver, flooded, 1, q, 0.0, status, message);
    ASSERT_EQ(status, 0) << message;
    const double b = CLinePump::NpshAvailable(solver, lift, 1, q, 0.0, status, message);
    ASSERT_EQ(status, 0) << message;
    // The level's sign: +2 m and -2 m around the same losses, 4 m apart.
    EXPECT_NEAR(a - b, 4.0, 1e-9);
    // By hand: (101325 - 47414) / (rho g) + 2 - h_suction, with rho the
    // database's water at 80 degC and h_suction the 6 m of 4 in pipe.
    SLineResult r;
    solver.SolveVolumeFlow(flooded, q, r);
    const double rhoG = r.dDensity * kG;
    // The database's water at 80 degC, within 0.5 % of IAPWS-95 (971.77 kg/m3).
    EXPECT_NEAR(r.dDensity, 971.77, 0.005 * 971.77);
    const double loss = r.aSegments[0].dFrictionLoss / rhoG;
    EXPECT_NEAR(a, (101325.0 - 47414.47) / rhoG + 2.0 - loss, 5.0 / rhoG);
    EXPECT_NEAR(b, (101325.0 - 47414.47) / rhoG - 2.0 - loss, 5.0 / rhoG);
    // The vapour pressure the line takes: within 1 % of IAPWS-95's 47.414 kPa.
    EXPECT_NEAR(CLineSolver::VapourPressure(flooded, r), 47414.47, 0.01 * 47414.47);
    // A user's fluid without a vapour pressure: not known.
    CLine unknown = Line18m();
    unknown.m_dVapourPressure = 0.0;
    EXPECT_TRUE(std::isnan(CLinePump::NpshAvailable(solver, unknown, 1, q, 0.0, status, message)));
    EXPECT_EQ(status, CPumpOperation::kVapourPressureUnknown);
    // The operating point on the hot suction lift warns of the margin.
    const CPumpOperation::SResult hot = CLinePump::Solve(solver, lift, Pump(), 1);
    ASSERT_TRUE(hot.Solved()) << hot.m_strMessage;
    EXPECT_NEAR(hot.m_dVapourPressure, 47414.47, 0.01 * 47414.47);
    EXPECT_LT(hot.m_dNpshMargin, 1.0);
    EXPECT_TRUE(hot.m_nStatus == CPumpOperation::kLowMargin ||
                hot.m_nStatus == CPumpOperation::kCavitates)
        << hot.m_nStatus;
}

TEST_F(LinePump, SizesEverySegment) {
    // 10 L/s of water on both segments: the hand table of the sizing test
    // picks 3-1/2 in Sch 40 for the 0.045 mm wall. On a rough wall (1 mm)
    // by hand (Colebrook, python3-fluids 1.0): 3-1/2 in f_D 0.03967, 54.0
    // kPa per 100 m, over the 45; 4 in f_D 0.03811, 27.6 kPa: 4 in.
    CLine line = Line18m();
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 0.010;
    line.m_aSegments[1].m_Conduit.m_dRoughness = 1.0e-3;
    const CLineSizer::SResult r = CLineSizer::Size(this->solver, line, "Sch 40", {});
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    ASSERT_EQ(r.m_aSegments.size(), 2u);
    EXPECT_EQ(r.m_aSegments[0].Chosen()->m_strPipe, "3-1/2 in Sch 40");
    EXPECT_EQ(r.m_aSegments[1].Chosen()->m_strPipe, "4 in Sch 40");
    // A line given by its pressures has no flow to size for.
    EXPECT_EQ(CLineSizer::Size(this->solver, Line18m(), "Sch 40", {}).m_nStatus,
              CPipeSizer::kNoFlow);
}
