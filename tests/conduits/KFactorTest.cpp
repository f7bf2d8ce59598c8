// The K-factor calculator opened from the calculator's "&Kfactor" command.
#include "ConduitsFixture.h"
#include "framework/NumberText.h"

namespace {

// Pipe1 becomes row 1 of the pipe list, because row 0 is the built-in "User defined full pipe".
const char* const kIni = "[PIPES]\n"
                         "Pipe1=2 in,0.0508\n";

// Works the dialog through its controls inside the started program. The readers below return the
// text as shown, so expected values are strings in the field format, such as "1." or "5.08e-002".
class KFactor : public CConduitsFixture {
  protected:
    void SetUp() override {
        CConduitsFixture::SetUp();
        Start(kIni);
    }

    // Runs "&Kfactor" from the calculator; fn works the dialog.
    void RunKFactor(std::function<void(CKFactorDlg&)> fn) {
        // The command returns only when the dialog has closed, so fn has to end with Apply or
        // Cancel, and checks after RunKFactor see the final state.
        ui::WithModal([this] { Command(ID_KFACTOR); },
                      [fn](QDialog* d) {
                          auto* dlg = dynamic_cast<CKFactorDlg*>(d);
                          // A failed ASSERT leaves only this lambda, not the test. fn is then
                          // skipped, while the code after WithModal still runs.
                          ASSERT_NE(dlg, nullptr);
                          EXPECT_EQ(g_bKFactorOpen, 1);
                          fn(*dlg);
                      });
        EXPECT_EQ(g_bKFactorOpen, 0);
    }

    // The 2-inch pipe of the catalogue, then back to the calculator.
    CFlowView* TwoInchPipe() {
        // The pipes view must be shown before a row can be clicked, since it is created on first
        // use. The choice reaches the calculator through the document.
        CPipeView* pipes = ShowPipes();
        ui::ClickRow(*pipes, CPipeView::IDC_PIPE_LIST, 1);
        return ShowCalculator();
    }

    static std::string K(const CKFactorDlg& d, int row) {
        // The K fields have consecutive control numbers, and so do the count fields, so the row
        // index is simply added to the first one.
        return d.GetDlgItemText(CKFactorDlg::IDC_FITTING_K + row);
    }
    static std::string Num(const CKFactorDlg& d, int row) {
        return d.GetDlgItemText(CKFactorDlg::IDC_FITTING_COUNT + row);
    }
    static std::string Total(const CKFactorDlg& d) {
        return d.GetDlgItemText(CKFactorDlg::IDC_TOTAL_K);
    }
};

TEST_F(KFactor, OpenedFromATwoInchPipeAppliesTheTotal) {
    CFlowView* calc = TwoInchPipe();
    // Calculating first gives a finished result, so that the end of the test can show Apply making
    // it out of date.
    ui::Click(*calc, CFlowView::IDC_CALCULATE);
    ASSERT_EQ(ui::Text(*calc, CFlowView::IDC_CALCULATE), "Calculation Done");
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_DIAMETER), "0.0508");
    const float shown = calc->m_fDiameter; // in the calculator's unit, m

    RunKFactor([&](CKFactorDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle().toStdString(), "K-factor Calculator");
        // The diameter as the calculator holds it, in the dialog's number format.
        EXPECT_EQ(ui::Text(dlg, CKFactorDlg::IDC_ENTRANCE_DIA), FormatFieldNumber(shown));
        EXPECT_EQ(ui::Text(dlg, CKFactorDlg::IDC_EXIT_DIA), FormatFieldNumber(shown));
        // The literal text pins the format itself. The two checks above would still agree if
        // FormatFieldNumber changed.
        EXPECT_EQ(ui::Text(dlg, CKFactorDlg::IDC_EXIT_DIA), "5.08e-002");
        // The valve formula takes inches, unlike the metres of the two fields above: 0.0508 /
        // 0.0254 = 2.
        EXPECT_EQ(ui::Text(dlg, CKFactorDlg::IDC_VALVE_DIA), "2.");
        EXPECT_EQ(Total(dlg), "0.");
        const char* k[] = {"0.75", "0.35", "0.45", "0.2", "1.", "1.", "1.", "0.", "0."};
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(K(dlg, i), k[i]) << i;
            EXPECT_EQ(Num(dlg, i), i == 7 ? "1" : "0") << i;
        }
        // These three fields are closed to typing: the miscellaneous count stays 1, and the
        // sudden-change and valve K are computed. The sudden-change count remains open.
        EXPECT_TRUE(dlg.GetEdit(CKFactorDlg::IDC_FITTING_COUNT + 7)->isReadOnly());
        EXPECT_TRUE(dlg.GetEdit(CKFactorDlg::IDC_FITTING_K + 8)->isReadOnly());
        EXPECT_TRUE(dlg.GetEdit(CKFactorDlg::IDC_VALVE_K)->isReadOnly());

        ui::Click(dlg, CKFactorDlg::IDC_TOTAL);
        EXPECT_EQ(Total(dlg), "0.");
        EXPECT_EQ(Num(dlg, 8), "0"); // equal diameters: no sudden change

        // Two standard elbows and a tee run-run; each change shows on leaving the field.
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 0, "2");
        // Typing alone does not update the total; the value is taken when the focus leaves. 2 *
        // 0.75 = 1.5, and the tee below adds 1 * 1.0.
        ui::Tab();
        EXPECT_EQ(Total(dlg), "1.5");
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 4, "1");
        ui::Tab();
        EXPECT_EQ(Total(dlg), "2.5");
        ui::Click(dlg, CKFactorDlg::IDC_APPLY);
    });
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_KFACTOR), "2.5");
    // An exact comparison works because 0.75, 1 and 2.5 are all held exactly in binary.
    EXPECT_EQ(Doc()->m_dKFactor, 2.5);
    EXPECT_EQ(Doc()->m_bStale, 1);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CALCULATE), "Do Calculation");
}

