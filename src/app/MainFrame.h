#pragma once
#include "framework/widgets/FrameWnd.h"

// The main window: the menu, the switching between the calculator (101),
// pipes (102) and fluids (103) views, and the help contents commands.
// A view joins the switching by registering its class for its number
// (DRAVIK_REGISTER_VIEW, ViewRegistry.h); until then its command does nothing.
class CMainFrame : public CFrameWnd {
  public:
    CMainFrame();

    // Shows view n, creating it on first use. A view that is not ready
    // after its initial update (the fluids view without its database) is
    // destroyed and the old view stays. False when view n is not shown.
    bool SwitchToView(int nView);

  private:
    void OnViewCalculator();
    void OnViewPipes();
    void OnViewFluids();
    void OnViewCommand(int nView);
    void OnHelpIndex();
    void OnHelpUsing();
    // The shown view's template number, 0 when none.
    int ShownView() const;
};
