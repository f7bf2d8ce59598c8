// The calculator's commands: the Options menu, the clipboard through the
// focused field, "&Kfactor", help and the hidden message.
#include "CalculatorFixture.h"
#include "fluids/PropGlobals.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/HelpWindow.h"
#include "framework/widgets/ViewRegistry.h"
#include "resources/DialogTemplate.h"
#include "views/KFactorRequest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

using V = CFlowView;

// Reads back what the commands changed: the check marks of the Options menu and the topic of the
// help window. Both helpers return a value, and the ASSERT_ macros compile only in functions
// returning void, so they use EXPECT_ and carry on after a failure. KFactorCommand builds on this
// class.
class FlowCommands : public CCalculatorFixture {
  protected:
    // The check marks of the Options menu as the user sees them opened.
    std::vector<bool> OptionChecks() {
        QMenu* m = OpenMenu("&Options");
        std::vector<bool> checks;
        // This order fixes the meaning of each position in the vectors the tests compare; a new
        // item moves every expected list.
        for (int id : {ID_OPTIONS_TESTSTATE, ID_OPTIONS_AVGFANNING, ID_OPTIONS_DISABLEJST,
                       ID_OPTIONS_NOJSTERROR}) {
            QAction* a = Frame()->FindMenuItem(id);
            EXPECT_TRUE(a->isEnabled());
            checks.push_back(a->isChecked());
        }
        // The popup is closed before returning, so a test can go straight on to ChooseMenuItem.
        CloseMenu(m);
        return checks;
    }
    unsigned long HelpContext() {
        CHelpWindow* help = m_app->GetHelpWindow();
        EXPECT_NE(help, nullptr) << "no help window";
        EXPECT_TRUE(help && help->isVisible());
        // Without a help window the result has all bits set, which matches no topic the tests
        // expect, so the caller's comparison fails too instead of a null pointer being followed.
        return help ? help->CurrentContext() : ~0ul;
    }
};

TEST_F(FlowCommands, OptionItemsToggleTheirSwitchesAndCheckMarks) {
    EXPECT_EQ(OptionChecks(), (std::vector<bool>{false, true, true, false}));
    ChooseMenuItem("&Options", ID_OPTIONS_TESTSTATE);
    EXPECT_EQ(g_bVaporTest, 1);
    ChooseMenuItem("&Options", ID_OPTIONS_DISABLEJST);
    // This switch starts checked, as the first vector shows, so choosing it once clears it.
    EXPECT_EQ(g_bDisableJst, 0);
    EXPECT_EQ(OptionChecks(), (std::vector<bool>{true, true, false, false}));
    ChooseMenuItem("&Options", ID_OPTIONS_NOJSTERROR);
    ChooseMenuItem("&Options", ID_OPTIONS_AVGFANNING);
    // From {true, true, false, false} the last item goes on and the second goes off; the two items
    // not chosen keep their marks.
    EXPECT_EQ(OptionChecks(), (std::vector<bool>{true, false, false, true}));
    // Choosing each item again restores its mark.
    for (int id : {ID_OPTIONS_TESTSTATE, ID_OPTIONS_AVGFANNING, ID_OPTIONS_DISABLEJST,
                   ID_OPTIONS_NOJSTERROR})
        ChooseMenuItem("&Options", id);
    EXPECT_EQ(OptionChecks(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Doc()->m_bAvgFanning, 1) << "the menu does not drive the calculation's blend";
}

TEST_F(FlowCommands, SwitchesReachTheDocumentAtTheNextTransfer) {
    Doc()->m_Fluids.Resize(2);
    ChooseMenuItem("&Options", ID_OPTIONS_TESTSTATE);
    ChooseMenuItem("&Options", ID_OPTIONS_DISABLEJST);
    // Set by hand to the opposite of what the menu now says, so the 0 expected below can come only
    // from the transfer.
    g_bJstOff = 1;
    // The length itself does not matter here; leaving an edited field is what starts the transfer.
    TypeAndLeave(V::IDC_LENGTH, "11");
    EXPECT_EQ(Doc()->m_Fluids.GetFluid(0).m_bTestState, 1);
    EXPECT_EQ(g_bJstOff, 0);
}

TEST_F(FlowCommands, PasteThenUndoThroughTheFocusedField) {
    // A finished calculation comes first, because only then can the caption's return to "Do
    // Calculation" show that the paste made the results out of date.
    Calculate();
    ASSERT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    QTest::mouseClick(Edit(V::IDC_LENGTH), Qt::LeftButton);
    Key(Qt::Key_V, Qt::ControlModifier);
    // The field was clicked but nothing was selected, so a plain line edit would have inserted the
    // text at the caret.
    EXPECT_EQ(Text(V::IDC_LENGTH), "12.5") << "the paste replaces the whole text";
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    // The view remembers which control the undo text belongs to, by its id.
    EXPECT_EQ(View()->m_nUndoCtrl, V::IDC_LENGTH);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.") << "the buffer keeps the text for a second undo";
    // The other keys of the same commands.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Text(V::IDC_LENGTH), "12.5");
    Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.");
    // A paste counts as the user's edit: leaving the field transfers it.
    Key(Qt::Key_V, Qt::ControlModifier);
    Leave();
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 12.5);
}