TEST_F(KFactor, CancelLeavesKAloneButKeepsTheRows) {
    CFlowView* calc = Calculator();
    // Without a finished calculation first, the last check of the button text could not show that
    // Cancel leaves the result valid.
    ui::Click(*calc, CFlowView::IDC_CALCULATE);
    ASSERT_EQ(ui::Text(*calc, CFlowView::IDC_CALCULATE), "Calculation Done");
    const std::string k = ui::Text(*calc, CFlowView::IDC_KFACTOR);
    const double docK = Doc()->m_dKFactor;

    RunKFactor([](CKFactorDlg& dlg) {
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 1, "3");
        ui::Tab();
        EXPECT_EQ(Total(dlg), "1.05");
        ui::Click(dlg, IDC_CANCEL);
    });
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_KFACTOR), k);
    EXPECT_EQ(Doc()->m_dKFactor, docK);
    EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CALCULATE), "Calculation Done");

    RunKFactor([](CKFactorDlg& dlg) {
        // The rows belong to the program and not to one dialog, so Cancel does not undo edits to
        // them. Only the total is not carried over.
        EXPECT_EQ(Num(dlg, 1), "3"); // left behind by the cancelled run
        EXPECT_EQ(Total(dlg), "0."); // the total starts afresh
        ui::Click(dlg, IDC_CANCEL);
    });
}

TEST_F(KFactor, RecalculatesOnlyAfterAChange) {
    RunKFactor([](CKFactorDlg& dlg) {
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 0, "1");
        ui::Tab();
        EXPECT_EQ(Total(dlg), "0.75");
        // The total can be typed into; passing through fields without
        // changing them does not replace it.
        ui::Type(dlg, CKFactorDlg::IDC_TOTAL_K, "9");
        ui::Click(dlg, CKFactorDlg::IDC_FITTING_COUNT + 2);
        ui::Tab();
        ui::Tab();
        EXPECT_EQ(Total(dlg), "9");
        // Changing a K value and tabbing on updates it at once.
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_K + 0, "0.8");
        // Row 0 has a count of 1, so the total becomes 0.8 and the typed 9 is gone. The
        // miscellaneous K below then gives 0.8 + 0.25 = 1.05.
        ui::Tab();
        EXPECT_EQ(Total(dlg), "0.8");
        // Miscellaneous counts once.
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_K + 7, "0.25");
        ui::Tab();
        EXPECT_EQ(Total(dlg), "1.05");
        ui::Click(dlg, CKFactorDlg::IDC_APPLY);
    });
    // 0.8 has no exact float value, so this total is compared with a tolerance.
    EXPECT_NEAR(Doc()->m_dKFactor, 1.05, 1e-6);
    EXPECT_EQ(ui::Text(*Calculator(), CFlowView::IDC_KFACTOR), "1.05");
}

