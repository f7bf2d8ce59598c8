// A restart keeps the whole case: fluid, catalogue pipe or conduit shape,
// material and input mode come back from section CASE of the settings file.
#include "CaseFixture.h"

#include "calc/PipeDoc.h"
#include "casefile/CaseMemory.h"

namespace {

class Restart : public CCaseFixture {};

TEST_F(Restart, WaterInTwoInchPipeByPressureDropComesBack) {
    CopyShippedData();
    Start();
    ASSERT_NO_FATAL_FAILURE(WaterCase());
    const int water = Doc()->m_nFluid;
    const int pipe = Doc()->m_nPipe;
    ASSERT_GT(water, 0);
    ASSERT_GT(pipe, 0);
    const double q = Doc()->m_dVolumeFlow, v = Doc()->m_dVelocity;
    ASSERT_GT(q, 0);

    RestartFresh();
    const std::string ini = Settings();
    EXPECT_NE(ini.find("[CASE]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("FLUID=Water{l}"), std::string::npos) << ini;
    EXPECT_NE(ini.find("PIPE=2 in Sch 40"), std::string::npos) << ini;
    EXPECT_NE(ini.find("MATERIAL=CS"), std::string::npos) << ini;
    EXPECT_NE(ini.find("MODE=304"), std::string::npos) << ini;

    // The document and the calculator as the user left them.
    EXPECT_EQ(Doc()->m_nFluid, water);
    EXPECT_EQ(Doc()->m_strFluidName, "Water{l}");
    EXPECT_EQ(Doc()->m_nPipe, pipe);
    EXPECT_EQ(Doc()->m_strConduitName, "2 in Sch 40");
    EXPECT_EQ(Doc()->m_nMaterial, 1);
    EXPECT_EQ(Doc()->m_nInputMode, CPipeDoc::InputPressureDrop);
    CFlowView* calc = dynamic_cast<CFlowView*>(Shown());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_FLUID).rfind("Water{l}", 0), 0u)
        << ui::Text(*calc, CFlowView::IDC_FLUID);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CONDUIT), "2 in Sch 40");
    EXPECT_EQ(calc->GetCheck(CFlowView::IDC_MODE_PRESSUREDROP), 1);
    EXPECT_EQ(calc->GetCheck(CFlowView::IDC_MODE_VOLUMEFLOW), 0);
    // The pipes and fluids views show the same choices when the user goes there.
    CPipeView* pipes = ShowPipes();
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(ui::CurrentRow(*pipes, CPipeView::IDC_PIPE_LIST), pipe);
    EXPECT_EQ(pipes->GetCheck(CPipeView::IDC_MATERIAL_FIRST + 1), 1);
    EXPECT_EQ(pipes->GetCheck(CPipeView::IDC_FILLED_PIPE), 1);
    CFluidsView* fluids = ShowFluids();
    ASSERT_NE(fluids, nullptr);
    EXPECT_EQ(ui::CurrentRow(*fluids, 1010), water);
    // Leaving the fluids view commits its (same) highlight.
    Calculate();
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    EXPECT_EQ(Doc()->m_nFluid, water);
    EXPECT_NEAR(Doc()->m_dVolumeFlow, q, 1e-5 * q);
    EXPECT_NEAR(Doc()->m_dVelocity, v, 1e-5 * v);
}

