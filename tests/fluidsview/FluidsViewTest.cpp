// The fluids view in the running program: listing, picking, committing on
// the way out, the failed load, Fluid Information, help and colours.
#include "FluidsFixture.h"

#include "framework/NumberText.h"
#include "framework/Win1252.h"
#include "units/Units.h"
#include "views/FlowView.h"
#include "views/FluidInfoDlg.h"
#include "views/FluidsView.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <cmath>

using namespace fluidstest;

namespace {

// Drives the fluids view through menu commands and mouse clicks and checks the list, the document
// and the calculator. Most tests write a database with StartWith, open the view with OpenFluids
// and pick with ClickEntry. A pick lives in the view alone until a command leaves for another
// view; only then does the document take over the fluid, and the calculator shows what the
// evaluation made of it. The database must therefore be on disk before the view is opened, and the
// calculator is looked up after the switch, because both views are found in the same pane.
class FluidsViewTest : public ProgramTest {
  protected:
    // Takes a copy because WriteDatabase needs a non-const reference, so a temporary such as
    // TenRecords() can be passed and a caller's own db stays usable for expected values.
    void StartWith(CFluPropArray db) {
        WriteDatabase(DatabasePath(), db);
        Start();
    }
    // Returns null when the shown view is of another class, for example after a failed load, so
    // callers assert the pointer before using it.
    CFluidsView* OpenFluids() {
        ChooseBarCommand(ID_VIEW_FLUIDS);
        EXPECT_EQ(ShownId(), IDD_FLUIDSVIEW);
        return dynamic_cast<CFluidsView*>(Frame()->FindView(AFX_IDW_PANE_FIRST));
    }
    // Control 1010 of the view is the list; the cast gives null if the control is absent or of
    // another class.
    QListWidget* List(CFluidsView* v) { return qobject_cast<QListWidget*>(v->GetDlgItem(1010)); }
    // The mouse events go to the viewport, because that is the widget in a Qt item view that
    // receives them, and visualItemRect is in its coordinates. The entry is scrolled into sight
    // first, or its centre could lie outside the visible area and the click would miss it.
    void ClickEntry(CFluidsView* v, int row, bool bDouble = false) {
        QListWidget* list = List(v);
        ASSERT_NE(list, nullptr);
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // A double-click is a click followed by the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (bDouble)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Looks in the same pane as OpenFluids, so it gives the calculator only after the switch to it
    // and null while another view is shown.
    CFlowView* Calculator() {
        return dynamic_cast<CFlowView*>(Frame()->FindView(AFX_IDW_PANE_FIRST));
    }
    // A text that does not parse fails the test but still returns a value, so the checks that
    // follow run as well.
    static float Number(const std::string& text) {
        float v = 0;
        EXPECT_TRUE(ParseFieldNumber(text, v)) << text;
        return v;
    }
};

TEST_F(FluidsViewTest, ListsEveryRecordInOrderInFourColumnsWithEntryZeroSelected) {
    StartWith(TenRecords());
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    QListWidget* list = List(v);
    ASSERT_EQ(list->count(), 10);
    // TenRecords gives record i the state 1 + (i - 1) % 4, and the tags repeat in the same rhythm:
    // records 1, 5 and 9 are {g}, record 4 is {sl}. Record 0 lies outside the cycle and carries
    // {u}.
    const char* tags[] = {"{g}", "{l}", "{sv}", "{sl}"};
    EXPECT_EQ(list->item(0)->text().toStdString(), "User Defined{u}");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(list->item(i)->text().toStdString(),
                  "Fluid " + std::to_string(i) + tags[(i - 1) % 4]);
    EXPECT_EQ(list->currentRow(), 0);
    // The label names what the list highlights.
    EXPECT_EQ(v->GetDlgItemText(1037), "User Defined{u}");
    // Four columns: a quarter of the client width each, filled top to bottom.
    EXPECT_EQ(list->gridSize().width(), list->viewport()->width() / 4);
    // Wrapping is what turns a top-to-bottom flow into columns; without it the list would be one
    // long column.
    EXPECT_EQ(list->flow(), QListView::TopToBottom);
    EXPECT_TRUE(list->isWrapping());
    // Opening the view has loaded the database, hence the count of 10, but has not changed the
    // document's fluid.
    EXPECT_EQ(Doc()->m_nFluid, 0);
    EXPECT_EQ(Doc()->m_nFluidCount, 10);
}

// Follows one pick through its two stages: first only the label and m_nSelected change, then
// leaving for the calculator brings the index, the name, the density and the viscosity into the
// document.
TEST_F(FluidsViewTest, PickIsCommittedOnlyWhenLeavingForTheCalculator) {
    StartWith(TenRecords());
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    // Kept for an exact comparison: a mere pick must not cause an evaluation that changes the
    // density.
    const double densityBefore = Doc()->m_dDensity;
    ClickEntry(v, 3);
    EXPECT_EQ(v->GetDlgItemText(1037), "Fluid 3{sv}");
    EXPECT_EQ(v->m_nSelected, 3);
    // The document still has the user-defined fluid.
    EXPECT_EQ(Doc()->m_nFluid, 0);
    // Until a commit the name has no state tag, although the list shows "User Defined{u}"; the
    // committed name further down does include its tag.
    EXPECT_EQ(Doc()->m_strFluidName, "User Defined");
    EXPECT_EQ(Doc()->m_dDensity, densityBefore);

    ChooseBarCommand(ID_VIEW_CALCULATOR);
    ASSERT_EQ(ShownId(), IDD_FLOWVIEW);
    EXPECT_EQ(Doc()->m_nFluid, 3);
    EXPECT_EQ(Doc()->m_strFluidName, "Fluid 3{sv}");
    // Record 3: rho = 1030 - 0.5 T, mu = 3e-3 T^-0.25, at the calculator's T.
    const double T = Doc()->m_dTemperature;
    // At 298.15 K this gives 1030 - 149.075 = 880.925 for the density and about 7.22e-4 for the
    // viscosity. The tolerances are relative because the two values lie six orders of magnitude
    // apart.
    const double rho = 1030.0 - 0.5 * T;
    const double mu = 3.0e-3 * std::pow(T, -0.25);
    EXPECT_NEAR(Doc()->m_dDensity, rho, 1e-4 * rho);
    EXPECT_NEAR(Doc()->m_dViscosity, mu, 1e-4 * mu);
    CFlowView* calc = Calculator();
    ASSERT_NE(calc, nullptr);
    // The calculator shows the value in the unit chosen there, so the number is multiplied by that
    // unit's factor before it is compared with the hand-calculated one.
    const double shownRho = Number(calc->GetDlgItemText(CFlowView::IDC_DENSITY)) *
                            CUnits::Factor(CUnits::Density, calc->m_nUnitDensity);
    const double shownMu = Number(calc->GetDlgItemText(CFlowView::IDC_VISCOSITY)) *
                           CUnits::Factor(CUnits::Viscosity, calc->m_nUnitViscosity);
    EXPECT_NEAR(shownRho, rho, 2e-5 * rho);
    EXPECT_NEAR(shownMu, mu, 2e-5 * mu);
    // The polynomial density ignores pressure; T lies inside the range.
    EXPECT_EQ(calc->GetDlgItemText(CFlowView::IDC_FLUID), "Fluid 3{sv}    P ignored");
    // An empty text means no limit was hit: 298.15 K lies between the record's 250 and 400.
    EXPECT_EQ(calc->GetDlgItemText(CFlowView::IDC_RANGEERROR), "");

    // Back and forth without a new pick keeps the fluid; Fluids -> Fluids does nothing.
    ChooseBarCommand(ID_VIEW_FLUIDS);
    // The second command arrives while the fluids view is already shown. It must neither leave the
    // view nor reset the pick.
    ChooseBarCommand(ID_VIEW_FLUIDS);
    EXPECT_EQ(ShownId(), IDD_FLUIDSVIEW);
    // Uses the pointer from the first opening: the view is hidden and shown again, not built anew,
    // and its list still stands on row 3.
    EXPECT_EQ(List(v)->currentRow(), 3);
}

// The hidden list hears every document update; one that changes only results
// (a Calculate) leaves its entries, their order and the pick as they were,
// without building them again.
TEST_F(FluidsViewTest, ACalculateLeavesTheListAsItIs) {
    StartWith(TenRecords());
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    ClickEntry(v, 4);
    QListWidget* list = List(v);
    // A mark that only the entries themselves carry: a refill would lose it.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setData(Qt::UserRole + 7, i);
    // Leaving commits record 4 and sends the document's update to the list, which is hidden from
    // here on but still reachable through its pointer.
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    CFlowView* calc = Calculator();
    ASSERT_NE(calc, nullptr);
    // Two rounds, so that a calculation following another one without any change in between is
    // covered too.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(calc->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
        // Proves that the click really calculated; otherwise the marks would survive simply
        // because no update was sent.
        EXPECT_EQ(calc->m_pDoc->m_bStale, 0) << "not calculated";
    }
    // Stops here if the count changed, because the rows read below would no longer be the marked
    // ones.
    ASSERT_EQ(list->count(), 10);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->data(Qt::UserRole + 7), QVariant(i)) << "entry " << i;
    EXPECT_EQ(list->currentRow(), 4);
    ChooseBarCommand(ID_VIEW_FLUIDS);
    // Showing the view again must not move the selection either.
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(list->item(4)->text().toStdString(), "Fluid 4{sl}");
}