TEST_F(FlowCommands, CopyTakesTheWholeTextOfTheFocusedField) {
    // Emptied first, so that the text found below must come from the copy.
    QGuiApplication::clipboard()->clear();
    // The click selects nothing; the copy must still take the whole text.
    QTest::mouseClick(Edit(V::IDC_DIAMETER), Qt::LeftButton);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "0.0254");
    QTest::mouseClick(Edit(V::IDC_KFACTOR), Qt::LeftButton);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1.");
    // The menu items do the same on the field that had the focus before the menu opened.
    QTest::mouseClick(Edit(V::IDC_LENGTH), Qt::LeftButton);
    ChooseMenuItem("&Edit", ID_EDIT_COPY);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "10.");
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    ChooseMenuItem("&Edit", ID_EDIT_PASTE);
    // No decimal point is added yet: the pasted text stays as it came while the field has not been
    // left.
    EXPECT_EQ(Text(V::IDC_LENGTH), "7");
    ChooseMenuItem("&Edit", ID_EDIT_UNDO);
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.");
}

TEST_F(FlowCommands, KeysWithoutHandlersDoNothing) {
    QTest::mouseClick(Edit(V::IDC_LENGTH), Qt::LeftButton);
    Key(Qt::Key_A, Qt::ControlModifier); // select all, so that a cut would show
    // Without a selection a cut would have nothing to remove, and the check of the text below
    // would prove nothing.
    ASSERT_TRUE(Edit(V::IDC_LENGTH)->hasSelectedText());
    // Noted so that a key which switches to another view is caught as well as one which changes
    // the text.
    const int shown = Shown()->GetTemplateId();
    // Ctrl+X would cut in a plain edit; here it is an accelerator nobody takes.
    for (auto key : {std::pair{Qt::Key_X, Qt::ControlModifier},
                     {Qt::Key_N, Qt::ControlModifier},
                     {Qt::Key_O, Qt::ControlModifier},
                     {Qt::Key_S, Qt::ControlModifier},
                     {Qt::Key_F6, Qt::NoModifier},
                     {Qt::Key_F6, Qt::ShiftModifier},
                     {Qt::Key_Delete, Qt::ShiftModifier}})
        Key(key.first, key.second);
    // Covers both cut keys of the list, Ctrl+X and Shift+Delete.
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.");
    EXPECT_EQ(Shown()->GetTemplateId(), shown);
    EXPECT_TRUE(Frame()->isVisible());
}

