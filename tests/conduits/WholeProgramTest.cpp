// One calculation through the whole program: the shipped settings file, a
// catalogue pipe, a water-like fluid, and the pressure drop compared with
// a Darcy-Weisbach / Colebrook computation written out here.
#include "ConduitsFixture.h"
#include "framework/NumberText.h"
#include "units/Units.h"

#include <cmath>
#include <numbers>

namespace {

// Darcy friction factor from the Colebrook equation,
// 1/sqrt(f) = -2 log10(e/(3.7 D) + 2.51/(Re sqrt(f))), by bisection: the
// residual falls as f grows.
double ColebrookDarcy(double re, double relRough) {
    auto residual = [&](double f) {
        return 1.0 / std::sqrt(f) + 2.0 * std::log10(relRough / 3.7 + 2.51 / (re * std::sqrt(f)));
    };
    double lo = 1e-4, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (residual(mid) > 0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

std::string ReadFile(const std::string& path) {
    return CTempDir::Read(path);
}

class WholeProgram : public CConduitsFixture {};

TEST_F(WholeProgram, PressureDropOfWaterInTwoInchSchedule40Steel) {
    const std::string ini = ReadFile(SourceDir() + "/data/DRAVIK.INI");
    ASSERT_FALSE(ini.empty());
    Start(ini);

    // Pipes: "2 in Sch 40", carbon steel.
    CPipeView* pipes = ShowPipes();
    int row = -1;
    for (int i = 0; i < pipes->GetCount(CPipeView::IDC_PIPE_LIST); ++i)
        if (pipes->GetItemText(CPipeView::IDC_PIPE_LIST, i) == "2 in Sch 40")
            row = i;
    ASSERT_GT(row, 0);
    ui::ClickRow(*pipes, CPipeView::IDC_PIPE_LIST, row);
    ui::Click(*pipes, 901);
    ASSERT_EQ(Doc()->m_strConduitName, "2 in Sch 40");

    // Calculator: water-like user fluid, 100 m, 5 L/s, no fittings.
    CFlowView* calc = ShowCalculator();
    ASSERT_EQ(Doc()->m_nFluid, 0);
    ui::ChooseEntry(*calc, CFlowView::IDC_UNIT_LENGTH, 0);     // m
    ui::ChooseEntry(*calc, CFlowView::IDC_UNIT_DENSITY, 0);    // kg/m3
    ui::ChooseEntry(*calc, CFlowView::IDC_UNIT_VISCOSITY, 0);  // Pa*s
    ui::ChooseEntry(*calc, CFlowView::IDC_UNIT_VOLUMEFLOW, 3); // L/s
    ASSERT_EQ(ui::Text(*calc, CFlowView::IDC_UNIT_VOLUMEFLOW), "L/s");
    ui::Type(*calc, CFlowView::IDC_LENGTH, "100");
    ui::Type(*calc, CFlowView::IDC_DENSITY, "998.2");
    ui::Type(*calc, CFlowView::IDC_VISCOSITY, "1.002e-3");
    ui::Type(*calc, CFlowView::IDC_KFACTOR, "0");
    ui::Type(*calc, CFlowView::IDC_VOLUMEFLOW, "5");
    // The line loses about 1.1 bar: at 5 atm the outlet keeps its pressure.
    ui::Type(*calc, CFlowView::IDC_PRESSURE, "5");
    ui::Click(*calc, CFlowView::IDC_MODE_VOLUMEFLOW);
    ui::Click(*calc, CFlowView::IDC_CALCULATE);
    EXPECT_TRUE(m_boxes.Texts().empty());
    ASSERT_EQ(ui::Text(*calc, CFlowView::IDC_CALCULATE), "Calculation Done");

    // The same line by hand.
    const double d = 0.05248, e = 4.571e-5, L = 100, rho = 998.2, mu = 1.002e-3, q = 0.005;
    const double area = std::numbers::pi / 4 * d * d;
    const double v = q / area;
    const double re = rho * v * d / mu;
    const double f = ColebrookDarcy(re, e / d);
    const double dp = f * L / d * rho * v * v / 2;
    ASSERT_GT(re, 1e5); // fully turbulent, about 1.2e5
    EXPECT_NEAR(Doc()->m_dPressureDrop, dp, 0.01 * dp)
        << "D " << Doc()->m_dDiameter << " e " << Doc()->m_dRoughness << " L " << Doc()->m_dLength
        << " rho " << Doc()->m_dDensity << " mu " << Doc()->m_dViscosity << " K "
        << Doc()->m_dKFactor << " f " << Doc()->m_dFriction << " Q " << Doc()->m_dVolumeFlow;
    EXPECT_NEAR(Doc()->m_dVelocity, v, 1e-4 * v);
    EXPECT_NEAR(Doc()->m_dReynolds, re, 1e-3 * re);

    // What the user reads: the field in the unit its list shows.
    float shown = 0;
    ASSERT_TRUE(ParseFieldNumber(ui::Text(*calc, CFlowView::IDC_PRESSUREDROP), shown));
    const int unit = calc->GetCurSel(CFlowView::IDC_UNIT_PRESSUREDROP);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_UNIT_PRESSUREDROP), "kPa");
    EXPECT_NEAR(CUnits::ToSI(CUnits::Pressure, unit, shown), dp, 0.01 * dp);
}

} // namespace