// Four columns cut long names; the entry under the mouse tells the whole.
TEST_F(FluidsViewTest, ACutNameIsReadInFullInItsTooltip) {
    // Kept in the test as well as written to the file, because the expected tooltip text is put
    // together from these records.
    CFluPropArray db = TenRecords();
    db.GetFluid(5).m_strName = "Ethylene glycol-water 30 %";
    db.GetFluid(5).UpdateStateTag();
    db.GetFluid(6).m_strName = "Ethylene glycol-water 50 %";
    db.GetFluid(6).UpdateStateTag();
    StartWith(db);
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    QListWidget* list = List(v);
    // Two neighbouring rows with different names show that the tip follows the entry under the
    // mouse and is not left over from the row before.
    for (int row : {5, 6}) {
        QListWidgetItem* item = list->item(row);
        const QString full = item->text();
        // Guards the test's own premise: if the text fitted its column, a tooltip would prove
        // nothing about cut names.
        EXPECT_GT(list->fontMetrics().horizontalAdvance(full), list->gridSize().width())
            << "the name is cut in its column";
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        // The event needs the position twice, in viewport and in screen coordinates. Sending it
        // directly avoids the wait for the hover delay, and sendEvent returns only after it was
        // handled, so the tip can be checked at once.
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), full);
        EXPECT_EQ(full.toStdString(),
                  Win1252ToUtf8(db.GetFluid(row).m_strName) + db.GetFluid(row).m_strStateTag);
        QToolTip::hideText();
    }
}

