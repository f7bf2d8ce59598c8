// The system curve's points: solved by the document's own calculation,
// measured against Hagen-Poiseuille and Darcy-Weisbach with Colebrook-White,
// over ranges and edge cases, without touching the document they come from.
#include "plots/SystemCurve.h"
#include "PlotsFixture.h"
#include "calc/StatusText.h"
#include "framework/DocObserver.h"
#include "plots/ScratchDoc.h"

#include <cstring>
#include <limits>

using namespace plots_test;

namespace {

// Added to a document with AddView, this observer counts the updates it is sent, so a count still
// at zero shows that work done in between notified nobody.
class CCountingView : public CDocObserver {
  public:
    void OnDocUpdate(CDocObserver*) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

} // namespace

using SystemCurve = PlotsFixture;

TEST_F(SystemCurve, LaminarPointsFollowHagenPoiseuille) {
    // 2 mm flow through a capillary of oil: Re stays well below 2000.
    doc->m_dDiameter = 0.004;
    doc->m_dRoughness = 1e-6;
    doc->m_dDensity = 870;
    doc->m_dViscosity = 0.05;
    CSystemCurve c;
    // The top flow of 2e-5 m3/s through a 4 mm bore gives a velocity of 1.59 m/s and Re = 870 *
    // 1.59 * 0.004 / 0.05, about 111, so the whole range is laminar and the closed formula applies
    // to each point.
    ASSERT_EQ(c.Compute(*doc, 1e-6, 2e-5, 11, false), "");
    ASSERT_EQ(c.m_aPoints.size(), 11u);
    for (const CCurvePoint& p : c.m_aPoints) {
        ASSERT_LT(p.dReynolds, 2000);
        // The 20 and 3 are not set in this test, so they have to agree with the values the fixture
        // gives the document.
        const double expected = LaminarPressureDrop(p.dVolumeFlow, 0.004, 20, 3, 870, 0.05);
        EXPECT_NEAR(p.dPressureDrop / expected, 1.0, 1e-9) << p.dVolumeFlow;
        // The curve stores the Fanning factor, a quarter of the Darcy one: 16/Re here where
        // Darcy-Weisbach would use 64/Re.
        EXPECT_NEAR(p.dFanning, 16 / p.dReynolds, 1e-15);
    }
}

TEST_F(SystemCurve, TurbulentPointsFollowDarcyWeisbachWithColebrook) {
    CSystemCurve c;
    // The lowest flow, 1 L/s in the 50 mm pipe, already has Re of about 25400 and the highest
    // about 507000, so no point comes near the transition, where Colebrook-White would not be a
    // fair reference.
    ASSERT_EQ(c.Compute(*doc, 0.001, 0.02, 20, true), "");
    ASSERT_EQ(c.m_aPoints.size(), 20u);
    for (const CCurvePoint& p : c.m_aPoints) {
        ASSERT_GE(p.dReynolds, 4000);
        const double expected =
            TurbulentPressureDrop(p.dVolumeFlow, 0.05, 4.5e-5, 20, 3, 998.2, 1.002e-3);
        // The program's Fanning form of Colebrook rounds its constants
        // (2.28, 4.67, 1.737): within a percent of the original.
        EXPECT_NEAR(p.dPressureDrop / expected, 1.0, 0.01) << p.dVolumeFlow;
        // The factor 4 turns the Fanning value into the Darcy value that ColebrookDarcy returns.
        // Its second argument is the relative roughness, 4.5e-5 / 0.05 = 0.0009.
        EXPECT_NEAR(p.dFanning * 4 / ColebrookDarcy(p.dReynolds, 4.5e-5 / 0.05), 1.0, 0.01);
    }
}

TEST_F(SystemCurve, EachPointIsWhatCalculateGivesAtItsFlow) {
    // A database fluid: each point also evaluates the fluid as Calculate does.
    if (!SelectShippedFluid("Propane", 1))
        GTEST_SKIP() << "the shipped fluids database is not built";
    doc->m_dTemperature = 320;
    doc->m_dPressure = 3e5;
    doc->m_dLength = 200;
    CSystemCurve c;
    ASSERT_EQ(c.Compute(*doc, 0.01, 0.2, 7, false), "");
    ASSERT_EQ(c.m_aPoints.size(), 7u);
    // The first, middle and last of seven even steps: 0.01, 0.105 and 0.2 m3/s. The curve is
    // already computed, so the calculations made here on the document cannot alter the points they
    // are compared with.
    for (std::size_t i : {0u, 3u, 6u}) {
        const CCurvePoint& p = c.m_aPoints[i];
        doc->m_nInputMode = CPipeDoc::InputVolumeFlow;
        doc->m_dVolumeFlow = p.dVolumeFlow;
        // The status is compared as well as the numbers, and the numbers below for exact equality:
        // a curve with a formula of its own, or with rounding in another order, would fail here
        // even if it were close.
        ASSERT_EQ(doc->Calculate(), p.nStatus);
        EXPECT_EQ(doc->m_dPressureDrop, p.dPressureDrop) << i;
        EXPECT_EQ(doc->m_dReynolds, p.dReynolds) << i;
        EXPECT_EQ(doc->m_dFriction, p.dFanning) << i;
        EXPECT_EQ(doc->m_dVelocity, p.dVelocity) << i;
    }
    // Propane vapour at 3 bar and 320 K: a few percent denser than the ideal
    // gas P M / (R T) (compressibility factor about 0.96).
    EXPECT_NEAR(doc->m_dDensity / (3e5 * 44.0956e-3 / (8.314462618 * 320)), 1.04, 0.03);
}

TEST_F(SystemCurve, LeavesTheDocumentItsViewsAndTheSettingsAlone) {
    doc->m_nInputMode = CPipeDoc::InputPressureDrop;
    doc->m_dPressureDrop = 5000;
    // Solving for the flow first fills the result fields and clears the stale flag, so that the
    // snapshot below holds real results which a careless computation could overwrite.
    ASSERT_EQ(doc->Calculate(), 0);
    CCountingView view;
    // The view is added after Calculate, so updates sent by that calculation are not counted
    // against the curve.
    doc->AddView(&view);
    const double before[] = {doc->m_dVolumeFlow, doc->m_dPressureDrop, doc->m_dVelocity,
                             doc->m_dReynolds,   doc->m_dFriction,     doc->m_dMassFlow};
    CSystemCurve c;
    ASSERT_EQ(c.Compute(*doc, 0.0005, 0.005, 50, false), "");
    const double after[] = {doc->m_dVolumeFlow, doc->m_dPressureDrop, doc->m_dVelocity,
                            doc->m_dReynolds,   doc->m_dFriction,     doc->m_dMassFlow};
    // The bytes are compared, not the values, so a change in the last bit of a result shows, and
    // so does a zero that changes its sign.
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(doc->m_nInputMode, CPipeDoc::InputPressureDrop);
    EXPECT_EQ(doc->m_bStale, 0);
    EXPECT_EQ(view.m_nUpdates, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("DRAVIK.INI")))
        << "a working copy wrote the settings file";
    // The view is a local object and the document outlives it, so it has to be taken off before
    // the function returns or the document would keep a dangling pointer.
    doc->RemoveView(&view);
    // The operating point is the document's own result.
    EXPECT_TRUE(c.m_bOperatingPoint);
    EXPECT_EQ(c.m_dOperatingFlow, doc->m_dVolumeFlow);
    EXPECT_EQ(c.m_dOperatingPressureDrop, 5000);
}

