// Lines solved against hand calculations written out here, against the
// calculator's own one-conduit results, and against published values.
#include "line/LineSolver.h"
#include "LineFixture.h"
#include "batch/CaseSolver.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "flowcheck/IapwsSaturation.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using LineSolver = LineFixture;

constexpr double kPi = 3.14159265358979323846;
constexpr double g0 = 9.80665;

// Colebrook's equation in the Fanning form with his constants 2.28 and 4.67
// (Colebrook 1939; Knudsen and Katz, "Fluid Dynamics and Heat Transfer"):
// 1/sqrt(f) = 2.28 - 4 log10(e/D + 4.67 / (Re sqrt(f))), iterated to the
// last digit.
double ColebrookFanning(double Re, double D, double e) {
    double f = 0.005;
    for (int i = 0; i < 200; ++i) {
        const double c = 2.28 - 4.0 * std::log10(e / D + 4.67 / (Re * std::sqrt(f)));
        f = 1.0 / (c * c);
    }
    return f;
}

// Crane's fully turbulent Darcy factor: 1/sqrt(f_T) = -2 log10(e / 3.7 D).
double CraneFt(double D, double e) {
    const double x = -2.0 * std::log10(e / (3.7 * D));
    return 1.0 / (x * x);
}

TEST_F(LineSolver, ThreeSegmentWaterLineMatchesTheHandCalculation) {
    // 12 L/s of water (998.2 kg/m3, 1.002 mPa s: 20 degC) through 40 m of
    // 4 in Sch 40 with two long-radius elbows, a sudden reducer into 180 m
    // of 3 in Sch 40 rising 18 m with a heat exchanger of 35 kPa at 12 L/s,
    // then 10 m of 3 in falling 3 m to an exit with a 5 kPa constant loss.
    const double rho = 998.2, mu = 1.002e-3, Q = 0.012, e = 4.6e-5;
    const double D1 = 0.1023, D2 = 0.0779;
    CLine line = UserLine(rho, mu, 6e5);
    line.m_aSegments.push_back(Pipe(D1, e, 40, 0, "2 elbow-90-lr"));
    line.m_aSegments.push_back(Pipe(D2, e, 180, 18, "1 contraction"));
    line.m_aSegments[1].m_aFixedLosses.emplace_back(35000, 0.012, "HX");
    line.m_aSegments.push_back(Pipe(D2, e, 10, -3, "1 exit"));
    line.m_aSegments[2].m_aFixedLosses.emplace_back(5000, 0);

    // By hand.
    struct SHand {
        double D, L, dz, v = 0, Re = 0, f = 0, friction = 0, fittings = 0, fixed = 0, stat = 0;
    } h[3] = {{D1, 40, 0}, {D2, 180, 18}, {D2, 10, -3}};
    for (SHand& s : h) {
        s.v = Q / (kPi * s.D * s.D / 4);
        s.Re = rho * s.v * s.D / mu;
        s.f = ColebrookFanning(s.Re, s.D, e);
        s.friction = 4 * s.f * s.L / s.D * rho * s.v * s.v / 2;
        s.stat = rho * g0 * s.dz;
    }
    const double beta2 = (D2 / D1) * (D2 / D1);
    h[0].fittings = 2 * 14 * CraneFt(D1, e) * rho * h[0].v * h[0].v / 2;
    h[1].fittings = 0.5 * (1 - beta2) * rho * h[1].v * h[1].v / 2; // smaller pipe's velocity
    h[2].fittings = 1.0 * rho * h[2].v * h[2].v / 2;
    h[0].fixed = 0;
    h[1].fixed = 35000;
    h[2].fixed = 5000;

    CLineSolver solver(this->solver);
    const SLineResult r = solver.Solve([&] {
        CLine l = line;
        l.m_nGiven = CLine::GivenVolumeFlow;
        l.m_dGiven = Q;
        return l;
    }());
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    ASSERT_EQ(r.aSegments.size(), 3u);
    ASSERT_EQ(r.adBoundaryPressure.size(), 4u);
    double p = 6e5;
    for (int i = 0; i < 3; ++i) {
        const SSegmentResult& s = r.aSegments[static_cast<std::size_t>(i)];
        // The calculator's pi/4 is 0.7853981635: 1.3e-10 from the true one.
        EXPECT_NEAR(s.dVelocity, h[i].v, 1e-9 * h[i].v) << i;
        EXPECT_NEAR(s.dReynolds, h[i].Re, 1e-9 * h[i].Re) << i;
        EXPECT_EQ(s.strRegime, "Turbulent");
        // The calculator rounds Colebrook's 4/ln(10) to 1.737 and stops at
        // 1e-7: a few parts in 10^4 at most.
        EXPECT_NEAR(s.dFanning, h[i].f, 1e-3 * h[i].f) << i;
        EXPECT_NEAR(s.dFrictionLoss, h[i].friction, 1e-3 * h[i].friction) << i;
        EXPECT_NEAR(s.dFittingsLoss, h[i].fittings, 1e-9 * h[i].fittings) << i;
        EXPECT_DOUBLE_EQ(s.dFixedLoss, h[i].fixed) << i;
        EXPECT_NEAR(s.dStaticHead, h[i].stat, 1e-9 * std::fabs(h[i].stat) + 1e-12) << i;
        p -= h[i].friction + h[i].fittings + h[i].fixed + h[i].stat;
        EXPECT_NEAR(r.adBoundaryPressure[static_cast<std::size_t>(i) + 1], p, 150.0) << i;
    }
    EXPECT_NEAR(r.dStaticHead, rho * g0 * 15.0, 1e-9);
    EXPECT_NEAR(r.dOutletPressure, p, 1e-3 * (6e5 - p));
    EXPECT_DOUBLE_EQ(r.dPressureDrop, 6e5 - r.dOutletPressure);
    EXPECT_EQ(r.nStatus, 0) << r.strMessage;
}