TEST_F(KFactor, SuddenChangeAndValve) {
    RunKFactor([](CKFactorDlg& dlg) {
        ui::Type(dlg, CKFactorDlg::IDC_ENTRANCE_DIA, "1");
        ui::Type(dlg, CKFactorDlg::IDC_EXIT_DIA, "2");
        // Enter must take the field being edited before it computes: (1 - 1/4)^2 = 0.5625. The
        // count goes from 0 to 1 by itself.
        QTest::keyClick(dlg.GetDlgItem(CKFactorDlg::IDC_EXIT_DIA), Qt::Key_Return); // "Total ="
        EXPECT_EQ(K(dlg, 8), "0.5625");
        EXPECT_EQ(Num(dlg, 8), "1");
        EXPECT_EQ(Total(dlg), "0.5625");
        EXPECT_TRUE(dlg.isVisible()); // Enter presses "Total =", not Apply

        ui::Type(dlg, CKFactorDlg::IDC_ENTRANCE_DIA, "2");
        ui::Type(dlg, CKFactorDlg::IDC_EXIT_DIA, "1");
        ui::Click(dlg, CKFactorDlg::IDC_TOTAL);
        EXPECT_EQ(K(dlg, 8), "0.438904");
        EXPECT_EQ(Total(dlg), "0.438904");

        // A typed count multiplies the computed K and is not reset to 1: 3 * 0.438904 = 1.31671.
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 8, "3");
        ui::Tab();
        EXPECT_EQ(Num(dlg, 8), "3");
        EXPECT_EQ(Total(dlg), "1.31671");

        // The exit now equals the entrance, so K and the typed count of 3 are both cleared. That
        // leaves the valve as the only term in the steps below.
        ui::Type(dlg, CKFactorDlg::IDC_EXIT_DIA, "2");
        ui::Tab();
        EXPECT_EQ(K(dlg, 8), "0.");
        EXPECT_EQ(Num(dlg, 8), "0");

        ui::Type(dlg, CKFactorDlg::IDC_CV, "100");
        ui::Type(dlg, CKFactorDlg::IDC_VALVE_DIA, "2");
        ui::Tab();
        EXPECT_EQ(ui::Text(dlg, CKFactorDlg::IDC_VALVE_K), "1.43042");
        EXPECT_EQ(Total(dlg), "1.43042");
        ui::Type(dlg, CKFactorDlg::IDC_CV, "0");
        ui::Tab();
        EXPECT_EQ(ui::Text(dlg, CKFactorDlg::IDC_VALVE_K), "0.");
        EXPECT_EQ(Total(dlg), "0.");
        ui::Click(dlg, IDC_CANCEL);
    });
}

TEST_F(KFactor, BadTextIsRefusedAndReplaced) {
    RunKFactor([this](CKFactorDlg& dlg) {
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 0, "2");
        ui::Tab();
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_COUNT + 1, "x");
        // The answer is queued before the focus moves, because leaving the field is what raises
        // the message box.
        m_boxes.Expect(IDOK);
        ui::Tab();
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_EQ(m_boxes.Texts()[0], "Please enter an integer.");
        EXPECT_EQ(Num(dlg, 1), "0"); // the held value is back
        EXPECT_EQ(Total(dlg), "1.5");
        ui::Type(dlg, CKFactorDlg::IDC_FITTING_K + 2, "k");
        m_boxes.Expect(IDOK);
        // The button checks pending text as well. The refused "k" gives way to the value held
        // before, 0.45.
        ui::Click(dlg, CKFactorDlg::IDC_TOTAL);
        ASSERT_EQ(m_boxes.Texts().size(), 2u);
        EXPECT_EQ(m_boxes.Texts()[1], "Please enter a number.");
        EXPECT_EQ(K(dlg, 2), "0.45");
        ui::Click(dlg, IDC_CANCEL);
    });
}

TEST_F(KFactor, HelpTopics) {
    RunKFactor([this](CKFactorDlg& dlg) {
        QWidget* field = dlg.GetDlgItem(CKFactorDlg::IDC_CV);
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(HelpContext(), 131184u);
        EXPECT_EQ(HelpTitle(), "K-factor Calculator");
        // Going back to the contents first makes the next check count; otherwise the expected
        // topic would already be showing.
        m_app->WinHelp(0, HELP_INDEX);
        QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(HelpContext(), 131184u);
        m_app->WinHelp(0, HELP_INDEX);
        ui::Click(dlg, CKFactorDlg::IDC_HELPBUTTON);
        EXPECT_EQ(HelpContext(), 131184u);
        // The calculator's own F1 handler knows the dialog is open.
        m_app->WinHelp(0, HELP_INDEX);
        Frame()->RouteCommand(ID_HELP);
        EXPECT_EQ(HelpContext(), 131184u);
        ui::Click(dlg, IDC_CANCEL);
    });
    // With the dialog closed, the same command opens the calculator's own topic instead.
    Frame()->RouteCommand(ID_HELP);
    EXPECT_EQ(HelpContext(), 131173u);
    const CHelpFile::Topic* topic = m_app->GetHelpWindow()->File().Find(131184);
    ASSERT_NE(topic, nullptr);
    EXPECT_NE(topic->html.find("29.9 d&sup2; / Cv"), std::string::npos);
}

} // namespace