// The calculator's fluid line (control 1000) is one line high: a long name
// is cut there so that the note of what the evaluation ignores stays in sight.
TEST_F(FluidsViewTest, ALongFluidNameLeavesItsNoteInSight) {
    CFluPropArray db = TenRecords();
    db.GetFluid(5).m_strName = "Ethylene glycol-water 30 %";
    db.GetFluid(5).UpdateStateTag();
    db.GetFluid(6).m_strName = "Propylene glycol-water 40 %";
    db.GetFluid(6).UpdateStateTag();
    StartWith(db);
    // Two long names and then a short one, so the label must also go back to showing a name whole
    // after it has cut others.
    for (int row : {5, 6, 2}) {
        CFluidsView* v = OpenFluids();
        ASSERT_NE(v, nullptr);
        ClickEntry(v, row);
        ChooseBarCommand(ID_VIEW_CALCULATOR);
        CFlowView* calc = Calculator();
        ASSERT_NE(calc, nullptr);
        auto* label = qobject_cast<QLabel*>(calc->GetDlgItem(CFlowView::IDC_FLUID));
        ASSERT_NE(label, nullptr);
        // What the line would say with unlimited room: name, state tag, four blanks and the note.
        // For row 2 that is "Fluid 2{l}    P ignored". The note appears because these records use
        // the polynomial density, which does not depend on pressure.
        const std::string full = Win1252ToUtf8(db.GetFluid(row).m_strName) +
                                 db.GetFluid(row).m_strStateTag + "    P ignored";
        const QString shown = label->text();
        // With word wrap on, a long text would run on into a second line that a control one line
        // high cannot show.
        EXPECT_FALSE(label->wordWrap());
        EXPECT_TRUE(shown.endsWith(QStringLiteral("    P ignored"))) << shown.toStdString();
        // Measured with the label's own font, this shows that the text was shortened to fit and is
        // not merely clipped at the edge, where the note would be lost.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width())
            << shown.toStdString();
        // The tooltip holds the uncut text, so nothing is lost to the user when the line itself is
        // shortened.
        EXPECT_EQ(label->toolTip().toStdString(), full);
        if (row == 2) // a short name is shown whole
            EXPECT_EQ(shown.toStdString(), full);
        else
            EXPECT_TRUE(shown.startsWith(QStringLiteral("Ethylene glycol")) ||
                        shown.startsWith(QStringLiteral("Propylene glycol")))
                << shown.toStdString();
    }
}

