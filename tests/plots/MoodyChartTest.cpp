// The Moody chart's curves: the program's own friction factor, measured
// against the laminar 16/Re and the Colebrook-White equation.
#include "plots/MoodyChart.h"
#include "PlotsFixture.h"

#include <limits>

using namespace plots_test;

using MoodyChart = PlotsFixture;

// Works on the document as the fixture sets it, without calculating first: the laminar line needs
// no result. The product of f and Re must be 16 at each point, the constant for the Fanning
// factor.
TEST_F(MoodyChart, LaminarLineIsSixteenOverRe) {
    CMoodyChart m;
    m.Compute(*doc);
    ASSERT_GE(m.m_laminar.adReynolds.size(), 20u);
    EXPECT_EQ(m.m_laminar.adReynolds.front(), CMoodyChart::kReynoldsFrom);
    // The line stops just short of 2000 because the family curves start at exactly 2000, where the
    // factor may jump.
    EXPECT_LT(m.m_laminar.adReynolds.back(), 2000);
    EXPECT_GT(m.m_laminar.adReynolds.back(), 1999.999);
    for (std::size_t i = 0; i < m.m_laminar.adReynolds.size(); ++i)
        EXPECT_NEAR(m.m_laminar.adFanning[i] * m.m_laminar.adReynolds[i], 16.0, 1e-12);
}

TEST_F(MoodyChart, TurbulentCurvesFollowColebrookWhite) {
    CMoodyChart m;
    m.Compute(*doc);
    // The curves are matched to Family() by index, so the sizes must agree before the loop reads
    // both.
    ASSERT_EQ(m.m_aFamily.size(), CMoodyChart::Family().size());
    for (std::size_t k = 0; k < m.m_aFamily.size(); ++k) {
        const CFrictionCurve& c = m.m_aFamily[k];
        EXPECT_EQ(c.dRelativeRoughness, CMoodyChart::Family()[k]);
        EXPECT_EQ(c.adReynolds.front(), 2000);
        EXPECT_EQ(c.adReynolds.back(), CMoodyChart::kReynoldsTo);
        for (std::size_t i = 0; i < c.adReynolds.size(); ++i) {
            // Up to here the curve may be a blend with the laminar value, which Colebrook-White
            // does not describe, so these points are not compared.
            if (c.adReynolds[i] < 4000)
                continue;
            // Fanning is a quarter of Darcy.
            const double darcy = ColebrookDarcy(c.adReynolds[i], c.dRelativeRoughness);
            // The ratio makes 0.012 a relative tolerance: the program's factor may differ from the
            // solved equation by 1.2 percent.
            EXPECT_NEAR(c.adFanning[i] * 4 / darcy, 1.0, 0.012)
                << "e/D " << c.dRelativeRoughness << " Re " << c.adReynolds[i];
        }
    }
    // Rougher pipes lose more at every Reynolds number of the turbulent range.
    for (std::size_t k = 1; k < m.m_aFamily.size(); ++k)
        EXPECT_GT(m.m_aFamily[k].adFanning.back(), m.m_aFamily[k - 1].adFanning.back());
}

// With averaging on, a curve starts at 16 / 2000 = 0.008 whatever its roughness. With it off, it
// starts at the turbulent value, within 2 percent of Colebrook-White.
TEST_F(MoodyChart, TransitionBlendStartsAtTheLaminarValue) {
    for (std::int16_t average : {1, 0}) {
        doc->m_bAvgFanning = average;
        CMoodyChart m;
        m.Compute(*doc);
        EXPECT_EQ(m.m_bAverage, average != 0);
        for (const CFrictionCurve& c : m.m_aFamily) {
            ASSERT_EQ(c.adReynolds.front(), 2000);
            if (average)
                EXPECT_NEAR(c.adFanning.front(), 16.0 / 2000, 1e-15);
            else
                EXPECT_NEAR(c.adFanning.front() * 4 / ColebrookDarcy(2000, c.dRelativeRoughness),
                            1.0, 0.02);
        }
    }
}

