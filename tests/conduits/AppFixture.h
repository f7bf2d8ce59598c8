#pragma once
// The whole program in one test: the application started in a fresh
// working folder holding the given settings file, with scripted message
// boxes and the built help file.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "calc/PipeDoc.h"
#include "conduits/ConduitShape.h"
#include "fittings/KFactorDlg.h"
#include "framework/widgets/HelpWindow.h"
#include "resources/CommandIds.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"
#include "views/FlowView.h"
#include "views/OptionFlags.h"
#include "views/PipeView.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class CAppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        m_oldDir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
        CConduitShape::ResetRemembered();
        CKFactorDlg::ResetFittings();
        g_bConduitDialog = 0;
        g_bKFactorOpen = 0;
    }
    void TearDown() override {
        m_app.reset();
        std::filesystem::current_path(m_oldDir);
        EXPECT_EQ(m_boxes.Pending(), 0u) << "a scripted answer was not used";
    }

    // Writes DRAVIK.INI and starts the program.
    void Start(const std::string& ini) {
        CTempDir::Write(m_dir.File("DRAVIK.INI"), ini);
        m_app = std::make_unique<CPipeFlowApp>(false);
        ASSERT_TRUE(m_app->InitInstance());
        m_app->m_strHelpFilePath = BinaryDir() + "/src/app/dravik.HLP";
        QApplication::setActiveWindow(Frame());
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // The source and build trees: from the environment when the test runner
    // sets them, else as this test was built.
    static std::string SourceDir() {
        const char* dir = std::getenv("DRAVIK_SOURCE_DIR");
        return dir && *dir ? dir : DRAVIK_TEST_SOURCE_DIR;
    }
    static std::string BinaryDir() {
        const char* dir = std::getenv("DRAVIK_BINARY_DIR");
        return dir && *dir ? dir : DRAVIK_TEST_BINARY_DIR;
    }

    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CPipeDoc* Doc() const { return m_app->GetPipeDoc(); }
    CFormView* Shown() const { return Frame()->GetActiveView(); }
    // A view shown or hidden (a hidden view carries its template number).
    template <class V> V* View(int nTemplate) const {
        if (auto* v = dynamic_cast<V*>(Shown()))
            return v;
        return dynamic_cast<V*>(Frame()->FindView(nTemplate));
    }
    CFlowView* Calculator() const { return View<CFlowView>(IDD_FLOWVIEW); }
    CPipeView* Pipes() const { return View<CPipeView>(IDD_PIPEVIEW); }

    // Menu-bar commands, as the user picks them.
    void Command(int nID) { Frame()->RouteCommand(nID); }
    CPipeView* ShowPipes() {
        Command(ID_VIEW_PIPES);
        auto* v = dynamic_cast<CPipeView*>(Shown());
        EXPECT_NE(v, nullptr);
        return v;
    }
    CFlowView* ShowCalculator() {
        Command(ID_VIEW_CALCULATOR);
        auto* v = dynamic_cast<CFlowView*>(Shown());
        EXPECT_NE(v, nullptr);
        return v;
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

    CTempDir m_dir;
    std::filesystem::path m_oldDir;
    CScriptedMessageBox m_boxes;
    std::unique_ptr<CPipeFlowApp> m_app;
};
