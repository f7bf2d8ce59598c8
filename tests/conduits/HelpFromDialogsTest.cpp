// Help opened from a modal dialog (Other Conduits, the K-factor calculator)
// stays usable while the dialog is open: it scrolls, follows its links, goes
// back and to the contents, and Esc or Ctrl+W close it; the dialog stays.
#include "ConduitsFixture.h"
#include "conduits/ConduitDlg.h"
#include "support/HelpDriver.h"

namespace {

const char* const kIni = "[PIPES]\n"
                         "Pipe1=2 in,0.0508\n";

// Both tests pair the help button with Esc and F1 with Ctrl+W, but in opposite order, so help is
// also reopened after each way of closing it.
class HelpFromDialogs : public CConduitsFixture {
  protected:
    void SetUp() override {
        CConduitsFixture::SetUp();
        Start(kIni);
    }
};

TEST_F(HelpFromDialogs, OtherConduitsHelpButtonAndF1) {
    CPipeView* pipes = ShowPipes();
    ASSERT_NE(pipes, nullptr);
    // The first function opens the dialog and the second works it while it is open. The second
    // ends with Cancel, so that the click that opened the dialog can return.
    ui::RunModal<CConduitDlg>([&] { ui::Click(*pipes, CPipeView::IDC_OTHER_CONDUITS); },
                              [&](CConduitDlg& dlg) {
                                  ui::Click(dlg, CConduitDlg::IDC_HELPBUTTON);
                                  // 131176 is the topic expected for this dialog, and the last two
                                  // arguments are the key and modifier that close help.
                                  // GetHelpWindow() is dereferenced at once, so the click before
                                  // it must already have opened the window.
                                  help::UseWhileModal(*m_app->GetHelpWindow(), dlg, 131176,
                                                      Qt::Key_Escape, Qt::NoModifier);
                                  QTest::keyClick(dlg.GetDlgItem(CConduitDlg::IDC_DUCT_WIDTH),
                                                  Qt::Key_F1);
                                  // Esc in the first round must have closed help only. Had it
                                  // reached the dialog, there would be no open dialog left for
                                  // this second round.
                                  help::UseWhileModal(*m_app->GetHelpWindow(), dlg, 131176,
                                                      Qt::Key_W, Qt::ControlModifier);
                                  ui::Click(dlg, IDC_CANCEL);
                              });
}

TEST_F(HelpFromDialogs, KFactorHelpButtonAndF1) {
    ui::RunModal<CKFactorDlg>([&] { Command(ID_KFACTOR); },
                              [&](CKFactorDlg& dlg) {
                                  QTest::keyClick(dlg.GetDlgItem(CKFactorDlg::IDC_CV), Qt::Key_F1);
                                  help::UseWhileModal(*m_app->GetHelpWindow(), dlg, 131184,
                                                      Qt::Key_W, Qt::ControlModifier);
                                  ui::Click(dlg, CKFactorDlg::IDC_HELPBUTTON);
                                  help::UseWhileModal(*m_app->GetHelpWindow(), dlg, 131184,
                                                      Qt::Key_Escape, Qt::NoModifier);
                                  ui::Click(dlg, IDC_CANCEL);
                              });
}

} // namespace
