#pragma once
// A running program in a fresh folder with fresh settings, a fluids database
// written for the test, and ways to drive it with real input events.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "calc/PipeDoc.h"
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"
#include "framework/widgets/FormView.h"
#include "framework/widgets/HelpWindow.h"
#include "resources/CommandIds.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"
#include "views/OptionFlags.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace fluidstest {

// A record with the given identity and a density and viscosity that are
// easy to check by hand: rho = A + C*T (method 2), mu = A*T^B (method 4).
inline CFluProp Record(const std::string& name, int state, float rhoA, float rhoC, float muA,
                       float muB) {
    CFluProp r;
    r.m_strName = name;
    r.m_strSymbol = "X" + std::to_string(name.size());
    r.m_strReference = "Test";
    r.m_nState = static_cast<std::int16_t>(state);
    r.m_nDenMethod = 2;
    r.m_nVisMethod = 4;
    r.m_fMolWt = 18.0f;
    r.m_nTMin = 250;
    r.m_nTMax = 400;
    r.m_nPMin = 50;
    r.m_nPMax = 5000;
    r.m_fDenConst[0] = rhoA;
    r.m_fDenConst[2] = rhoC;
    r.m_fVisConst[0] = muA;
    r.m_fVisConst[1] = muB;
    r.UpdateStateTag();
    return r;
}

// Ten records: 0 the user-defined fluid, then nine test fluids in the
// states gas, liquid, saturated vapour, saturated liquid in turn.
inline CFluPropArray TenRecords() {
    CFluPropArray db;
    db.Resize(10);
    for (int i = 1; i < 10; ++i)
        db.GetFluid(i) = Record("Fluid " + std::to_string(i), 1 + (i - 1) % 4,
                                1000.0f + 10.0f * static_cast<float>(i), -0.5f,
                                1.0e-3f * static_cast<float>(i), -0.25f);
    db.m_nStored = 10;
    return db;
}

// Writes db as a database file (no backup, no messages).
inline void WriteDatabase(const std::string& path, CFluPropArray& db) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    {
        CArchive ar(f, CArchive::store);
        db.Serialize(ar);
    }
    std::fclose(f);
}

// Reads a database file back (throws on a damaged file).
inline CFluPropArray ReadDatabase(const std::string& path) {
    CFluPropArray db;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ADD_FAILURE() << "cannot open " << path;
        return db;
    }
    {
        CArchive ar(f, CArchive::load);
        db.Serialize(ar);
    }
    std::fclose(f);
    return db;
}

inline bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The Options switches are program-wide: each test starts as the program does.
        g_bVaporTest = 0;
        g_bAvgFanningMenu = 1;
        g_bDisableJst = 1;
        g_bNoJstError = 0;
        g_bKFactorOpen = 0;
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
    }
    void TearDown() override {
        m_app.reset();
        std::filesystem::current_path(m_oldDir);
        EXPECT_EQ(m_box.Pending(), 0u) << "an expected message box was not shown";
    }

    std::string DatabasePath() const { return m_dir.File("DVFLUDB0.DAT"); }

    // Starts the program in the test folder (settings: the folder's own
    // DRAVIK.INI, absent unless the test wrote one).
    void Start() {
        m_app = std::make_unique<CPipeFlowApp>(false);
        ASSERT_TRUE(m_app->InitInstance());
        // The help file built beside the program.
        if (const char* bin = std::getenv("DRAVIK_BINARY_DIR"))
            m_app->m_strHelpFilePath = std::string(bin) + "/src/app/dravik.HLP";
        Frame()->show();
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }

    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CPipeDoc* Doc() const { return m_app->GetPipeDoc(); }
    CFormView* Shown() const { return Frame()->GetActiveView(); }
    int ShownId() const { return Shown() ? Shown()->GetTemplateId() : 0; }

    // Clicks a command of the menu bar ("&Calculator", "F&luids", ...).
    void ClickMenuBar(int nID) {
        QAction* a = Frame()->FindMenuItem(nID);
        ASSERT_NE(a, nullptr);
        QMenuBar* bar = Frame()->menuBar();
        const QRect r = bar->actionGeometry(a);
        ASSERT_TRUE(r.isValid()) << "menu-bar command " << nID << " is not on the bar";
        QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    // Opens the drop-down that holds command nID and clicks the item.
    void ClickMenuItem(int nID) {
        QAction* item = Frame()->FindMenuItem(nID);
        ASSERT_NE(item, nullptr);
        QMenuBar* bar = Frame()->menuBar();
        QMenu* popup = nullptr;
        for (QAction* top : bar->actions())
            if (top->menu() && top->menu()->actions().contains(item))
                popup = top->menu();
        ASSERT_NE(popup, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(popup->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        ASSERT_TRUE(item->isEnabled()) << "menu item " << nID << " is grey";
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
        QApplication::processEvents();
    }

    // Runs action, which opens a modal dialog of type Dlg, and fn on that
    // dialog as soon as it shows (from inside its own event loop). A dialog
    // that does not open, or is still open after fn, fails the test; the
    // latter is closed so that no test can hang on it.
    template <class Dlg>
    void RunModal(const std::function<void()>& action, const std::function<void(Dlg&)>& fn) {
        QTimer timer;
        timer.setInterval(5);
        bool ran = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dlg = dynamic_cast<Dlg*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            timer.stop();
            ran = true;
            fn(*dlg);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dlg->done(IDCANCEL);
            }
        });
        timer.start();
        action();
        timer.stop();
        EXPECT_TRUE(ran) << "the expected dialog did not open";
    }

    // The help topic on show after the last help call.
    unsigned long HelpContext() const {
        CHelpWindow* w = m_app->GetHelpWindow();
        return w ? w->CurrentContext() : 0;
    }

    CTempDir m_dir;
    std::filesystem::path m_oldDir;
    CScriptedMessageBox m_box;
    std::unique_ptr<CPipeFlowApp> m_app;
};

} // namespace fluidstest