TEST_F(LineSolver, LaminarLineIsExactAgainstTheHandCalculation) {
    // Oil, 880 kg/m3 and 0.2 Pa s, 1 L/s: Re about 110 and 150, where the
    // Fanning factor is 16/Re exactly and the 3-K laminar term counts.
    const double rho = 880, mu = 0.2, Q = 1e-3, e = 4.6e-5;
    CLine line = UserLine(rho, mu, 3e5);
    line.m_aSegments.push_back(Pipe(0.05, e, 100, 2, "3 elbow-90-3k"));
    line.m_aSegments.push_back(Pipe(0.0381, e, 30, -1, "1 globe-3k"));
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = Q;
    CLineSolver solver(this->solver);
    const SLineResult r = solver.Solve(line);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    const double D[2] = {0.05, 0.0381}, L[2] = {100, 30}, dz[2] = {2, -1};
    // Darby's 3-K constants (K1, Kinf, Kd): 90 deg threaded elbow 800, 0.14, 4;
    // globe valve 1500, 1.7, 3.6.
    const double K1[2] = {800, 1500}, Ki[2] = {0.14, 1.7}, Kd[2] = {4, 3.6}, n[2] = {3, 1};
    double total = 0;
    for (int i = 0; i < 2; ++i) {
        const double v = Q / (kPi * D[i] * D[i] / 4), Re = rho * v * D[i] / mu;
        const double f = 16 / Re;
        const double K = n[i] * (K1[i] / Re + Ki[i] * (1 + Kd[i] / std::pow(D[i] / 0.0254, 0.3)));
        const double dp = (4 * f * L[i] / D[i] + K) * rho * v * v / 2 + rho * g0 * dz[i];
        const SSegmentResult& s = r.aSegments[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.strRegime, "Laminar");
        // Exact but for the calculator's pi/4, 0.7853981635 (1.3e-10 off).
        EXPECT_NEAR(s.dFanning, f, 1e-9 * f);
        EXPECT_NEAR(s.dFittingsK, K, 1e-9 * K);
        EXPECT_NEAR(s.dPressureDrop, dp, 1e-9 * std::fabs(dp));
        total += dp;
    }
    EXPECT_NEAR(r.dPressureDrop, total, 1e-9 * total);
}

TEST_F(LineSolver, TotalIsTheSumOfOneConduitCalculationsPlusStaticHead) {
    // The same three conduits solved one by one by the calculator, each
    // with its fittings as a lumped K.
    const double rho = 998.2, mu = 1.002e-3, Q = 0.009;
    struct SPart {
        double D, L, dz, K;
    } parts[3] = {{0.1023, 60, 4, 1.5}, {0.0779, 25, -7, 0.8}, {0.0525, 12, 1.5, 4.2}};
    CLine line = UserLine(rho, mu, 5e5);
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = Q;
    double sum = 0;
    for (const SPart& p : parts) {
        line.m_aSegments.push_back(
            Pipe(p.D, 4.6e-5, p.L, p.dz, "1 k=" + CQuantityText::FormatNumber(p.K)));
        CFlowCase c;
        c.m_nConduit = CFlowCase::RoundPipe;
        c.m_dDiameter = p.D;
        c.m_dRoughness = 4.6e-5;
        c.m_dLength = p.L;
        c.m_dKFactor = p.K;
        c.m_dDensity = rho;
        c.m_dViscosity = mu;
        c.SetGiven(CFlowCase::GivenVolumeFlow, Q);
        const CCaseResult one = solver.Solve(c);
        ASSERT_TRUE(one.Solved()) << one.m_strMessage;
        sum += one.m_dPressureDrop + rho * g0 * p.dz;
    }
    CLineSolver lineSolver(solver);
    const SLineResult r = lineSolver.Solve(line);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    EXPECT_NEAR(r.dPressureDrop, sum, 1e-12 * sum);
}

