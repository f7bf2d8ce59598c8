// The window services on their own: templates into controls, notifications,
// data exchange with its refusals, dialogs, command routing, message boxes.
#include "framework/NumberText.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogUnits.h"
#include "framework/widgets/FormView.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/QtMessageBox.h"
#include "framework/widgets/WaitCursor.h"
#include "framework/widgets/WinApp.h"
#include "resources/AcceleratorTable.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplate.h"
#include "resources/MenuTemplate.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

using T = CDialogTemplate;

// Each row gives an id, a kind, a text, a position and a size in dialog units, then optional
// flags. kGroup marks the first radio button of a group: 30 to 32 form one group, 50 and 51 the
// next. The ids and the group starts are repeated as plain numbers in CTestDlg and in the tests,
// so change them together.
const T::Item kItems[] = {
    {10, T::Edit, "", 10, 10, 60, 12},     // float 0..100
    {11, T::Edit, "", 10, 26, 60, 12},     // 16-bit integer
    {12, T::Edit, "", 10, 42, 60, 12},     // text, at most 5 characters
    {20, T::ListBox, "", 80, 10, 60, 40},  // list
    {21, T::DropList, "", 80, 54, 60, 50}, // drop-down list
    {30, T::AutoRadio, "A", 150, 10, 30, 10, T::kGroup},
    {31, T::AutoRadio, "B", 150, 22, 30, 10},
    {32, T::AutoRadio, "C", 150, 34, 30, 10},
    {40, T::AutoCheck, "Check", 150, 48, 40, 10},
    {50, T::AutoRadio, "X", 150, 62, 30, 10, T::kGroup},
    {51, T::AutoRadio, "Y", 150, 74, 30, 10},
    {60, T::LText, "Label", 10, 60, 40, 8},
    {61, T::PushButton, "Other", 10, 80, 40, 14},
    {1, T::DefPushButton, "OK", 200, 10, 40, 14},
    {2, T::PushButton, "Cancel", 200, 28, 40, 14},
};
const CDialogTemplate kTemplate = {9001, "Test dialog", 250, 100, "MS Sans Serif", 8, kItems};

// A modal dialog on template 9001 that counts the notifications it gets and keeps its exchanged
// fields public, so a test can read them after the dialog has closed. The starting values differ
// from what an untouched control would show, which makes the first write into the controls
// visible.
class CTestDlg : public CDialog {
  public:
    CTestDlg() : CDialog(9001) {
        // The handlers capture id and n by value because they run long after these loops have
        // ended. One handler per pair of id and notification lets a test tell, for example, Change
        // from Update on the same edit.
        for (int id : {10, 11, 12})
            for (Notify n : {Change, Update, KillFocus, SetFocus})
                MapNotify(id, n, [this, id, n] { ++m_notes[{id, n}]; });
        for (int id : {20, 21})
            for (Notify n : {SelChange, DblClk})
                MapNotify(id, n, [this, id, n] { ++m_notes[{id, n}]; });
        for (int id : {30, 31, 40, 61})
            MapNotify(id, Clicked, [this, id] { ++m_notes[{id, Clicked}]; });
    }
    // The lists need their entries before a selection is written to them: the exchange selects by
    // index, 1 in the list and 2 in the drop-down, and an index past the end selects nothing.
    bool OnInitDialog() override {
        for (const char* s : {"zero", "one", "two"}) {
            AddString(20, s);
            AddString(21, s);
        }
        return CDialog::OnInitDialog();
    }
    // One routine serves both directions, fields to controls and back. The order of the calls
    // matters: a refusal ends the reading, so fields above the refused one already hold their new
    // values and those below keep the old ones. Each DDV check follows the DDX call of its own
    // field, so a number out of range is stored before it is refused.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, 10, m_fValue);
        DDV_MinMaxFloat(dx, m_fValue, 0.0f, 100.0f);
        DDX_Text(dx, 11, m_nCount);
        DDX_Text(dx, 12, m_strName);
        DDV_MaxChars(dx, m_strName, 5);
        DDX_LBIndex(dx, 20, m_nList);
        DDX_CBIndex(dx, 21, m_nCombo);
        DDX_Radio(dx, 30, m_nRadio);
        DDX_Check(dx, 40, m_nCheck);
        DDX_Radio(dx, 50, m_nRadio2);
        ++m_nExchanges;
    }
    // Uses find because operator[] would add a zero entry; asking for a count thus leaves the map
    // as it is, and an empty map still means that nothing was notified.
    int Notes(int id, Notify n) const {
        auto it = m_notes.find({id, n});
        return it == m_notes.end() ? 0 : it->second;
    }
    // Opening the dialog and moving the focus can leave counts behind, so call this just before
    // the steps whose notifications are to be counted.
    void ClearNotes() { m_notes.clear(); }

    float m_fValue = 0.0254f;
    std::int16_t m_nCount = 7;
    std::string m_strName = "ab";
    std::int16_t m_nList = 1;
    std::int16_t m_nCombo = 2;
    // Counts from the start of the group, not by id: 2 stands for button 32, and a click on button
    // 30 makes it 0.
    std::int16_t m_nRadio = 2;
    std::int16_t m_nCheck = 1;
    std::int16_t m_nRadio2 = 0;
    int m_nExchanges = 0;
    std::map<std::pair<int, Notify>, int> m_notes;
};

