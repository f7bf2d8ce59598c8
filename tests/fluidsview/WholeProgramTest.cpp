// The whole program on the shipped database and settings: water at 20 degC
// through 50 m of 1 in Sch 40 carbon-steel pipe at 1 m/s, chosen and typed
// as a user would, against an independent Darcy-Weisbach / Colebrook
// computation with reference properties of water.
#include "FluidsFixture.h"

#include "framework/NumberText.h"
#include "support/DialogDriver.h"
#include "support/ReferenceFriction.h"
#include "units/Units.h"
#include "views/FlowView.h"
#include "views/FluidsView.h"
#include "views/PipeView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

using namespace fluidstest;

namespace {

// Reference data. Water at 20 degC and 1 atm (IAPWS-95 density, IAPWS 2008
// viscosity), the inside diameter of NPS 1 Schedule 40 (ASME B36.10M,
// 1.049 in) and the roughness of commercial carbon steel as the shipped
// settings give it.
constexpr double kRho = 998.2;      // kg/m3
constexpr double kMu = 1.002e-3;    // Pa s
constexpr double kD = 0.02664;      // m
constexpr double kRough = 4.571e-5; // m
constexpr double kL = 50.0;         // m
constexpr double kV = 1.0;          // m/s

class WholeProgramTest : public ProgramTest {
  protected:
    static std::string Env(const char* name) {
        const char* v = std::getenv(name);
        return v ? v : "";
    }
    // Chooses an entry of a drop-down list with the keyboard.
    static void Choose(CFormView* v, int id, const std::string& text) {
        auto* combo = qobject_cast<QComboBox*>(v->GetDlgItem(id));
        ASSERT_NE(combo, nullptr);
        const int target = combo->findText(QString::fromStdString(text));
        ASSERT_GE(target, 0) << text;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), target);
    }
    // Types a value into a field and leaves it with Tab.
    static void Type(CFormView* v, int id, const char* text) { ui::TypeAndLeave(*v, id, text); }
    static double Field(CFormView* v, int id, CUnits::Category c, int unit) {
        float value = 0;
        EXPECT_TRUE(ParseFieldNumber(v->GetDlgItemText(id), value)) << v->GetDlgItemText(id);
        return CUnits::ToSI(c, unit, value);
    }
};

TEST_F(WholeProgramTest, WaterThroughOneInchSchedule40MatchesDarcyWeisbach) {
    const std::string bin = Env("DRAVIK_BINARY_DIR"), src = Env("DRAVIK_SOURCE_DIR");
    ASSERT_FALSE(bin.empty());
    ASSERT_FALSE(src.empty());
    namespace fs = std::filesystem;
    fs::copy_file(bin + "/data/DVFLUDB0.DAT", DatabasePath());
    fs::copy_file(src + "/data/DRAVIK.INI", m_dir.File("DRAVIK.INI"));
    fs::permissions(m_dir.File("DRAVIK.INI"), fs::perms::owner_write, fs::perm_options::add);
    Start();

    // The fluid.
    ChooseBarCommand(ID_VIEW_FLUIDS);
    auto* fluids = dynamic_cast<CFluidsView*>(Shown());
    ASSERT_NE(fluids, nullptr);
    auto* fluidList = qobject_cast<QListWidget*>(fluids->GetDlgItem(1010));
    const int water = Row(fluidList, "Water{l}");
    ASSERT_GT(water, 0);
    ClickRow(fluidList, water);

    // The pipe and its material.
    ChooseBarCommand(ID_VIEW_PIPES);
    auto* pipes = dynamic_cast<CPipeView*>(Shown());
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(Doc()->m_nFluid, water);
    auto* pipeList = qobject_cast<QListWidget*>(pipes->GetDlgItem(CPipeView::IDC_PIPE_LIST));
    const int pipe = Row(pipeList, "1 in Sch 40");
    ASSERT_GT(pipe, 0);
    ClickRow(pipeList, pipe);
    // Carbon steel: a radio button takes clicks on its circle and its text.
    QAbstractButton* cs = pipes->GetButton(CPipeView::IDC_MATERIAL_FIRST + 1);
    ASSERT_EQ(cs->text().toStdString(), "CS");
    QTest::mouseClick(cs, Qt::LeftButton, {}, QPoint(6, cs->height() / 2));
    EXPECT_NEAR(Doc()->m_dDiameter, kD, 1e-7);
    EXPECT_NEAR(Doc()->m_dRoughness, kRough, 1e-9);

    // The calculator: units, state, length, no fittings, velocity given.
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    auto* calc = dynamic_cast<CFlowView*>(Shown());
    ASSERT_NE(calc, nullptr);
    Choose(calc, CFlowView::IDC_UNIT_TEMPERATURE, "\u00b0C");
    Choose(calc, CFlowView::IDC_UNIT_LENGTH, "m");
    Choose(calc, CFlowView::IDC_UNIT_VELOCITY, "m/s");
    Type(calc, CFlowView::IDC_TEMPERATURE, "20");
    // One atmosphere in the pressure unit on show.
    const double atm = CUnits::FromSI(CUnits::Pressure, calc->m_nUnitPressure, 101325.0);
    Type(calc, CFlowView::IDC_PRESSURE, FormatFieldNumber(atm).c_str());
    Type(calc, CFlowView::IDC_LENGTH, "50");
    Type(calc, CFlowView::IDC_KFACTOR, "0");
    QAbstractButton* mode = calc->GetButton(CFlowView::IDC_MODE_VELOCITY);
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(6, mode->height() / 2));
    ASSERT_TRUE(mode->isChecked());
    Type(calc, CFlowView::IDC_VELOCITY, "1");
    QTest::mouseClick(calc->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    EXPECT_EQ(calc->GetDlgItemText(CFlowView::IDC_CALCULATE), "Calculation Done");

    // The state the program worked at.
    EXPECT_NEAR(Doc()->m_dTemperature, 293.15, 1e-3);
    EXPECT_NEAR(Doc()->m_dPressure, 101325.0, 1.0);
    EXPECT_NEAR(Doc()->m_dLength, kL, 1e-9);
    EXPECT_NEAR(Doc()->m_dVelocity, kV, 1e-9);
    EXPECT_EQ(Doc()->m_dKFactor, 0.0);
    // Its water, shown in the calculator, against the reference values.
    const double rho = Field(calc, CFlowView::IDC_DENSITY, CUnits::Density, calc->m_nUnitDensity);
    const double mu =
        Field(calc, CFlowView::IDC_VISCOSITY, CUnits::Viscosity, calc->m_nUnitViscosity);
    EXPECT_NEAR(rho, kRho, 0.002 * kRho);
    EXPECT_NEAR(mu, kMu, 0.01 * kMu);

    // The independent result.
    const double re = kRho * kV * kD / kMu;
    const double f = ColebrookDarcy(re, kRough / kD);
    const double dp = f * kL / kD * kRho * kV * kV / 2.0;
    ASSERT_GT(re, 2.0e4); // turbulent: about 26500
    const double shown =
        Field(calc, CFlowView::IDC_PRESSUREDROP, CUnits::Pressure, calc->m_nUnitPressureDrop);
    EXPECT_NEAR(shown, dp, 0.02 * dp) << "Re " << re << ", Darcy f " << f;
    EXPECT_NEAR(Doc()->m_dReynolds, re, 0.01 * re);
    EXPECT_NEAR(4.0 * Doc()->m_dFriction, f, 0.02 * f); // the program's factor is Fanning's
}

} // namespace