TEST_F(LineSolver, CraneElbowUsesThePublishedFullyTurbulentFactor) {
    // Crane TP-410 tabulates f_T = 0.019 for 2 in and 0.013 for 12 in
    // commercial steel (Sch 40: 52.5 mm and 303.2 mm inside, e = 0.046 mm);
    // a standard 90 deg elbow is K = 30 f_T: 0.57 and 0.39.
    struct SSize {
        double D, ft, K;
    } sizes[] = {{0.0525, 0.019, 0.57}, {0.3032, 0.013, 0.39}};
    for (const SSize& s : sizes) {
        EXPECT_NEAR(CFitting::FullyTurbulentDarcy(s.D, 4.6e-5), s.ft, 0.0005) << s.D;
        CLine line = UserLine(998.2, 1.002e-3, 5e5);
        line.m_aSegments.push_back(Pipe(s.D, 4.6e-5, 10, 0, "1 elbow-90"));
        line.m_nGiven = CLine::GivenVolumeFlow;
        line.m_dGiven = 2.0 * kPi * s.D * s.D / 4; // 2 m/s
        CLineSolver solver(this->solver);
        const SLineResult r = solver.Solve(line);
        ASSERT_TRUE(r.Solved()) << r.strMessage;
        EXPECT_NEAR(r.aSegments[0].dFittingsK, s.K, 0.015) << s.D;
        EXPECT_NEAR(r.aSegments[0].dTurbulentDarcy, s.ft, 0.0005) << s.D;
    }
}

TEST_F(LineSolver, ThreeKElbowInLaminarAndTurbulentFlow) {
    // Darby's 90 deg threaded elbow (800, 0.14, 4) in a 2 in pipe (D =
    // 0.0525 m, 2.0669 in): K = 800/Re + 0.14 (1 + 4/2.0669^0.3).
    const double D = 0.0525, v = 1.0, rho = 1000;
    const double Kinf = 0.14 * (1 + 4 / std::pow(D / 0.0254, 0.3));
    for (const double Re : {100.0, 1e6}) {
        CLine line = UserLine(rho, rho * v * D / Re, 5e5);
        line.m_aSegments.push_back(Pipe(D, 4.6e-5, 1, 0, "1 elbow-90-3k"));
        line.m_nGiven = CLine::GivenVolumeFlow;
        line.m_dGiven = v * kPi * D * D / 4;
        CLineSolver solver(this->solver);
        const SLineResult r = solver.Solve(line);
        ASSERT_TRUE(r.Solved()) << r.strMessage;
        EXPECT_NEAR(r.aSegments[0].dReynolds, Re, 1e-9 * Re);
        EXPECT_NEAR(r.aSegments[0].dFittingsK, 800 / Re + Kinf, 1e-9 * (800 / Re + Kinf)) << Re;
    }
    // The hand numbers: 8.590 at Re 100 and 0.5912 at 1e6.
    EXPECT_NEAR(800 / 100.0 + Kinf, 8.5904, 5e-4);
    EXPECT_NEAR(800 / 1e6 + Kinf, 0.5912, 5e-4);
}

