#pragma once
#include "ModalDriver.h"
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "calc/PipeDoc.h"
#include "framework/widgets/FormView.h"
#include "resources/CommandIds.h"
#include "settings/Settings.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"
#include "views/FlowView.h"
#include "views/OptionFlags.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Runs each test in a fresh temporary working folder with no settings file,
// the option switches at their start values, and a scripted message box
// that fails the test on any box it was not told to expect. The whole
// application starts as the program does (InitInstance) and is driven by
// real key and mouse events.
class AppFixture : public ::testing::Test {
  public:
    static std::string HelpFilePath() {
        const char* bin = std::getenv("DRAVIK_BINARY_DIR");
        return bin ? std::string(bin) + "/src/app/dravik.HLP" : std::string();
    }
    static std::string DravikExecutable() {
        const char* bin = std::getenv("DRAVIK_BINARY_DIR");
        return bin ? std::string(bin) + "/src/app/dravik" : std::string();
    }

  protected:
    void SetUp() override {
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
        g_bVaporTest = 0;
        g_bAvgFanningMenu = 1;
        g_bDisableJst = 1;
        g_bNoJstError = 0;
        g_bKFactorOpen = 0;
        if (!m_bDeferStart)
            Start();
    }

    void TearDown() override {
        Stop();
        std::filesystem::current_path(m_oldDir);
        EXPECT_EQ(m_boxes.Pending(), 0u) << "an expected message box never came";
    }

    void Start() {
        m_app = std::make_unique<CPipeFlowApp>(false);
        ASSERT_TRUE(m_app->InitInstance());
        m_app->m_strHelpFilePath = HelpFilePath();
        ActivateFrame();
    }
    // Brings the main window back to the front (after the help window took it).
    void ActivateFrame() {
        QWidget* frame = Frame();
        QApplication::setActiveWindow(frame);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    void Stop() {
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
        }
    }
    // Exit as the user does (File, Exit), then start again in the same folder.
    void Restart() {
        ChooseMenuItem("&File", ID_APP_EXIT);
        Stop();
        Start();
    }

    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CPipeDoc* Doc() const { return m_app->GetPipeDoc(); }
    // The calculator, shown (child number 59648) or hidden (101).
    CFlowView* View() const {
        for (int n : {AFX_IDW_PANE_FIRST, IDD_FLOWVIEW})
            if (auto* v = dynamic_cast<CFlowView*>(Frame()->FindView(n)))
                return v;
        return nullptr;
    }
    CFormView* Shown() const { return Frame()->GetActiveView(); }

    QLineEdit* Edit(int id) const { return View()->GetEdit(id); }
    QComboBox* Combo(int id) const { return qobject_cast<QComboBox*>(View()->GetDlgItem(id)); }
    QAbstractButton* Button(int id) const { return View()->GetButton(id); }
    std::string Text(int id) const { return View()->GetDlgItemText(id); }

    // Click into a field, select its text and type over it.
    void Type(int id, const QString& text) {
        QLineEdit* e = Edit(id);
        ASSERT_NE(e, nullptr) << "no edit " << id;
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_TRUE(e->hasFocus()) << "edit " << id << " did not take the focus";
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
    }
    // Tab out of the focused field.
    void Leave() {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    void TypeAndLeave(int id, const QString& text) {
        Type(id, text);
        Leave();
    }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    void Calculate() { Click(CFlowView::IDC_CALCULATE); }
    // A key pressed where the focus is.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : Frame(), static_cast<Qt::Key>(key), mods);
    }
    // Picks entry index of a drop-down list as a user does: a click opens it,
    // the arrow keys move to the entry and Enter chooses it.
    void ChooseUnit(int id, int index) {
        QComboBox* c = Combo(id);
        ASSERT_NE(c, nullptr);
        QTest::mouseClick(c, Qt::LeftButton);
        QAbstractItemView* list = c->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const int steps = index - list->currentIndex().row();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        for (int i = 0; i < -steps; ++i)
            QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->currentIndex().row(), index);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(list->window()->isVisible()) << "the list did not close";
    }

    // The drop-down of the menu bar whose title is title, opened by a click.
    QMenu* OpenMenu(const char* title) {
        QMenuBar* bar = Frame()->menuBar();
        for (QAction* a : bar->actions())
            if (a->text() == QString::fromUtf8(title) && a->menu()) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
                QMenu* m = a->menu();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
                return m;
            }
        ADD_FAILURE() << "no menu " << title;
        return nullptr;
    }
    void CloseMenu(QMenu* m) {
        if (m && m->isVisible())
            m->close();
        QApplication::processEvents();
    }
    // Opens the drop-down and clicks the item of the command.
    void ChooseMenuItem(const char* title, int nCommand) {
        QMenu* m = OpenMenu(title);
        ASSERT_NE(m, nullptr);
        QAction* item = Frame()->FindMenuItem(nCommand);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << "menu item " << nCommand << " is grey";
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        QApplication::processEvents();
    }
    // Clicks a command that sits on the menu bar itself.
    void ChooseBarCommand(int nCommand) {
        QMenuBar* bar = Frame()->menuBar();
        QAction* a = Frame()->FindMenuItem(nCommand);
        ASSERT_NE(a, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
        QApplication::processEvents();
    }

    std::string Settings() const { return CTempDir::Read(m_dir.File("DRAVIK.INI")); }
    void WriteSettings(const std::string& text) { CTempDir::Write(m_dir.File("DRAVIK.INI"), text); }

    bool m_bDeferStart = false; // set in the constructor to write settings first
    CTempDir m_dir;
    CScriptedMessageBox m_boxes;
    std::unique_ptr<CPipeFlowApp> m_app;
    std::filesystem::path m_oldDir;
};