// The commit belongs to leaving the fluids view, not to arriving at the calculator, so another
// destination must bring the same result. Record 6 has state 1 + 5 % 4 = 2, a liquid, hence the
// tag {l}.
TEST_F(FluidsViewTest, LeavingForThePipesViewCommitsToo) {
    StartWith(TenRecords());
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    ClickEntry(v, 6);
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_EQ(ShownId(), IDD_PIPEVIEW);
    EXPECT_EQ(Doc()->m_nFluid, 6);
    EXPECT_EQ(Doc()->m_strFluidName, "Fluid 6{l}");
}

TEST_F(FluidsViewTest, CalculatorShowsTheRangeWarningOfTheCommittedFluid) {
    CFluPropArray db = TenRecords();
    db.GetFluid(5).m_nTMin = 300; // the calculator's 298.15 K is moved up
    StartWith(db);
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    ClickEntry(v, 5);
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    CFlowView* calc = Calculator();
    ASSERT_NE(calc, nullptr);
    // The reset temperature is stored in the document itself, so later calculations start from 300
    // K and not from 298.15 K.
    EXPECT_DOUBLE_EQ(Doc()->m_dTemperature, 300.0);
    EXPECT_EQ(calc->GetDlgItemText(CFlowView::IDC_RANGEERROR),
              "ERROR: T or P reset to range limit.");
    // Evaluated at the limit: 1050 - 0.5 * 300 = 900. At the original 298.15 K it would be
    // 900.925, far outside the tolerance.
    EXPECT_NEAR(Doc()->m_dDensity, 1050.0 - 0.5 * 300.0, 1e-3);
}

TEST_F(FluidsViewTest, CalculatorShowsPsatOfTheCommittedFluidWithTestStateOn) {
    CFluPropArray db = TenRecords();
    // A propane-like liquid on the Soave-Redlich-Kwong equation; the state
    // test estimates its vapour pressure.
    CFluProp& r = db.GetFluid(5);
    r.m_strName = "Propane";
    r.m_nState = CFluProp::liquid;
    // Unlike the polynomial of the other records, this method needs molar mass, critical
    // temperature, critical pressure and acentric factor, so all of them are set here.
    r.m_nDenMethod = 6;
    r.m_fDenConst[0] = 0.0f;   // liquid root
    r.m_fDenConst[1] = 0.152f; // acentric factor
    r.m_fDenConst[2] = 0.0f;
    r.m_fMolWt = 44.1f;
    r.m_fTc = 369.8f;
    r.m_fPc = 42.5f;
    r.UpdateStateTag();
    StartWith(db);

    // "&Test State" on, from the calculator's Options menu.
    ChooseMenuItem(ID_OPTIONS_TESTSTATE);
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    ClickEntry(v, 5);
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    CFlowView* calc = Calculator();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(Doc()->m_nFluid, 5);
    // The equation of state uses the pressure.
    EXPECT_EQ(calc->GetDlgItemText(CFlowView::IDC_FLUID), "Propane{l}");
    // Read from the document's own record, since the evaluation leaves its estimate there and the
    // test's db never sees it.
    const float psat = Doc()->m_Fluids.GetFluid(5).m_fPsatEst;
    EXPECT_GT(psat, 8e5f); // propane at 298 K: about 9.5e5 Pa
    EXPECT_LT(psat, 1.1e6f);
    const std::string label = calc->GetDlgItemText(CFlowView::IDC_PSAT);
    const std::string unit = CUnits::Name(CUnits::Pressure, calc->m_nUnitPressure);
    // The label is made of "Psat = " (7 characters), the number, one blank and the unit. With
    // "Psat = 9.5 bar" the length is 14, and the number is the 14 - 7 - 3 - 1 = 3 characters from
    // position 7. The size check before the cut keeps that length above zero.
    ASSERT_EQ(label.rfind("Psat = ", 0), 0u) << label;
    ASSERT_GT(label.size(), 8 + unit.size());
    EXPECT_EQ(label.substr(label.size() - unit.size()), unit);
    EXPECT_NEAR(Number(label.substr(7, label.size() - 7 - unit.size() - 1)) *
                    CUnits::Factor(CUnits::Pressure, calc->m_nUnitPressure),
                psat, 1e-5 * psat);
}