TEST_F(LineSolver, ValveByFlowCoefficientAndAreaChanges) {
    // Kv 50 (m3/h at 1 bar) in a 2 in pipe: dP = (Q/Kv)^2 bar x rho/1000.
    const double D = 0.0525, A = kPi * D * D / 4, Q = 0.004;
    CLine line = UserLine(1000, 1e-3, 5e5);
    line.m_aSegments.push_back(Pipe(D, 4.6e-5, 1, 0, "1 kv=50"));
    line.m_aSegments.push_back(Pipe(D, 4.6e-5, 1, 0, "1 cv=57.8"));
    line.m_aSegments.push_back(Pipe(2 * D, 4.6e-5, 1, 0, "1 expansion"));
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = Q;
    CLineSolver solver(this->solver);
    const SLineResult r = solver.Solve(line);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    const double qh = Q * 3600;
    EXPECT_NEAR(r.aSegments[0].dFittingsLoss, (qh / 50) * (qh / 50) * 1e5, 1e-9 * 1e5);
    // Cv 57.8 is Kv 50.0 (Kv = 0.865 Cv): the same loss to 0.1 %.
    EXPECT_NEAR(r.aSegments[1].dFittingsLoss, r.aSegments[0].dFittingsLoss,
                1e-3 * r.aSegments[0].dFittingsLoss);
    // Sudden expansion 1:2 in diameter: K = (1 - 1/4)^2 on the small velocity.
    const double v = Q / A;
    EXPECT_NEAR(r.aSegments[2].dFittingsLoss, 0.5625 * 1000 * v * v / 2, 1e-9 * 960);
}

TEST_F(LineSolver, GivenPressuresGiveTheFlowThatReproducesThem) {
    CLine line = UserLine(998.2, 1.002e-3, 6e5);
    line.m_aSegments.push_back(Pipe(0.1023, 4.6e-5, 40, 0, "2 elbow-90-lr; 1 gate"));
    line.m_aSegments.push_back(Pipe(0.0779, 4.6e-5, 180, 18, "1 contraction; 9 elbow-90; 1 globe"));
    line.m_aSegments[1].m_aFixedLosses.emplace_back(35000, 0.012);
    line.m_aSegments[1].m_aFixedLosses.emplace_back(8000, 0);
    CLineSolver solver(this->solver);
    for (const double pOut : {1.2e5, 2.5e5, 4.0e5}) {
        SLineResult byP;
        solver.SolvePressures(line, 6e5, pOut, byP);
        ASSERT_TRUE(byP.Solved()) << byP.strMessage;
        EXPECT_LT(byP.nSolves, 30) << pOut;
        SLineResult byQ;
        solver.SolveVolumeFlow(line, byP.dVolumeFlow, byQ);
        ASSERT_TRUE(byQ.Solved());
        const double available = 6e5 - pOut - byQ.dStaticHead - 8000;
        EXPECT_NEAR(byQ.dOutletPressure, pOut,
                    CLineSolver::kPressureTolerance * available + CLineSolver::kPressureFloor)
            << pOut;
    }
    // A difference below the static head and constant losses: no flow.
    SLineResult none;
    solver.SolvePressures(line, 6e5, 6e5 - 998.2 * g0 * 18 + 1000, none);
    EXPECT_EQ(none.nStatus, CLineSolver::kNoFlowReachesOutlet);
    EXPECT_FALSE(none.Solved());
}

TEST_F(LineSolver, PressureBelowVapourPressureWarnsAtItsBoundary) {
    // 1000 kg/m3 with a vapour pressure of 20 kPa, 150 kPa at the inlet:
    // up 12 m (about 32 kPa left), 1 m (22.5 kPa), 0.5 m (17.6 kPa: below),
    // then down 10 m (about 116 kPa). Only boundary 3 is below.
    CLine line = UserLine(1000, 1e-3, 1.5e5);
    line.m_dVapourPressure = 20000;
    for (const double dz : {12.0, 1.0, 0.5, -10.0})
        line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 5, dz));
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 1e-4;
    CLineSolver solver(this->solver);
    const SLineResult r = solver.Solve(line);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    ASSERT_EQ(r.aWarnings.size(), 1u);
    EXPECT_EQ(r.aWarnings[0].nCode, CLineSolver::kBelowVapourPressure);
    EXPECT_EQ(r.aWarnings[0].nWhere, 3);
    EXPECT_EQ(r.nStatus, CLineSolver::kBelowVapourPressure);
    EXPECT_NE(r.aWarnings[0].strText.find("between segment 3 and segment 4"), std::string::npos)
        << r.aWarnings[0].strText;

    // Water from the database at 20 degC: its IAPWS-IF97 saturation
    // pressure, 2.339 kPa, is the limit.
    line.m_dVapourPressure = 0;
    line.m_strFluid = "Water";
    line.m_dTemperature = 293.15;
    line.m_dPressure = 1.25e5;
    line.m_aSegments[0].m_dElevation = 12.6; // about 1.7 kPa left at boundary 1
    const SLineResult w = solver.Solve(line);
    ASSERT_TRUE(w.Solved()) << w.strMessage;
    EXPECT_NEAR(w.dVapourPressure, 2339.2, 0.5);
    ASSERT_FALSE(w.aWarnings.empty());
    EXPECT_EQ(w.aWarnings[0].nCode, CLineSolver::kBelowVapourPressure);
}