TEST_F(FlowCommands, HelpKeysOpenTheCalculatorTopic) {
    QTest::mouseClick(Edit(V::IDC_LENGTH), Qt::LeftButton);
    Key(Qt::Key_F1);
    EXPECT_EQ(HelpContext(), 131173u);
    EXPECT_EQ(m_app->GetHelpWindow()->CurrentTitle(), "Calculator");
    // Hidden so that the visibility check in HelpContext proves that Shift+F1 opened the window
    // again.
    m_app->GetHelpWindow()->hide();
    // The help window may have taken the activation; the frame needs it back before its field can
    // receive keys.
    ActivateFrame();
    QTest::mouseClick(Edit(V::IDC_LENGTH), Qt::LeftButton);
    Key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(HelpContext(), 131173u);
}

TEST_F(FlowCommands, RightDoubleClickShowsTheHiddenNoteOnlyForItsLength) {
    TypeAndLeave(V::IDC_LENGTH, "-121");
    QTest::mouseDClick(View(), Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_TRUE(m_boxes.Boxes().empty());
    TypeAndLeave(V::IDC_LENGTH, "-123");
    // The answer has to be arranged before the double click, because the box opens while the click
    // is being handled.
    m_boxes.Expect(IDOK);
    QTest::mouseDClick(View(), Qt::RightButton, {}, QPoint(4, 4));
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    // rfind from position 0 can match only at the very start, so this tests the prefix without
    // fixing the rest of the text.
    EXPECT_EQ(m_boxes.Boxes()[0].text.rfind("Dravik\u00ae was written", 0), 0u)
        << m_boxes.Boxes()[0].text;
    EXPECT_EQ(m_boxes.Boxes()[0].style & 0x0F, MB_OK);
}

// ---- "&Kfactor" with a stand-in for the K-factor dialog ----

namespace {

// Ids 1 and 2 are the usual IDOK and IDCANCEL, which is how the buttons end the dialog; 300 is the
// field that the data exchange and the tests address.
const CDialogTemplate::Item kStandInItems[] = {
    {300, CDialogTemplate::Edit, "", 10, 10, 60, 12},
    {1, CDialogTemplate::DefPushButton, "OK", 10, 30, 40, 14},
    {2, CDialogTemplate::PushButton, "Cancel", 60, 30, 40, 14},
};
// The id 9112 must agree with the dialog's constructor and with the call that unregisters the
// template in TearDown.
const CDialogTemplate kStandInTemplate = {9112, "K stand-in", 120, 50, "MS Sans Serif",
                                          8,    kStandInItems};

// A small modal dialog that returns the total typed into its field.
class CStandInKDialog : public CDialog {
  public:
    CStandInKDialog() : CDialog(9112) {}
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 300, m_fTotalK); }
    float m_fTotalK = 0;
};

// A copy of what the view passed in, taken before the dialog runs, so a test can check it after
// the command has returned.
CKFactorRequest g_lastRequest;
// The user's part of the dialog, run while it is open. A test must set it before choosing the
// command, since calling an empty std::function throws, and it must end the dialog or DoModal does
// not return.
std::function<void(CStandInKDialog&)> g_drive;

class CFlowViewWithKDialog : public CFlowView {
  protected:
    // Replaces the step that runs the K-factor dialog, so the rest of the command is the real
    // view's code.
    int RunKFactor(CKFactorRequest& request) override {
        g_lastRequest = request;
        CStandInKDialog dlg;
        // DoModal blocks, so the script is queued first and fires from the dialog's own event
        // loop. Capturing dlg by reference works because it lives until DoModal has returned.
        QTimer::singleShot(0, [&dlg] { g_drive(dlg); });
        const int rc = dlg.DoModal();
        // The total is handed back whatever the outcome; the caller has to go by the return code
        // to ignore it after Cancel.
        request.m_fTotalK = dlg.m_fTotalK;
        return rc;
    }
};

} // namespace