TEST_F(SystemCurve, RangesAreEvenInTheFlowOrInItsLogarithm) {
    CSystemCurve lin, log;
    ASSERT_EQ(lin.Compute(*doc, 0.001, 0.003, 5, false), "");
    ASSERT_EQ(log.Compute(*doc, 0.001, 0.1, 5, true), "");
    // The linear step is (0.003 - 0.001) / 4 = 0.0005. The logarithmic range spans a factor of 100
    // in four steps, so each flow is the fourth root of 100, about 3.162, times the one before.
    const double linear[] = {0.001, 0.0015, 0.002, 0.0025, 0.003};
    const double geometric[] = {0.001, 0.00316227766, 0.01, 0.0316227766, 0.1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(lin.m_aPoints[i].dVolumeFlow, linear[i], 1e-15);
        EXPECT_NEAR(log.m_aPoints[i].dVolumeFlow / geometric[i], 1.0, 1e-9);
    }
    // Equality is exact for the ends: adding up steps or taking a power could miss the end by a
    // rounding error, and the curve would then stop just short of the range asked for.
    EXPECT_EQ(lin.m_aPoints.back().dVolumeFlow, 0.003) << "the last flow is the end itself";
    EXPECT_EQ(log.m_aPoints.back().dVolumeFlow, 0.1);
    for (std::size_t i = 1; i < lin.m_aPoints.size(); ++i)
        EXPECT_GT(lin.m_aPoints[i].dPressureDrop, lin.m_aPoints[i - 1].dPressureDrop);
}