TEST(WaterSaturation, MatchesTheIf97VerificationValues) {
    // IAPWS-IF97, Table 35: saturation pressures at 300, 500 and 600 K.
    EXPECT_NEAR(CIapwsSaturation::Pressure(300), 0.353658941e-2 * 1e6, 1e-5);
    EXPECT_NEAR(CIapwsSaturation::Pressure(500), 0.263889776e1 * 1e6, 1e-2);
    EXPECT_NEAR(CIapwsSaturation::Pressure(600), 0.123443146e2 * 1e6, 1e-1);
    EXPECT_EQ(CIapwsSaturation::Pressure(200), 0.0);
    EXPECT_EQ(CIapwsSaturation::Pressure(700), 0.0);
}

TEST_F(LineSolver, OtherWarningsAlongTheLine) {
    // A velocity limit, a pressure that goes below zero, and a gas line
    // whose drop is a large part of its pressure.
    CLine line = UserLine(1000, 1e-3, 1.2e5);
    line.m_dVelocityLimit = 2.0;
    line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 5, 0));
    line.m_aSegments.push_back(Pipe(0.025, 4.6e-5, 5, 15));
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 2e-3; // 1.02 m/s, then 4.07 m/s
    CLineSolver solver(this->solver);
    SLineResult r = solver.Solve(line);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    bool velocity = false, negative = false;
    for (const SLineWarning& w : r.aWarnings) {
        velocity = velocity || (w.nCode == CLineSolver::kVelocityAboveLimit && w.nWhere == 1);
        negative = negative || (w.nCode == CLineSolver::kPressureNotPositive && w.nWhere == 2);
    }
    EXPECT_TRUE(velocity);
    EXPECT_TRUE(negative);

    CLine gas = UserLine(1.2, 1.8e-5, 1.5e5);
    gas.m_aSegments.push_back(Pipe(0.025, 4.6e-5, 50, 0));
    gas.m_nGiven = CLine::GivenVolumeFlow;
    gas.m_dGiven = 0.02; // 41 m/s of air-like gas: a quarter of the pressure lost, not choked
    r = solver.Solve(gas);
    ASSERT_TRUE(r.Solved()) << r.strMessage;
    bool compressible = false;
    for (const SLineWarning& w : r.aWarnings)
        compressible = compressible || w.nCode == CLineSolver::kSegmentCompressible ||
                       w.nCode == CLineSolver::kSegmentMeanDensity;
    EXPECT_TRUE(compressible) << r.dPressureDrop;
}

TEST_F(LineSolver, AFailingSegmentIsNamedAndGivesNoTotal) {
    CLine line = UserLine(1000, 1e-3, 3e5);
    line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 5, 0));
    line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 0, 0)); // no length
    line.m_aSegments[1].m_strLabel = "riser";
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 1e-3;
    CLineSolver solver(this->solver);
    SLineResult r = solver.Solve(line);
    EXPECT_FALSE(r.Solved());
    EXPECT_EQ(r.nStatus, CLineSolver::kSegmentFailed);
    EXPECT_EQ(r.nFailedSegment, 1);
    EXPECT_EQ(r.strMessage.find("segment 2 \"riser\": "), 0u) << r.strMessage;
    EXPECT_NE(r.strMessage.find("length is zero"), std::string::npos) << r.strMessage;
    EXPECT_EQ(r.dOutletPressure, 0.0);
    // A contraction on the first segment has nothing before it.
    line.m_aSegments[1].m_Conduit.m_dLength = 5;
    line.m_aSegments[0] = Pipe(0.05, 4.6e-5, 5, 0, "1 contraction");
    r = solver.Solve(line);
    EXPECT_EQ(r.nStatus, CLineSolver::kBadAreaChange);
    // An expansion into a pipe of the same size is refused, not counted as zero.
    line.m_aSegments[0] = Pipe(0.05, 4.6e-5, 5, 0);
    line.m_aSegments[1] = Pipe(0.05, 4.6e-5, 5, 0, "1 expansion");
    r = solver.Solve(line);
    EXPECT_EQ(r.nStatus, CLineSolver::kBadAreaChange);
    // A rise of 1e308 m: rho g dz = 1000 x 9.80665 x 1e308 Pa is past any
    // double, so the segment fails rather than the line ending at -inf Pa.
    line.m_aSegments[1] = Pipe(0.05, 4.6e-5, 5, 1e308);
    r = solver.Solve(line);
    EXPECT_EQ(r.nStatus, CLineSolver::kSegmentFailed);
    EXPECT_EQ(r.nFailedSegment, 1);
    EXPECT_NE(r.strMessage.find("(status -1021)"), std::string::npos) << r.strMessage;
    EXPECT_EQ(r.dOutletPressure, 0.0);
    EXPECT_TRUE(r.aWarnings.empty());
    EXPECT_EQ(solver.Solve(UserLine(1000, 1e-3, 1e5)).nStatus, CLineSolver::kBadGiven);
    // A refused inlet pressure stays the one given, not 0 Pa.
    for (const double pIn : {-5.0, -1e5}) {
        SLineResult bad;
        solver.SolvePressures(line, pIn, 1e5, bad);
        EXPECT_EQ(bad.nStatus, CLineSolver::kBadGiven);
        EXPECT_EQ(bad.dInletPressure, pIn);
    }
    SLineResult backwards;
    solver.SolveVolumeFlow(line, -1.0, backwards);
    EXPECT_EQ(backwards.nStatus, CLineSolver::kBadGiven);
    EXPECT_EQ(backwards.dInletPressure, line.m_dPressure);
    CLine empty = UserLine(1000, 1e-3, 1e5);
    empty.m_nGiven = CLine::GivenVolumeFlow;
    empty.m_dGiven = 1;
    EXPECT_EQ(solver.Solve(empty).nStatus, CLineSolver::kNoSegments);
}