// Registers the template around each test, since CTestDlg and CRouteView refer to it only by the
// id 9001. The message box double lives as long as the test, so an answer can be scripted before a
// dialog runs.
class Framework : public ::testing::Test {
  protected:
    void SetUp() override { RegisterDialogTemplate(kTemplate); }
    void TearDown() override {
        UnregisterDialogTemplate(9001);
        // An answer scripted with Expect that no message box has used up fails the test, so a
        // refusal that did not happen is noticed even if the test itself does not look for it.
        EXPECT_EQ(m_boxes.Pending(), 0u);
    }
    // Runs the dialog modally and drives it with fn; returns DoModal's result.
    int Run(CTestDlg& dlg, std::function<void(CTestDlg&)> fn) {
        // The driver is set up first because DoModal does not return until the dialog ends; fn
        // runs while it is open. For the same reason fn must close the dialog, by a button, a key
        // or EndDialog, or the test hangs.
        ui::WhenModal([&dlg, fn](QWidget*) {
            // Focus checks and focus notifications depend on the window being active, so fn starts
            // only after that.
            QApplication::setActiveWindow(&dlg);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
            fn(dlg);
        });
        return dlg.DoModal();
    }
    // The click brings the focus and Ctrl+A selects the old text, so the first key typed replaces
    // all of it in one change. Typing "12" therefore makes two changes, not three.
    static void TypeOver(CTestDlg& dlg, int id, const char* text) {
        QLineEdit* e = dlg.GetEdit(id);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, QString::fromUtf8(text));
    }
    CScriptedMessageBox m_boxes;
};

} // namespace