TEST_F(SystemCurve, DefaultRangeIsATenthToTwiceTheFlow) {
    // The start values of -1 are not a possible answer, so a call that returned true without
    // writing its outputs would be noticed.
    double from = -1, to = -1;
    ASSERT_TRUE(CSystemCurve::DefaultRange(*doc, from, to));
    EXPECT_DOUBLE_EQ(from, 0.0002);
    EXPECT_DOUBLE_EQ(to, 0.004);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The largest double is in the list because twice that flow overflows to infinity, although
    // the flow itself is finite. On the first pass the outputs still hold 0.0002 and 0.004, so
    // finding zeros shows that a refusal clears them.
    for (double q : {0.0, -0.002, nan, inf, std::numeric_limits<double>::max()}) {
        doc->m_dVolumeFlow = q;
        EXPECT_FALSE(CSystemCurve::DefaultRange(*doc, from, to)) << q;
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 0);
    }
    // A tenth of sixteen smallest steps is 1.6 steps, which rounds to 2 and stays above zero. A
    // tenth of one single step would round to zero and leave no range to start from.
    doc->m_dVolumeFlow = std::numeric_limits<double>::denorm_min() * 16;
    EXPECT_TRUE(CSystemCurve::DefaultRange(*doc, from, to));
    EXPECT_GT(from, 0);
}

TEST_F(SystemCurve, RefusesRangesItCannotDraw) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double from, to;
        int n;
        bool log, ok;
    } cases[] = {{0.001, 0.002, 2, false, true},
                 {0.001, 0.002, CSystemCurve::kMaxPoints, false, true},
                 {0.001, 0.002, 1, false, false},
                 {0.001, 0.002, CSystemCurve::kMaxPoints + 1, false, false},
                 {0.001, 0.002, -5, false, false},
                 // A system curve is drawn from zero flow; a logarithmic one cannot be.
                 {0, 0.002, 10, false, true},
                 {0, 0.002, 10, true, false},
                 {0.001, 0.002, 10, true, true},
                 {-0.001, 0.002, 10, false, false},
                 {-0.001, 0.002, 10, true, false},
                 {0.002, 0.002, 10, false, false},
                 {0.003, 0.002, 10, false, false},
                 {nan, 0.002, 10, false, false},
                 {0.001, nan, 10, false, false},
                 {0.001, inf, 10, false, false}};
    for (const auto& k : cases) {
        CSystemCurve c;
        const std::string message = c.Compute(*doc, k.from, k.to, k.n, k.log);
        EXPECT_EQ(message.empty(), k.ok) << k.from << ".." << k.to << " x" << k.n << " " << k.log;
        // CheckRange judges a range without solving anything, and its text has to be the one
        // Compute returns, so that a caller may use either and show the same message.
        EXPECT_EQ(CSystemCurve::CheckRange(k.from, k.to, k.n, k.log), message);
        EXPECT_EQ(c.m_aPoints.size(), k.ok ? static_cast<std::size_t>(k.n) : 0u);
    }
}

TEST_F(SystemCurve, StartsAtTheOriginWhenTheRangeStartsAtZero) {
    CSystemCurve c;
    ASSERT_EQ(c.Compute(*doc, 0, 0.004, 5, false), "");
    ASSERT_EQ(c.m_aPoints.size(), 5u);
    const CCurvePoint& origin = c.m_aPoints[0];
    EXPECT_EQ(origin.dVolumeFlow, 0);
    EXPECT_EQ(origin.dPressureDrop, 0);
    EXPECT_EQ(origin.dVelocity, 0);
    EXPECT_EQ(origin.dReynolds, 0);
    // The laminar factor 16/Re has no value at Re = 0, so NaN marks it as undefined while the
    // pressure drop, velocity and Reynolds number are true zeros. Code that reads the factor of a
    // first point must expect this.
    EXPECT_TRUE(std::isnan(origin.dFanning)) << "no friction factor without flow";
    EXPECT_EQ(origin.nStatus, 0);
    EXPECT_EQ(c.m_nFirstError, 0) << "zero flow is not a failed point";
    // The other points as Darcy-Weisbach with Colebrook gives them (1 to
    // 4 L/s of water in 50 mm: Re 25000 to 100000, turbulent).
    for (std::size_t i = 1; i < 5; ++i) {
        const double q = 0.001 * static_cast<double>(i);
        EXPECT_NEAR(c.m_aPoints[i].dVolumeFlow, q, 1e-15);
        EXPECT_NEAR(c.m_aPoints[i].dPressureDrop /
                        plots_test::TurbulentPressureDrop(q, 0.05, 4.5e-5, 20, 3, 998.2, 1.002e-3),
                    1.0, 0.01);
    }
    // The regime bounds come from a point with flow.
    EXPECT_NEAR(c.m_dLaminarFlow, 2000 * 1.002e-3 * plots_test::kPi * 0.05 / (4 * 998.2),
                1e-9 * c.m_dLaminarFlow);
}