TEST_F(LineSolver, TotalsPastAnyNumberGiveNoAnswer) {
    // Each segment loses 1e308 Pa in a fixed loss and gets it back from a
    // fall of 1e308 / (rho g) m: every boundary stays finite, but the two
    // fixed losses sum to 2e308 Pa and the two static heads to -2e308 Pa,
    // past the largest double (1.8e308).
    CLine line = UserLine(1000, 1e-3, 3e5);
    const double fall = -1e308 / (1000 * g0);
    for (int i = 0; i < 2; ++i) {
        line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 5, fall));
        line.m_aSegments.back().m_aFixedLosses.emplace_back(1e308, 0);
    }
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 1e-3;
    CLineSolver solver(this->solver);
    const SLineResult r = solver.Solve(line);
    EXPECT_FALSE(r.Solved()) << r.strMessage;
    EXPECT_EQ(r.nStatus, CPipeDoc::kResultOutOfRange);
    EXPECT_EQ(r.nFailedSegment, -1);
    EXPECT_NE(r.strMessage.find("(status -1021)"), std::string::npos) << r.strMessage;
    EXPECT_EQ(r.dFixedLoss, 0.0);
    EXPECT_EQ(r.dStaticHead, 0.0);
}

TEST_F(LineSolver, PressureDifferencesPastAnyDoubleAreRefused) {
    // 1.7e308 Pa in, -1.7e308 Pa out: each pressure is a double, their
    // difference is not. No flow can be said to meet it.
    CLine line = UserLine(1000, 1e-3, 1.7e308);
    line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 10, 0));
    CLineSolver solver(this->solver);
    SLineResult r;
    solver.SolvePressures(line, 1.7e308, -1.7e308, r);
    EXPECT_FALSE(r.Solved()) << "flow " << r.dVolumeFlow << " m3/s, outlet " << r.dOutletPressure
                             << " Pa";
    EXPECT_EQ(r.nStatus, CLineSolver::kBadGiven);
    EXPECT_EQ(r.dInletPressure, 1.7e308);
    // 3e5 Pa in, -1.7e308 Pa out is a difference a double holds, but the
    // fall of 1e308 / (rho g) m gives back another 1e308 Pa: what friction
    // would have to use up, 2.7e308 Pa, is not.
    line = UserLine(1000, 1e-3, 3e5);
    line.m_aSegments.push_back(Pipe(0.05, 4.6e-5, 5, -1e308 / (1000 * g0)));
    solver.SolvePressures(line, 3e5, -1.7e308, r);
    EXPECT_FALSE(r.Solved()) << "flow " << r.dVolumeFlow << " m3/s, outlet " << r.dOutletPressure
                             << " Pa";
    EXPECT_EQ(r.nStatus, CPipeDoc::kResultOutOfRange);
    EXPECT_NE(r.strMessage.find("(status -1021)"), std::string::npos) << r.strMessage;
}

} // namespace