TEST_F(MoodyChart, TheCaseCurveAndPointAreTheDocumentsOwn) {
    // Calculate returns 0 on success and fills in the Reynolds number and friction factor that the
    // case point is taken from.
    ASSERT_EQ(doc->Calculate(), 0);
    CMoodyChart m;
    m.Compute(*doc);
    ASSERT_TRUE(m.m_bCasePoint);
    EXPECT_EQ(m.m_dCaseReynolds, doc->m_dReynolds);
    EXPECT_EQ(m.m_dCaseFanning, doc->m_dFriction);
    // 4.5e-5 / 0.05 is 0.0009. Exact equality holds because both sides come from the same
    // division.
    EXPECT_EQ(m.m_case.dRelativeRoughness, 4.5e-5 / 0.05);
    ASSERT_FALSE(m.m_case.adReynolds.empty());
    // At the case's own Reynolds number the curve gives the case's factor.
    const double re = doc->m_dReynolds, f = doc->m_dFriction;
    for (std::size_t i = 0; i < m.m_case.adReynolds.size(); i += 37) {
        // FrictionFactor reads the Reynolds number from the document, so it is overwritten for
        // each sampled point (every 37th) and put back after the loop.
        doc->m_dReynolds = m.m_case.adReynolds[i];
        EXPECT_EQ(m.m_case.adFanning[i], doc->FrictionFactor(doc->m_bAvgFanning != 0));
    }
    doc->m_dReynolds = re;
    EXPECT_EQ(doc->FrictionFactor(true), f);
}

// A positive finite Reynolds number gets a point, and the curve is stretched to reach it. Zero,
// negative, infinite and NaN values get none, and the curve keeps its usual span.
TEST_F(MoodyChart, ACaseOutsideTheUsualRangeStillHasItsCurve) {
    const struct {
        double re;
        bool point;
    } cases[] = {{50, true},
                 {5e9, true},
                 {0, false},
                 {-3, false},
                 {std::numeric_limits<double>::infinity(), false},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& k : cases) {
        // Set directly instead of through Calculate, so values that no ordinary flow would give
        // can be tried.
        doc->m_dReynolds = k.re;
        doc->m_dFriction = 0.01;
        CMoodyChart m;
        m.Compute(*doc);
        EXPECT_EQ(m.m_bCasePoint, k.point) << k.re;
        ASSERT_FALSE(m.m_case.adReynolds.empty());
        if (k.point) {
            EXPECT_LE(m.m_case.adReynolds.front(), k.re);
            EXPECT_GE(m.m_case.adReynolds.back(), k.re);
        } else {
            EXPECT_EQ(m.m_case.adReynolds.front(), CMoodyChart::kReynoldsFrom);
            EXPECT_EQ(m.m_case.adReynolds.back(), CMoodyChart::kReynoldsTo);
        }
    }
}

// The refused cases are e/D of 0.062, zero roughness, zero diameter, negative roughness, an e/D of
// 1e-10 and NaN. The family does not depend on the case and must still be complete.
TEST_F(MoodyChart, NoCaseCurveForARoughnessTheCalculationRefuses) {
    const struct {
        double d, e;
    } cases[] = {{0.05, 0.0031}, {0.05, 0},  {0, 1e-5},
                 {0.05, -1e-5},  {1, 1e-10}, {0.05, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& k : cases) {
        doc->m_dDiameter = k.d;
        doc->m_dRoughness = k.e;
        CMoodyChart m;
        m.Compute(*doc);
        EXPECT_TRUE(m.m_case.adReynolds.empty()) << k.d << " " << k.e;
        EXPECT_EQ(m.m_aFamily.size(), CMoodyChart::Family().size());
    }
    // With a diameter of 1, e/D is exactly 0.06, so rounding in the division cannot push it over
    // the limit.
    doc->m_dDiameter = 1;
    doc->m_dRoughness = 0.06;
    CMoodyChart m;
    m.Compute(*doc);
    EXPECT_FALSE(m.m_case.adReynolds.empty()) << "e/D = 0.06 is the largest admitted";
}

TEST_F(MoodyChart, ReynoldsStepsSpanTheirEnds) {
    const std::vector<double> s = CMoodyChart::ReynoldsSteps(1000, 1e6);
    // 1000 to 1e6 is three decades, and the 1 is for the closing end. The point at index
    // kPointsPerDecade is therefore one decade up, at 1e4.
    ASSERT_EQ(s.size(), 3u * CMoodyChart::kPointsPerDecade + 1);
    EXPECT_EQ(s.front(), 1000);
    EXPECT_EQ(s.back(), 1e6);
    EXPECT_NEAR(s[CMoodyChart::kPointsPerDecade], 1e4, 1e-9);
    // An empty span and a start at zero give no steps at all.
    EXPECT_TRUE(CMoodyChart::ReynoldsSteps(10, 10).empty());
    EXPECT_TRUE(CMoodyChart::ReynoldsSteps(0, 10).empty());
    // 10 to 10.5 is only about 0.02 of a decade, yet both ends must still be there.
    EXPECT_EQ(CMoodyChart::ReynoldsSteps(10, 10.5).size(), 2u);
}