TEST_F(SystemCurve, FlowsBeyondTheDoublesAreLeftOut) {
    CSystemCurve all, tiny, some;
    // V squared overflows: no point can be drawn.
    EXPECT_EQ(all.Compute(*doc, 1e200, 1e250, 3, false),
              "No flow of the range gives numbers that can be drawn.");
    EXPECT_TRUE(all.m_bOverflow);
    EXPECT_TRUE(all.m_aPoints.empty());
    // A laminar friction factor of 16/Re beyond any field: left out too.
    EXPECT_EQ(tiny.Compute(*doc, 1e-300, 1e-290, 10, false),
              "No flow of the range gives numbers that can be drawn.");
    // At 1e-290 m3/s Re is about 2.5e-283 and 16/Re about 6e283, still a finite double, so being
    // finite is not enough for a point to be kept.
    EXPECT_TRUE(tiny.m_bOverflow);
    // One point that can be drawn is enough for an empty message. The overflow flag then tells the
    // caller that other flows of the range were dropped.
    ASSERT_EQ(some.Compute(*doc, 0.001, 1e300, 3, true), "");
    EXPECT_TRUE(some.m_bOverflow);
    // 0.001 stays; about 3e148 and 1e300 give results the calculator
    // cannot show.
    ASSERT_EQ(some.m_aPoints.size(), 1u);
    EXPECT_EQ(some.m_aPoints[0].dVolumeFlow, 0.001);
    // A flow left out for its size is reported by the flag and does not count as an error of the
    // calculation.
    EXPECT_EQ(some.m_nFirstError, 0);
}

TEST_F(SystemCurve, ACaseTheCalculationRefusesGivesItsMessageAndNoPoints) {
    // Each row spoils one input through a pointer to member. The NaN matters because it fails
    // every ordered comparison, so a check that asks whether the value is below or equal to zero
    // would let it through.
    const struct {
        double CPipeDoc::*field;
        double value;
        int status;
    } cases[] = {{&CPipeDoc::m_dLength, 0, -1001},
                 {&CPipeDoc::m_dDiameter, -1, -1002},
                 {&CPipeDoc::m_dRoughness, 0, -1003},
                 {&CPipeDoc::m_dDensity, 0, -1004},
                 {&CPipeDoc::m_dViscosity, std::numeric_limits<double>::quiet_NaN(), -1005},
                 {&CPipeDoc::m_dKFactor, -0.5, -1007}};
    for (const auto& k : cases) {
        // A fresh document for each row: without it the zero length of the first row would still
        // be there in the second, and its status could hide the one expected.
        SetUp();
        (*doc).*k.field = k.value;
        CSystemCurve c;
        EXPECT_EQ(c.Compute(*doc, 0.001, 0.002, 5, false), StatusMessageText(k.status));
        EXPECT_TRUE(c.m_aPoints.empty());
        EXPECT_EQ(c.m_nFirstError, k.status);
        // The regime bounds are worked out from a solved point with flow, and with none they stay
        // at zero.
        EXPECT_EQ(c.m_dLaminarFlow, 0);
    }
}