// Starts the program with a calculator whose K-factor dialog is the small one above. Start is
// deferred because the template and the view factory must be registered before the program creates
// its view.
class KFactorCommand : public FlowCommands {
  protected:
    KFactorCommand() { m_bDeferStart = true; }
    void SetUp() override {
        RegisterDialogTemplate(kStandInTemplate);
        CViewRegistry::Register(IDD_FLOWVIEW,
                                []() -> CFormView* { return new CFlowViewWithKDialog; });
        // With the start deferred this prepares the fixture without running the program, which is
        // why Start follows.
        FlowCommands::SetUp();
        Start();
    }
    // The program goes down first, while its view class and template are still registered.
    // Clearing them and the script keeps the next test from meeting this view or references to
    // locals that are gone.
    void TearDown() override {
        FlowCommands::TearDown();
        CViewRegistry::Register(IDD_FLOWVIEW, nullptr);
        UnregisterDialogTemplate(9112);
        g_drive = nullptr;
    }
};

TEST_F(KFactorCommand, OkCarriesTheTotalIntoTheCalculator) {
    Calculate();
    // The checks inside the script count only if it ran, so the flag is asserted after the
    // command.
    bool ran = false;
    g_drive = [&](CStandInKDialog& dlg) {
        ran = true;
        EXPECT_EQ(g_bKFactorOpen, 1);
        QLineEdit* e = dlg.GetEdit(300);
        // Selects the initial text, so that the typed total replaces it.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, "4.2");
        QTest::keyClick(e, Qt::Key_Return); // the default button OK
    };
    ChooseBarCommand(ID_KFACTOR);
    ASSERT_TRUE(ran);
    EXPECT_FLOAT_EQ(g_lastRequest.m_fEntranceDia, 0.0254f);
    EXPECT_FLOAT_EQ(g_lastRequest.m_fExitDia, 0.0254f);
    // The same 0.0254 m bore as the two diameters above, divided by 0.0254 m per inch, gives 1.
    EXPECT_NEAR(g_lastRequest.m_fValveDia, 1.0f, 1e-6) << "the valve diameter is in inches";
    EXPECT_EQ(Text(V::IDC_KFACTOR), "4.2");
    // The total travels as a float, so the comparison is made in single precision; 4.2f widened to
    // double is not 4.2.
    EXPECT_FLOAT_EQ(static_cast<float>(Doc()->m_dKFactor), 4.2f);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    EXPECT_EQ(g_bKFactorOpen, 0);
}

TEST_F(KFactorCommand, CancelLeavesKAndTheCaption) {
    Calculate();
    g_drive = [](CStandInKDialog& dlg) {
        QTest::keyClicks(dlg.GetEdit(300), "9");
        QTest::keyClick(dlg.GetEdit(300), Qt::Key_Escape);
    };
    ChooseBarCommand(ID_KFACTOR);
    // The 9 typed before Escape reaches neither the field nor the document.
    EXPECT_EQ(Text(V::IDC_KFACTOR), "1.");
    EXPECT_DOUBLE_EQ(Doc()->m_dKFactor, 1.0);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    EXPECT_EQ(g_bKFactorOpen, 0);
}

TEST_F(KFactorCommand, F1WhileTheDialogIsOpenShowsTheDialogsTopic) {
    unsigned long during = 0;
    g_drive = [&](CStandInKDialog& dlg) {
        QTest::keyClick(dlg.GetEdit(300), Qt::Key_F1);
        // Read inside the script because the topic matters while the dialog is still open.
        during = HelpContext();
        // Cancel ends the modal loop; without it the command below would not return.
        QTest::mouseClick(dlg.GetButton(2), Qt::LeftButton);
    };
    ChooseBarCommand(ID_KFACTOR);
    EXPECT_EQ(during, 131184u);
    // With the dialog gone, the same key in the calculator must lead to the calculator's topic
    // again.
    ActivateFrame();
    QTest::mouseClick(Edit(V::IDC_LENGTH), Qt::LeftButton);
    Key(Qt::Key_F1);
    EXPECT_EQ(HelpContext(), 131173u);
}
