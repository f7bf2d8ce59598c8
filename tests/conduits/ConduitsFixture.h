#pragma once
// The whole program for the pipes view and the dialogs around it: started
// on a settings file the test gives, with its views reached by the menu-bar
// commands.
#include "support/AppFixture.h"
#include "views/FlowView.h"
#include "views/PipeView.h"

#include <gtest/gtest.h>
#include <string>

class CConduitsFixture : public CAppFixture {
  protected:
    // Writes DRAVIK.INI and starts the program.
    void Start(const std::string& ini) {
        WriteSettings(ini);
        CAppFixture::Start();
    }

    CFlowView* Calculator() const { return ViewOf<CFlowView>(IDD_FLOWVIEW); }
    CPipeView* Pipes() const { return ViewOf<CPipeView>(IDD_PIPEVIEW); }

    // Menu-bar commands, routed as the frame does for the user's pick.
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
};
