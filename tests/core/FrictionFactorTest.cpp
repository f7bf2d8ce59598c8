/*
 * Checks the Fanning friction factor of CPipeDoc against fixed figures, its continuity at Re =
 * 3800, and how well it satisfies the Colebrook equation. FrictionFactor takes its inputs from the
 * document's diameter, roughness and Reynolds number; its argument chooses whether the transition
 * range is blended.
 */
#include "DocFixture.h"

#include <cmath>

namespace {

using FrictionFactor = DocFixture;

TEST_F(FrictionFactor, PublishedTable) {
    // D = 0.0254 m throughout; tolerances are the digits the figures carry.
    const struct {
        // Below Re = 2000 the factor is 16/Re, whatever the flag. At 2000 the blend starts from
        // 16/2000 = 0.008, while the unblended value jumps to 0.012446; at 3800 both agree. A
        // Reynolds number of zero or less, or zero roughness, gives exactly 0.001.
        double Re, e;
        bool average;
        double f, tol;
    } cases[] = {
        {1999.9, 1e-5, true, 16 / 1999.9, 1e-12},
        {1999.9, 1e-5, false, 16 / 1999.9, 1e-12},
        {2000, 1e-5, true, 0.008, 1e-12},
        {2000, 1e-5, false, 0.012446, 1e-6},
        {2900, 1e-5, true, 0.0078749, 1e-7},
        {2900, 1e-5, false, 0.011087, 1e-6},
        {3800, 1e-5, true, 0.0102327, 1e-7},
        {3800, 1e-5, false, 0.0102327, 1e-7},
        {1e5, 1e-5, true, 0.0049705, 1e-7},
        {1e6, 1e-5, true, 0.0041076, 1e-7},
        {1e5, 0.06 * 0.0254, true, 0.019521, 1e-6},
        {1e5, 1e-9 * 0.0254, true, 0.0044996, 1e-7},
        {0, 1e-5, true, 0.001, 0},
        {-5, 1e-5, true, 0.001, 0},
        {1e5, 0, true, 0.001, 0},
    };
    for (const auto& c : cases) {
        doc->m_dDiameter = 0.0254;
        doc->m_dRoughness = c.e;
        doc->m_dReynolds = c.Re;
        EXPECT_NEAR(doc->FrictionFactor(c.average), c.f, c.tol)
            << "Re " << c.Re << " e " << c.e << " avg " << c.average;
    }
}

TEST_F(FrictionFactor, BlendIsContinuousAndConvergesOverTheAdmittedRange) {
    doc->m_dDiameter = 0.0254;
    doc->m_dRoughness = 1e-5;
    doc->m_dReynolds = 3800 - 1e-9;
    const double below = doc->FrictionFactor(true);
    doc->m_dReynolds = 3800;
    EXPECT_NEAR(below, doc->FrictionFactor(true), 1e-10);

    // Colebrook residual small for e/D from 1e-10 to 0.06 and Re to 1e9.
    for (double eD : {1.0001e-10, 1e-6, 1e-3, 0.06})
        for (double Re : {2000.0, 1e4, 1e6, 1e9}) {
            // Scaling by the diameter makes the relative roughness equal eD.
            doc->m_dRoughness = eD * 0.0254;
            doc->m_dReynolds = Re;
            const double f = doc->FrictionFactor(false);
            // Puts the returned f back into the equation; both sides must agree to one part in
            // 100000.
            const double rhs = 2.28 - 1.737 * std::log(eD + 4.67 / (Re * std::sqrt(f)));
            EXPECT_NEAR(1 / std::sqrt(f), rhs, 1e-5 * rhs) << eD << " " << Re;
        }
}

// Each bound belongs to the upper regime, and the names begin with a blank.
TEST(RegimeName, Bounds) {
    EXPECT_STREQ(CPipeDoc::RegimeName(1999.99), " Laminar");
    EXPECT_STREQ(CPipeDoc::RegimeName(2000), " Transition");
    EXPECT_STREQ(CPipeDoc::RegimeName(3799.9), " Transition");
    EXPECT_STREQ(CPipeDoc::RegimeName(3800), " Turbulent");
}

} // namespace
