/*
 * Menu commands reach the handlers mapped in the constructor. The three view commands meet in
 * OnViewCommand, which lets the current view hand over its data before SwitchToView finds or
 * creates the next one.
 */
#include "app/MainFrame.h"

#include "framework/widgets/FormView.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

CMainFrame::CMainFrame() {
    MapCommand(ID_VIEW_CALCULATOR, &CMainFrame::OnViewCalculator);
    MapCommand(ID_VIEW_PIPES, &CMainFrame::OnViewPipes);
    MapCommand(ID_VIEW_FLUIDS, &CMainFrame::OnViewFluids);
    MapCommand(ID_HELP_INDEX, &CMainFrame::OnHelpIndex);
    MapCommand(ID_DEFAULT_HELP, &CMainFrame::OnHelpIndex);
    MapCommand(ID_HELP_USING, &CMainFrame::OnHelpUsing);
}

int CMainFrame::ShownView() const {
    CFormView* v = GetActiveView();
    return v ? v->GetTemplateId() : 0;
}

bool CMainFrame::SwitchToView(int nView) {
    CFormView* old = GetActiveView();
    CFormView* view = FindView(nView);
    // A new view shares the old view's document. With no view yet, as at start-up, it takes the
    // application's, so that must be set before the first call.
    if (!view) {
        CDocument* doc = old ? old->GetDocument() : CWinApp::Get()->GetDocument();
        view = CreateView(nView, doc);
        if (!view)
            return false;
        // Tested before ActivateView, so a refused view is destroyed while the old one is still
        // active.
        if (!view->IsReady()) {
            DestroyView(view);
            return false;
        }
    }
    ActivateView(view);
    return true;
}

void CMainFrame::OnViewCommand(int nView) {
    // Choosing the shown view again does nothing, not even OnLeaveView.
    if (ShownView() == nView)
        return;
    // The view being left hands over what it holds (the fluids view commits
    // its highlighted fluid); the others have written to the document already.
    if (CFormView* v = GetActiveView())
        v->OnLeaveView();
    SwitchToView(nView);
}

void CMainFrame::OnViewCalculator() {
    OnViewCommand(IDD_FLOWVIEW);
}

void CMainFrame::OnViewPipes() {
    OnViewCommand(IDD_PIPEVIEW);
}

void CMainFrame::OnViewFluids() {
    OnViewCommand(IDD_FLUIDSVIEW);
}

void CMainFrame::OnHelpIndex() {
    CWinApp::Get()->WinHelp(0, HELP_INDEX);
}

void CMainFrame::OnHelpUsing() {
    CWinApp::Get()->WinHelp(0, HELP_HELPONHELP);
}
