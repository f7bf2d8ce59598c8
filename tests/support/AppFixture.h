#pragma once
// The whole program in one test. Each test runs in a fresh temporary
// working folder with no settings file (unless the test writes one before
// Start), the program-wide switches at their start values, and a scripted
// message box that fails the test on any box it was not told to expect.
// The application starts as the program does (InitInstance) and is driven
// by real key and mouse events.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "calc/PipeDoc.h"
#include "conduits/ConduitShape.h"
#include "fittings/KFactorDlg.h"
#include "framework/widgets/FormView.h"
#include "framework/widgets/HelpWindow.h"
#include "resources/CommandIds.h"
#include "support/DialogDriver.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"
#include "views/OptionFlags.h"
#include "views/PipeView.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class CAppFixture : public ::testing::Test {
  public:
    // The source and build trees, as the test runner sets them (every test
    // program links the part that does).
    static std::string SourceDir() {
        const char* dir = std::getenv("DRAVIK_SOURCE_DIR");
        return dir ? dir : "";
    }
    static std::string BinaryDir() {
        const char* dir = std::getenv("DRAVIK_BINARY_DIR");
        return dir ? dir : "";
    }
    // The help file and the program built beside each other.
    static std::string HelpFilePath() {
        return BinaryDir().empty() ? std::string() : BinaryDir() + "/src/app/dravik.HLP";
    }
    static std::string DravikExecutable() {
        return BinaryDir().empty() ? std::string() : BinaryDir() + "/src/app/dravik";
    }

  protected:
    void SetUp() override {
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
        // The Options switches, the remembered conduit shape and fittings are
        // program-wide: each test starts as the program does.
        g_bVaporTest = 0;
        g_bAvgFanningMenu = 1;
        g_bDisableJst = 1;
        g_bNoJstError = 0;
        g_bKFactorOpen = 0;
        g_bConduitDialog = 0;
        CConduitShape::ResetRemembered();
        CKFactorDlg::ResetFittings();
    }

    void TearDown() override {
        Stop();
        std::filesystem::current_path(m_oldDir);
        EXPECT_EQ(m_boxes.Pending(), 0u) << "an expected message box never came";
    }

    // Starts the program in the test folder (settings: the folder's own
    // DRAVIK.INI, absent unless the test wrote one) with the built help file.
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
    CFormView* Shown() const { return Frame()->GetActiveView(); }
    int ShownId() const { return Shown() ? Shown()->GetTemplateId() : 0; }
    // A view shown or hidden (a hidden view carries its template number).
    template <class V> V* ViewOf(int nTemplate) const {
        if (auto* v = dynamic_cast<V*>(Shown()))
            return v;
        return dynamic_cast<V*>(Frame()->FindView(nTemplate));
    }

    // A key pressed where the focus is.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : Frame(), static_cast<Qt::Key>(key), mods);
    }

    // The drop-down of the menu bar whose title is title, opened by a click.
    QMenu* OpenMenu(const char* title) {
        for (QAction* a : Frame()->menuBar()->actions())
            if (a->text() == QString::fromUtf8(title) && a->menu())
                return OpenDropDown(a);
        ADD_FAILURE() << "no menu " << title;
        return nullptr;
    }
    void CloseMenu(QMenu* m) {
        if (m && m->isVisible())
            m->close();
        QApplication::processEvents();
    }
    // Opens the drop-down titled title and clicks the item of the command.
    void ChooseMenuItem(const char* title, int nCommand) {
        QMenu* m = OpenMenu(title);
        ASSERT_NE(m, nullptr);
        ClickItem(m, nCommand);
    }
    // Opens the drop-down that holds the command and clicks its item.
    void ChooseMenuItem(int nCommand) {
        QAction* item = Frame()->FindMenuItem(nCommand);
        ASSERT_NE(item, nullptr);
        QAction* top = nullptr;
        for (QAction* a : Frame()->menuBar()->actions())
            if (a->menu() && a->menu()->actions().contains(item))
                top = a;
        ASSERT_NE(top, nullptr) << "menu item " << nCommand << " is in no drop-down";
        ClickItem(OpenDropDown(top), nCommand);
    }
    // Clicks a command that sits on the menu bar itself ("&Calculator", ...).
    void ChooseBarCommand(int nCommand) {
        QMenuBar* bar = Frame()->menuBar();
        QAction* a = Frame()->FindMenuItem(nCommand);
        ASSERT_NE(a, nullptr);
        const QRect r = bar->actionGeometry(a);
        ASSERT_TRUE(r.isValid()) << "menu-bar command " << nCommand << " is not on the bar";
        QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    // The row of a list box that reads text (-1 when none does), and a
    // click on a row.
    static int Row(QListWidget* list, const std::string& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().toStdString() == text)
                return i;
        return -1;
    }
    static void ClickRow(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // The help topic shown last (0 when help was never opened).
    unsigned long HelpContext() const {
        CHelpWindow* h = m_app->GetHelpWindow();
        return h ? h->CurrentContext() : 0;
    }
    std::string HelpTitle() const {
        CHelpWindow* h = m_app->GetHelpWindow();
        return h ? h->CurrentTitle() : std::string();
    }

    std::string Settings() const { return CTempDir::Read(m_dir.File("DRAVIK.INI")); }
    void WriteSettings(const std::string& text) { CTempDir::Write(m_dir.File("DRAVIK.INI"), text); }

    CTempDir m_dir;
    std::filesystem::path m_oldDir;
    CScriptedMessageBox m_boxes;
    std::unique_ptr<CPipeFlowApp> m_app;

  private:
    QMenu* OpenDropDown(QAction* top) {
        QMenuBar* bar = Frame()->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* m = top->menu();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        return m;
    }
    // The item's grey state is brought up to date as its drop-down opens.
    void ClickItem(QMenu* m, int nCommand) {
        QAction* item = Frame()->FindMenuItem(nCommand);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << "menu item " << nCommand << " is grey";
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        QApplication::processEvents();
    }
};