TEST_F(SystemCurve, RegimeBoundsAreTheFlowsOfReynolds2000And3800) {
    CSystemCurve c;
    // The range is chosen to reach across both bounds, which lie near 7.88e-5 and 1.50e-4 m3/s, so
    // that points fall on either side of them.
    ASSERT_EQ(c.Compute(*doc, 1e-5, 0.001, 100, true), "");
    // Re = rho V D / mu with V = Q / (pi D^2 / 4).
    auto flowAt = [](double re) { return re * 1.002e-3 * kPi * 0.05 / (4 * 998.2); };
    EXPECT_NEAR(c.m_dLaminarFlow / flowAt(2000), 1.0, 1e-9);
    EXPECT_NEAR(c.m_dTurbulentFlow / flowAt(3800), 1.0, 1e-9);
    for (const CCurvePoint& p : c.m_aPoints) {
        // The small margin keeps a point that lies on a bound from being judged by its rounding
        // error. Points between the two bounds are not checked.
        if (p.dVolumeFlow < c.m_dLaminarFlow * (1 - 1e-9)) {
            EXPECT_LT(p.dReynolds, 2000);
        }
        if (p.dVolumeFlow > c.m_dTurbulentFlow * (1 + 1e-9)) {
            EXPECT_GT(p.dReynolds, 3800);
        }
    }
}

TEST_F(SystemCurve, OperatingPointIsWhatCalculateWouldGiveNow) {
    // Before any calculation: the point the next Calculate gives.
    CSystemCurve c;
    ASSERT_EQ(c.Compute(*doc, 0.001, 0.002, 3, false), "");
    ASSERT_TRUE(c.m_bOperatingPoint);
    const double q = c.m_dOperatingFlow, dp = c.m_dOperatingPressureDrop;
    // The document is calculated after the curve, so the operating point compared below cannot
    // have been read from results already there.
    ASSERT_EQ(doc->Calculate(), 0);
    EXPECT_EQ(q, doc->m_dVolumeFlow);
    EXPECT_EQ(dp, doc->m_dPressureDrop);
    EXPECT_EQ(c.m_dOperatingReynolds, doc->m_dReynolds);

    // A new conduit not yet calculated: the point moves to the new pipe.
    doc->m_dDiameter = 0.04;
    // The document still holds the results of the 50 mm pipe. Friction loss goes roughly with the
    // inverse fifth power of the bore, so 40 mm needs about three times the drop, and a point
    // taken from the old results would miss the one percent below by far.
    doc->m_bStale = 1;
    ASSERT_EQ(c.Compute(*doc, 0.001, 0.002, 3, false), "");
    const double expected = TurbulentPressureDrop(0.002, 0.04, 4.5e-5, 20, 3, 998.2, 1.002e-3);
    EXPECT_NEAR(c.m_dOperatingPressureDrop / expected, 1.0, 0.01);
    EXPECT_EQ(c.m_aPoints.back().dPressureDrop, c.m_dOperatingPressureDrop)
        << "the point lies on the curve";

    // Given a pressure drop, the point is the flow that gives it.
    doc->m_nInputMode = CPipeDoc::InputPressureDrop;
    // The drop found at 0.002 m3/s is given back as the input, so the solution in the other
    // direction has to return to that flow.
    doc->m_dPressureDrop = c.m_dOperatingPressureDrop;
    ASSERT_EQ(c.Compute(*doc, 0.001, 0.002, 3, false), "");
    EXPECT_NEAR(c.m_dOperatingFlow / 0.002, 1.0, 1e-7);

    // A case without a flow has none.
    doc->m_nInputMode = CPipeDoc::InputVolumeFlow;
    doc->m_dVolumeFlow = 0;
    // Compute still succeeds with no flow in the document because its range is passed in and does
    // not depend on the document's own flow.
    ASSERT_EQ(c.Compute(*doc, 0.001, 0.002, 3, false), "");
    EXPECT_FALSE(c.m_bOperatingPoint);
    EXPECT_EQ(c.m_dOperatingFlow, 0);
}

TEST_F(SystemCurve, AWorkingCopyNeverWritesTheSettingsFile) {
    doc->m_dLength = 123.5;
    { CScratchDoc copy(*doc); }
    EXPECT_FALSE(std::filesystem::exists(dir.File("DRAVIK.INI")));
    // Destroying the document is what writes the settings, so the file must be looked for before
    // this line and read after it.
    doc.reset();
    // The commas on both sides make the search match a whole field, so a value such as 1123.5
    // would not pass for it.
    EXPECT_NE(CTempDir::Read(dir.File("DRAVIK.INI")).find(",123.5,"), std::string::npos)
        << "the user's document still remembers its values";
}