TEST_F(Restart, DuctComesBackAsTheDuctWithItsAreaAndVelocity) {
    CopyShippedData();
    Start();
    AcceptDuctMillimetres("100", "50");
    CFlowView* calc = ShowCalculator();
    ASSERT_NE(calc, nullptr);
    ClickRadio(calc, CFlowView::IDC_MODE_VOLUMEFLOW);
    Type(calc, CFlowView::IDC_VOLUMEFLOW, "0.01");
    Calculate();
    // Velocity through a 0.1 m x 0.05 m duct: V = Q / (W H) = 2 m/s.
    EXPECT_NEAR(Doc()->m_dVelocity, 0.01 / (0.1 * 0.05), 1e-5);
    const double dp = Doc()->m_dPressureDrop;
    m_boxes.AllowUnexpected(); // the calculation may warn; it is not the point here

    RestartFresh();
    EXPECT_NE(Settings().find("SHAPE=0,1,100,50,60"), std::string::npos) << Settings();
    // Hydraulic diameter 2WH/(W+H) and area W*H, as the dialog computes them.
    EXPECT_FLOAT_EQ(static_cast<float>(Doc()->m_dFlowArea), 0.005f);
    EXPECT_FLOAT_EQ(static_cast<float>(Doc()->m_dDiameter), 2 * 0.1f * 0.05f / 0.15f);
    EXPECT_EQ(Doc()->m_strConduitName, "Duct W,H = 100., 50.");
    calc = dynamic_cast<CFlowView*>(Shown());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CONDUIT), "Duct W,H = 100., 50.");
    EXPECT_EQ(calc->GetCheck(CFlowView::IDC_MODE_VOLUMEFLOW), 1);
    Calculate();
    EXPECT_NEAR(Doc()->m_dVelocity, 2.0, 1e-5);
    EXPECT_NEAR(Doc()->m_dPressureDrop, dp, 1e-5 * dp);
    // The pipes view shows the shape, and a material click keeps it.
    CPipeView* pipes = ShowPipes();
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(pipes->GetCheck(CPipeView::IDC_OTHER_CONDUITS), 1);
    EXPECT_EQ(ui::Text(*pipes, CPipeView::IDC_SELECTION), "Selection: Duct W,H = 100., 50.");
    ClickRadio(pipes, CPipeView::IDC_MATERIAL_FIRST + 3);
    EXPECT_FLOAT_EQ(static_cast<float>(Doc()->m_dFlowArea), 0.005f);
    // Other Conduits opens on the same duct.
    ui::WithModal([pipes] { ui::Click(*pipes, CPipeView::IDC_OTHER_CONDUITS); },
                  [](QDialog* d) {
                      auto* dlg = dynamic_cast<CConduitDlg*>(d);
                      ASSERT_NE(dlg, nullptr);
                      EXPECT_EQ(dlg->GetCurSel(CConduitDlg::IDC_UNITS), 1);
                      EXPECT_EQ(ui::Text(*dlg, CConduitDlg::IDC_DUCT_WIDTH), "100.");
                      EXPECT_EQ(ui::Text(*dlg, CConduitDlg::IDC_DUCT_HEIGHT), "50.");
                      ui::Click(*dlg, IDC_CANCEL);
                  });
}

TEST_F(Restart, AFluidNoLongerInTheDatabaseFallsBackWithANote) {
    CopyShippedData();
    const std::string ini = Settings();
    WriteSettings(ini + "\n[CASE]\nFLUID=Unobtainium{l}\nMODE=303\n");
    m_boxes.Expect(IDOK);
    Start();
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text,
              "The fluid \"Unobtainium{l}\" is not in the fluids database. The user-defined "
              "fluid is used.");
    EXPECT_EQ(m_boxes.Boxes()[0].style & 0xF0, MB_ICONEXCLAMATION);
    EXPECT_EQ(Doc()->m_nFluid, 0);
    EXPECT_EQ(Doc()->m_strFluidName, "User Defined");
    // The rest of the case is kept.
    EXPECT_EQ(Doc()->m_nInputMode, CPipeDoc::InputVelocity);
}

TEST_F(Restart, ASettingsFileWithoutTheKeysStartsAsBeforeAndStaysWithoutThem) {
    CopyShippedData();
    const std::string before = Settings();
    Start();
    // Nothing is loaded before the user asks for it.
    EXPECT_EQ(Frame()->FindView(IDD_PIPEVIEW), nullptr);
    EXPECT_EQ(Frame()->FindView(IDD_FLUIDSVIEW), nullptr);
    EXPECT_EQ(Doc()->m_nFluidCount, 0);
    EXPECT_EQ(Doc()->m_nInputMode, CPipeDoc::InputVolumeFlow);
    RestartFresh();
    EXPECT_EQ(Settings().find("[CASE]"), std::string::npos) << Settings();
}

TEST_F(Restart, DamagedKeysAreIgnored) {
    CopyShippedData();
    WriteSettings(Settings() +
                  "\n[CASE]\nMODE=999\nSHAPE=0,1,abc,50,60\nMATERIAL=Unobtainium\nPIPE=\n");
    Start();
    EXPECT_EQ(Doc()->m_nInputMode, CPipeDoc::InputVolumeFlow);
    EXPECT_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_nMaterial, 0);
    EXPECT_EQ(Doc()->m_strConduitName, "User defined full pipe");
}

} // namespace