TEST_F(FluidsViewTest, MissingDatabaseKeepsThePreviousViewAndIsTriedAgain) {
    // Starts without a database file. The program comes up normally, because the file is first
    // needed when the fluids view is opened.
    Start();
    ASSERT_EQ(ShownId(), IDD_FLOWVIEW);
    // The answer must be queued before the command, since the message box opens and is answered
    // while the command is still running.
    m_boxes.Expect(IDOK);
    ChooseBarCommand(ID_VIEW_FLUIDS);
    ASSERT_EQ(m_boxes.Texts(), std::vector<std::string>{"DVFLUDB0.DAT: not found."});
    EXPECT_EQ(ShownId(), IDD_FLOWVIEW);
    // The failed load must not leave a half-made view behind in the frame.
    EXPECT_EQ(Frame()->FindView(IDD_FLUIDSVIEW), nullptr);
    // The enabled state is brought up to date here, so the check sees the menu as it stands after
    // the failure.
    Frame()->UpdateMenuItems();
    EXPECT_FALSE(Frame()->FindMenuItem(ID_FLUIDS_EDITOR)->isEnabled());

    // Once the file is there the next "F&luids" loads it.
    CFluPropArray db = TenRecords();
    WriteDatabase(DatabasePath(), db);
    ChooseBarCommand(ID_VIEW_FLUIDS);
    EXPECT_EQ(ShownId(), IDD_FLUIDSVIEW);
    // Still the one box of the first attempt: the second one loaded without a message.
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
}