TEST_F(Framework, TemplateBecomesControlsAtTheirDialogUnitPositions) {
    CTestDlg dlg;
    Run(dlg, [](CTestDlg& d) {
        // The units come from the dialog's own font, so the expected pixels follow whatever font
        // the machine really supplies.
        const CDialogUnits du(d.font());
        EXPECT_EQ(du.BaseY(), QFontMetrics(d.font()).height());
        for (const T::Item& item : kItems) {
            QWidget* w = d.GetDlgItem(item.nID);
            ASSERT_NE(w, nullptr) << item.nID;
            const QRect r = du.ToPixels(item.x, item.y, item.cx, item.cy);
            EXPECT_EQ(w->pos(), r.topLeft()) << item.nID;
            // In a dialog template the height of a drop-down list counts the opened list too, here
            // 50 units, so the closed control is not that tall and only its position is compared.
            if (item.kind != T::DropList) {
                EXPECT_EQ(w->size(), r.size()) << item.nID;
            }
        }
        EXPECT_EQ(d.size(), du.ToPixels(250, 100));
        EXPECT_EQ(d.windowTitle().toStdString(), "Test dialog");
        EXPECT_NE(qobject_cast<QListWidget*>(d.GetDlgItem(20)), nullptr);
        EXPECT_NE(qobject_cast<QComboBox*>(d.GetDlgItem(21)), nullptr);
        EXPECT_NE(qobject_cast<QLabel*>(d.GetDlgItem(60)), nullptr);
        EXPECT_EQ(d.GetDlgItem(99), nullptr);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(Framework, DialogUnitsUseTheAverageCharacterWidthAndHeight) {
    // A face that is not installed must still give a usable font of the size asked for.
    const QFont font = CDialogUnits::TemplateFont("No Such Face", 8);
    EXPECT_EQ(font.pointSize(), 8);
    const CDialogUnits du(font);
    QFontMetrics fm(font);
    const int alphabet =
        fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The alphabet has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it. A width of 338 gives 13, then 14 / 2 = 7; a width of 312 gives 12,
    // then 13 / 2 = 6.
    EXPECT_EQ(du.BaseX(), (alphabet / 26 + 1) / 2);
    EXPECT_EQ(du.X(4), du.BaseX());
    EXPECT_EQ(du.Y(8), du.BaseY());
    // Adding 2 before dividing by 4 rounds to the nearest pixel: with a base of 7, 362 units make
    // 2534, and 2536 / 4 = 634 where plain division would give 633.
    EXPECT_EQ(du.X(362), (362 * du.BaseX() + 2) / 4);
}

TEST_F(Framework, ExchangeWritesFieldsToControlsAndReadsThemBack) {
    CTestDlg dlg;
    const int rc = Run(dlg, [](CTestDlg& d) {
        EXPECT_EQ(d.GetDlgItemText(10), "2.54e-002");
        EXPECT_EQ(d.GetDlgItemText(11), "7");
        EXPECT_EQ(d.GetDlgItemText(12), "ab");
        EXPECT_EQ(d.GetCurSel(20), 1);
        EXPECT_EQ(d.GetCurSel(21), 2);
        EXPECT_EQ(d.GetCheckedRadioButton(30, 32), 32);
        EXPECT_EQ(d.GetCheck(40), 1);
        EXPECT_EQ(d.GetCheckedRadioButton(50, 51), 50) << "a second group keeps its own button";
        // The blanks around the number are part of the test: they must not lead to a refusal.
        TypeOver(d, 10, " 42.5 ");
        TypeOver(d, 11, "-300");
        TypeOver(d, 12, "xyz");
        QListWidget* list = qobject_cast<QListWidget*>(d.GetDlgItem(20));
        // The entries of a Qt list are drawn in its viewport, and visualItemRect gives viewport
        // coordinates, so the click has to go there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(d.GetButton(30), Qt::LeftButton);
        QTest::mouseClick(d.GetButton(40), Qt::LeftButton);
        QTest::mouseClick(d.GetButton(51), Qt::LeftButton);
        EXPECT_EQ(d.GetCheckedRadioButton(30, 32), 30) << "radios of one group exclude each other";
        QTest::mouseClick(d.GetButton(1), Qt::LeftButton);
    });
    EXPECT_EQ(rc, IDOK);
    EXPECT_FLOAT_EQ(dlg.m_fValue, 42.5f);
    EXPECT_EQ(dlg.m_nCount, -300);
    EXPECT_EQ(dlg.m_strName, "xyz");
    EXPECT_EQ(dlg.m_nList, 0);
    // Nobody touched the drop-down, so reading back must return the index that was written at the
    // start.
    EXPECT_EQ(dlg.m_nCombo, 2);
    EXPECT_EQ(dlg.m_nRadio, 0);
    EXPECT_EQ(dlg.m_nCheck, 0);
    EXPECT_EQ(dlg.m_nRadio2, 1);
}

TEST_F(Framework, RefusedFieldKeepsTheDialogOpenWithTheFocusOnIt) {
    // One refusal per row. "1e" lacks the digits of its exponent, "150" is a good number outside
    // the range, and 40000 is an integer but above 32767, the largest a 16-bit field holds.
    const struct {
        int id;
        const char* typed;
        const char* message;
    } rows[] = {
        {10, "abc", "Please enter a number."},
        {10, "-0", "Please enter a number."}, // a zero must begin with the digit 0
        {10, "1e", "Please enter a number."},
        {10, "150", "Please enter a number between 0 and 100."},
        {11, "1.5", "Please enter an integer."},
        {11, "40000", "Please enter an integer."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        m_boxes.Clear();
        CTestDlg dlg;
        bool focused = false, open = false;
        // Must come before Run, because the box appears during the click on OK, inside the
        // dialog's modal loop.
        m_boxes.Expect(IDOK);
        const int rc = Run(dlg, [&](CTestDlg& d) {
            TypeOver(d, row.id, row.typed);
            // For the rows on the integer edit, a good 99 goes into the field exchanged before it,
            // to show that it is kept. It also moves the focus away, so finding the focus on edit
            // 11 afterwards proves that the refusal put it there.
            if (row.id != 10)
                TypeOver(d, 10, "99");
            QTest::mouseClick(d.GetButton(1), Qt::LeftButton);
            // Both states are noted before EndDialog, since they say nothing once the dialog has
            // closed.
            open = d.isVisible();
            focused = d.GetEdit(row.id)->hasFocus();
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(rc, IDCANCEL);
        EXPECT_TRUE(open) << "OK was refused";
        EXPECT_TRUE(focused);
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_EQ(m_boxes.Texts()[0], row.message);
        EXPECT_EQ(m_boxes.Boxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
        // Fields before the refused one keep their new values; the rest stay.
        const float expected = row.id != 10                      ? 99.0f
                               : std::string(row.typed) == "150" ? 150.0f
                                                                 : 0.0254f;
        // "150" reaches the field because the range is checked after the text has been stored;
        // "abc", "-0" and "1e" never become a number, so 0.0254 stays.
        EXPECT_FLOAT_EQ(dlg.m_fValue, expected);
        EXPECT_EQ(dlg.m_nList, 1);
    }
}

TEST_F(Framework, TextLimitStopsTypingAtItsLength) {
    CTestDlg dlg;
    Run(dlg, [](CTestDlg& d) {
        // The template row of this edit sets no limit; the 5 comes from the DDV_MaxChars call in
        // DoDataExchange. The last two letters never get in, so OK finds nothing to refuse and no
        // box is scripted.
        TypeOver(d, 12, "toolong");
        EXPECT_EQ(d.GetDlgItemText(12), "toolo");
        QTest::mouseClick(d.GetButton(1), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.m_strName, "toolo");
}

TEST_F(Framework, NotificationsComeFromTheUserNotFromTheProgram) {
    CTestDlg dlg;
    Run(dlg, [](CTestDlg& d) {
        // Puts the focus on a known edit first, so that the later click on edit 10 brings exactly
        // one SetFocus. The notes of this move are then dropped.
        d.GotoDlgCtrl(11);
        d.ClearNotes();
        d.SetDlgItemText(10, "5");
        // Writes the fields to the controls, which covers the exchange as a source of changes:
        // edit 10 goes from "5" back to its field's value.
        d.UpdateData(false);
        d.SetCurSel(20, 2);
        d.SetCurSel(21, 0);
        d.SetCheck(40, 0);
        EXPECT_TRUE(d.m_notes.empty()) << "the program's own changes notify nobody";

        TypeOver(d, 10, "12");
        EXPECT_EQ(d.Notes(10, CDialogBase::Change), 2);
        EXPECT_EQ(d.Notes(10, CDialogBase::Update), 2);
        EXPECT_EQ(d.Notes(10, CDialogBase::SetFocus), 1);
        EXPECT_FALSE(d.GetEdit(10)->text().isEmpty());
        // Tab follows the template's order from edit 10 to edit 11, so one key gives a KillFocus
        // on the first and a SetFocus on the second.
        QTest::keyClick(d.GetEdit(10), Qt::Key_Tab);
        EXPECT_EQ(d.Notes(10, CDialogBase::KillFocus), 1);
        EXPECT_EQ(d.Notes(11, CDialogBase::SetFocus), 1);

        QListWidget* list = qobject_cast<QListWidget*>(d.GetDlgItem(20));
        const QPoint p = list->visualItemRect(list->item(0)).center();
        // The program left entry 2 selected above, so clicking entry 0 is a real change.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(d.Notes(20, CDialogBase::SelChange), 1);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(d.Notes(20, CDialogBase::DblClk), 1);

        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(21));
        combo->setFocus();
        // Starts from index 0, set by the program above, so one step down must end at 1 with a
        // single notification.
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(d.GetCurSel(21), 1);
        EXPECT_EQ(d.Notes(21, CDialogBase::SelChange), 1);

        QTest::mouseClick(d.GetButton(31), Qt::LeftButton);
        EXPECT_EQ(d.Notes(31, CDialogBase::Clicked), 1);
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(Framework, EnterPressesTheDefaultOrTheFocusedButtonAndEscapeCancels) {
    {
        CTestDlg dlg;
        const int rc = Run(dlg, [](CTestDlg& d) {
            TypeOver(d, 11, "12");
            // The edit does not keep Enter for itself; it reaches the default button, so the
            // fields are read back just as after a click on OK.
            QTest::keyClick(d.GetEdit(11), Qt::Key_Return);
        });
        EXPECT_EQ(rc, IDOK);
        EXPECT_EQ(dlg.m_nCount, 12);
    }
    {
        CTestDlg dlg;
        Run(dlg, [](CTestDlg& d) {
            d.GetButton(61)->setFocus();
            QTest::keyClick(d.GetButton(61), Qt::Key_Return);
            EXPECT_EQ(d.Notes(61, CDialogBase::Clicked), 1);
            EXPECT_TRUE(d.isVisible()) << "the focused button took Enter, not OK";
            QTest::keyClick(d.GetButton(61), Qt::Key_Escape);
        });
        // Asks the dialog itself for its result, which has to agree with what DoModal returns in
        // the other two cases.
        EXPECT_EQ(dlg.result(), IDCANCEL);
    }
    {
        CTestDlg dlg;
        const int rc = Run(dlg, [](CTestDlg& d) {
            TypeOver(d, 11, "99");
            QTest::mouseClick(d.GetButton(2), Qt::LeftButton);
        });
        EXPECT_EQ(rc, IDCANCEL);
        EXPECT_EQ(dlg.m_nCount, 7) << "Cancel reads nothing back";
    }
}

TEST_F(Framework, ListHelpersWorkOnListsAndDropDowns) {
    CTestDlg dlg;
    Run(dlg, [](CTestDlg& d) {
        for (int id : {20, 21}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(d.GetCount(id), 3);
            EXPECT_EQ(d.GetItemText(id, 1), "one");
            EXPECT_EQ(d.GetItemText(id, 3), "");
            // Valid indexes are 0 to 2 here. An index past the end clears the selection instead of
            // keeping the old one or stopping at the last entry.
            d.SetCurSel(id, 5);
            EXPECT_EQ(d.GetCurSel(id), -1) << "an index past the end selects nothing";
            d.ResetContent(id);
            EXPECT_EQ(d.GetCount(id), 0);
            // AddString returns the new entry's index, 0 again after the reset. The degree sign
            // checks that text beyond ASCII survives the way into the control and back.
            EXPECT_EQ(d.AddString(id, "\u00b0C"), 0);
            d.SetCurSel(id, 0);
            EXPECT_EQ(d.GetDlgItemText(id), "\u00b0C");
        }
        d.EndDialog(IDCANCEL);
    });
}

// ---- command routing ----

namespace {

// Shared by the handlers of the application, the view and the frame below; the order of its
// entries shows who took each command. It outlives a single test, so clear it before the commands
// to be checked.
std::vector<std::string> g_log;

// The last stop of the route. 5001 and 5002 are also taken further up, so their entries from here
// would show a wrong order; only 5003 should get this far.
class CRouteApp : public CWinApp {
  public:
    CRouteApp() {
        MapCommand(5001, [] { g_log.push_back("app 5001"); });
        MapCommand(5002, [] { g_log.push_back("app 5002"); });
        MapCommand(5003, [] { g_log.push_back("app 5003"); });
    }
    bool InitInstance() override { return true; }
    CFrameWnd* Frame() {
        if (!m_pMainWnd)
            m_pMainWnd = std::make_unique<CFrameWnd>();
        return m_pMainWnd.get();
    }
};

// Has an update handler for 5003 but no command handler, so the look of the item is decided here
// while the command itself travels on to the application. It uses the dialog's template and can be
// created only while the fixture has that registered.
class CRouteView : public CFormView {
  public:
    CRouteView() : CFormView(9001) {
        MapCommand(5001, [] { g_log.push_back("view 5001"); });
        MapUpdateUI(5003, [](CCmdUI& ui) {
            ui.Enable(false);
            ui.SetCheck(1);
        });
    }
};

class CRouteFrame : public CFrameWnd {
  public:
    CRouteFrame() {
        MapCommand(5001, [] { g_log.push_back("frame 5001"); });
        MapCommand(5002, [] { g_log.push_back("frame 5002"); });
    }
};

} // namespace

TEST_F(Framework, CommandsGoToTheViewThenTheFrameThenTheApplication) {
    CRouteApp app;
    // The frame is never handed the application, yet routing ends there, so an application object
    // must exist while commands are routed. Declared first, it is also destroyed last.
    CRouteFrame frame;
    auto* view = new CRouteView;
    view->Create(frame.ViewArea(), nullptr, 9001);
    g_log.clear();
    EXPECT_TRUE(frame.RouteCommand(5001)); // before any view is shown
    frame.ActivateView(view);
    EXPECT_TRUE(frame.RouteCommand(5001));
    EXPECT_TRUE(frame.RouteCommand(5002));
    EXPECT_TRUE(frame.RouteCommand(5003));
    EXPECT_FALSE(frame.RouteCommand(5004));
    // Four entries for five commands: 5004 has no handler anywhere, so it returns false and logs
    // nothing. 5001 appears twice, from the frame while no view was active and then from the view.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"frame 5001", "view 5001", "frame 5002", "app 5003"}));

    // Update handlers first (anywhere on the route), else "is there a handler".
    CCmdUI a(5003), b(5002), c(5004);
    // The view's update handler wins even though the application could carry out 5003. 5002 has no
    // update handler and is enabled because the frame handles it; 5004 has neither, so it is
    // disabled and the call returns false.
    EXPECT_TRUE(frame.RouteUpdate(a));
    EXPECT_FALSE(a.m_bEnabled);
    EXPECT_EQ(a.m_nCheck, 1);
    EXPECT_TRUE(frame.RouteUpdate(b));
    EXPECT_TRUE(b.m_bEnabled);
    EXPECT_FALSE(frame.RouteUpdate(c));
    EXPECT_FALSE(c.m_bEnabled);
    // The view was created with the id 9001; making it the active one gives it the pane's id.
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
}

TEST_F(Framework, MenuItemsAreGreyedAndCheckedWhenTheirDropDownOpens) {
    CRouteApp app;
    CRouteFrame frame;
    // Rows between Popup and End belong to the drop-down, and the row after End sits on the bar
    // itself. The four entries cover a handled command, one with an update handler, one that
    // nobody handles and one greyed by the template although it has a handler.
    const CMenuTemplate::Row rows[] = {
        {CMenuTemplate::Popup, "&Test", 0},
        {CMenuTemplate::Command, "Routed", 5002},
        {CMenuTemplate::Command, "Checked", 5003},
        {CMenuTemplate::Command, "Nobody", 5004},
        {CMenuTemplate::Command, "Grey", 5001, CMenuTemplate::kGrayed},
        {CMenuTemplate::End, "", 0},
        {CMenuTemplate::Command, "&Bar", 5005},
    };
    const CMenuTemplate menu{1, rows};
    const CAcceleratorTable::Entry keys[] = {{'Q', CAcceleratorTable::kControl, 5002}};
    const CAcceleratorTable accel{1, keys};
    frame.LoadFrame(menu, accel);
    auto* view = new CRouteView;
    view->Create(frame.ViewArea(), nullptr, 9001);
    frame.ActivateView(view);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QMenu* popup = frame.menuBar()->actions()[0]->menu();
    // A real click, because the states are worked out when the drop-down opens; they are checked
    // while it is still open.
    QTest::mouseClick(frame.menuBar(), Qt::LeftButton, {},
                      frame.menuBar()->actionGeometry(frame.menuBar()->actions()[0]).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_TRUE(frame.FindMenuItem(5002)->isEnabled());
    EXPECT_FALSE(frame.FindMenuItem(5003)->isEnabled());
    EXPECT_TRUE(frame.FindMenuItem(5003)->isChecked());
    EXPECT_FALSE(frame.FindMenuItem(5004)->isEnabled());
    EXPECT_TRUE(frame.FindMenuItem(5001)->isEnabled()) << "a handler enables an item made grey";
    // An open menu takes the keyboard and the mouse, so it has to close before the edit can be
    // clicked and typed in.
    popup->close();
    // Nobody handles 5005, so the rule for entries in a drop-down would have greyed it.
    EXPECT_TRUE(frame.FindMenuItem(5005)->isEnabled()) << "the bar's own items stay enabled";

    g_log.clear();
    QTest::mouseClick(view->GetEdit(10), Qt::LeftButton);
    QTest::keyClick(view->GetEdit(10), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame 5002"})) << "the accelerator beats the edit";
}

// ---- message boxes, cursor and colours ----

TEST(QtMessageBoxTest, OkBoxesWarnAndQuestionsAsk) {
    CQtMessageBox service;
    const struct {
        unsigned style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int answer;
    } rows[] = {
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, IDOK},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes, IDYES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::No, IDNO},
    };
    for (const auto& row : rows) {
        std::string title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // Set up before Show, which blocks until a button is pressed. The box is examined while
        // open and its properties are copied out for the checks after the call.
        ui::WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            QTest::mouseClick(box->button(row.press), Qt::LeftButton);
        });
        EXPECT_EQ(service.Show("Line one\n\nLine three", row.style), row.answer);
        EXPECT_EQ(title, "Dravik - Incompressible Pipe Flow");
        EXPECT_EQ(text, "Line one\n\nLine three");
        EXPECT_EQ(icon, row.icon);
        // The low four bits of the style choose the set of buttons and the icon bits lie above
        // them, so the mask leaves just the part to compare.
        EXPECT_EQ(buttons, (row.style & 0x0F) == MB_YESNO ? 2 : 1);
    }
}

TEST(QtMessageBoxTest, AQuestionThatCanBeCancelledTakesEscAsCancel) {
    CQtMessageBox service;
    // Each answer by its button, and Esc, as a user gives them.
    const struct {
        QMessageBox::StandardButton press; // NoButton: the Esc key
        int answer;
    } rows[] = {{QMessageBox::Yes, IDYES},
                {QMessageBox::No, IDNO},
                {QMessageBox::Cancel, IDCANCEL},
                {QMessageBox::NoButton, IDCANCEL}};
    for (const auto& row : rows) {
        int buttons = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ui::WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            buttons = static_cast<int>(box->buttons().size());
            icon = box->icon();
            // There is no button to look up for NoButton, so that row presses Esc and must get the
            // same answer as the Cancel button.
            if (row.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(box->button(row.press), Qt::LeftButton);
        });
        EXPECT_EQ(service.Show("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), row.answer)
            << "button " << row.press;
        EXPECT_EQ(buttons, 3);
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

TEST(WaitCursorTest, ShowsTheHourglassWhileItLives) {
    // Qt keeps override cursors on a stack, and one left over from elsewhere would make the last
    // check fail for the wrong reason.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // The inner block ends this object's life before the last check, which shows that its
        // destructor takes the cursor away again.
        CWaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DialogColorsTest, GreyWindowsWithWhiteEditsAndLists) {
    // Changes the palette of the whole application, not of one window. The given grey goes to
    // windows and buttons alike, while Base, the background of edits and lists, has to stay white.
    CWinApp::SetDialogBkColor(QColor(192, 192, 192), Qt::black);
    const QPalette pal = QApplication::palette();
    EXPECT_EQ(pal.color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(pal.color(QPalette::Button), QColor(192, 192, 192));
    EXPECT_EQ(pal.color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(pal.color(QPalette::Base), QColor(255, 255, 255));
}