TEST_F(FluidsViewTest, InformationShowsTheRecordAndTheSaturationNoteOnlyWhenSaturated) {
    CFluPropArray db = TenRecords();
    // Limits that differ from the other records and include a negative number and the largest
    // 16-bit value, so swapped fields or a lost sign would show.
    CFluProp& r = db.GetFluid(2);
    r.m_nTMin = -40;
    r.m_nTMax = 373;
    r.m_nPMin = 101;
    r.m_nPMax = 32767;
    r.m_strReference = "Caf\xe9 1987"; // Windows-1252 e acute
    StartWith(db);
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);

    // One visit to the dialog: the list entry, whether a double-click or the Information button
    // opens it, the expected text for each control, and whether the saturation note is visible.
    // Only {sv} and {sl} records have the note.
    struct Row {
        int entry;
        bool bDouble;
        std::vector<std::pair<int, std::string>> texts;
        bool bNote;
    } rows[] = {
        {4,
         false,
         {{1000, "Fluid 4{sl}"},
          {1039, "250"},
          {1040, "400"},
          {1041, "50"},
          {1042, "5000"},
          {1043, "2"},
          {1044, "4"},
          {1038, "Test"}},
         true},
        {3, true, {{1000, "Fluid 3{sv}"}}, true},
        {1, true, {{1000, "Fluid 1{g}"}}, false},
        {2,
         false,
         {{1000, "Fluid 2{l}"},
          {1039, "-40"},
          {1040, "373"},
          {1041, "101"},
          {1042, "32767"},
          {1038, "Caf\u00e9 1987"}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        // The first function opens the dialog and the second drives it while it is open. The
        // second must close it, or the opening click would not return.
        ui::RunModal<CFluidInfoDlg>(
            [&] {
                // A double-click opens the dialog by itself; a single click only selects, so
                // button 1009 has to follow.
                if (row.bDouble) {
                    ClickEntry(v, row.entry, true);
                } else {
                    ClickEntry(v, row.entry);
                    QTest::mouseClick(v->GetButton(1009), Qt::LeftButton);
                }
            },
            [&](CFluidInfoDlg& dlg) {
                EXPECT_EQ(dlg.windowTitle().toStdString(), "Fluid Information");
                for (const auto& [id, text] : row.texts)
                    EXPECT_EQ(dlg.GetDlgItemText(id), text) << "control " << id;
                // In this dialog 1010 is the note, while in the view the same number is the list.
                // Its text is present in either case; only its visibility depends on the state.
                EXPECT_EQ(dlg.GetDlgItem(1010)->isVisible(), row.bNote);
                EXPECT_EQ(dlg.GetDlgItemText(1010), "Sat.: Not a Function of Pressure");
                // With the focus on control 1, the Return key below closes the dialog.
                EXPECT_EQ(dlg.GetFocusId(), 1);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
    }
    // Looking changes nothing in the document.
    EXPECT_EQ(Doc()->m_nFluid, 0);
    EXPECT_EQ(Doc()->m_strFluidName, "User Defined");
}

// The limits must appear as plain digits with at most a minus sign: 32767 and not 32,767. The
// cases reach both ends of the 16-bit range.
TEST_F(FluidsViewTest, LimitTextsDoNotDependOnTheLocale) {
    const std::pair<int, const char*> cases[] = {
        {273, "273"}, {373, "373"}, {-40, "-40"}, {0, "0"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [limit, text] : cases)
        EXPECT_EQ(CFluidInfoDlg::LimitText(limit), text);
}

TEST_F(FluidsViewTest, HelpTopicsOfTheViewAndOfTheEditorWhileItRuns) {
    StartWith(TenRecords());
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    QTest::keyClick(List(v), Qt::Key_F1);
    EXPECT_EQ(HelpContext(), 131175u);
    EXPECT_EQ(m_app->GetHelpWindow()->CurrentTitle(), "Fluids");
    // Hidden, so that the next request is made with the help window closed.
    m_app->GetHelpWindow()->hide();
    QTest::keyClick(List(v), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(HelpContext(), 131175u);

    // While the editor runs, F1, Shift+F1 and the editor's Help button must lead to three
    // different topics, all asked for with the same dialog open.
    ui::RunModal<QDialog>(
        [&] { ChooseMenuItem(ID_FLUIDS_EDITOR); },
        [&](QDialog& dlg) {
            // F1 in the editor reaches the view, which knows the editor runs.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            EXPECT_EQ(HelpContext(), 131186u);
            EXPECT_EQ(m_app->GetHelpWindow()->CurrentTitle(), "Fluids Database Editor");
            // Shift+F1 still names the view's own topic.
            Frame()->RouteCommand(ID_CONTEXT_HELP);
            EXPECT_EQ(HelpContext(), 131175u);
            // The editor's Help button has a topic of its own.
            QTest::mouseClick(dlg.findChild<QPushButton*>("IDC_1091"), Qt::LeftButton);
            EXPECT_EQ(HelpContext(), 328982u);
            EXPECT_EQ(m_app->GetHelpWindow()->CurrentTitle(), "Density and Viscosity Methods");
            // Button 1306 cancels the editor; nothing was changed, so no question comes up.
            QTest::mouseClick(dlg.findChild<QPushButton*>("IDC_1306"), Qt::LeftButton);
        });
    // Once the editor has closed, F1 must lead to the view's topic again, so the view may not go
    // on believing that the editor runs.
    QTest::keyClick(List(v), Qt::Key_F1);
    EXPECT_EQ(HelpContext(), 131175u);
    // The information dialog's own topic is in the file, linked from the view's.
    EXPECT_NE(m_app->GetHelpWindow()->File().Find(131181), nullptr);
}

TEST_F(FluidsViewTest, GreyFormAndLabelsAroundAWhiteList) {
    StartWith(TenRecords());
    CFluidsView* v = OpenFluids();
    ASSERT_NE(v, nullptr);
    // Renders the view into an image, so the checks below see the colours as painted and not
    // merely as set.
    const QImage img = v->grab().toImage();
    const QColor grey(192, 192, 192);
    // Form background, a point inside the list, the Information button's face.
    EXPECT_EQ(img.pixelColor(2, 2), grey);
    const QRect listRect = List(v)->geometry();
    const QListWidget* list = List(v);
    // The viewport's geometry is relative to the list and the list's to the view, so adding them
    // gives a point in the image. Three pixels in from the bottom right corner it is clear of the
    // frame and of the entries, which start at the top left.
    const QPoint inList =
        listRect.topLeft() + list->viewport()->geometry().bottomRight() - QPoint(3, 3);
    EXPECT_EQ(img.pixelColor(inList), QColor(Qt::white));
    // For the label and the button the palette is asked instead of a pixel, so text or edges drawn
    // over the face do not matter.
    EXPECT_EQ(v->GetDlgItem(1037)->palette().color(QPalette::Window), grey);
    EXPECT_EQ(v->GetButton(1009)->palette().color(QPalette::Button), grey);
}

} // namespace
