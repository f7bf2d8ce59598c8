#pragma once
#include "framework/widgets/CmdTarget.h"

#include <QMainWindow>
#include <map>

class CAcceleratorTable;
class CDocument;
class CFormView;
class CMenuTemplate;
class QAction;
class QMenu;
class QScrollArea;

// The main window: a frame with a menu bar, accelerators and the form views
// it switches between (one shown, the others hidden). It opens at the size
// that shows the whole form and cannot be made smaller than that; where the
// screen is smaller than the form, the form scrolls inside the window. A
// window made larger shows the form at its own size with its background
// filling the rest, as a form view always has.
//
// Command routing: a menu command, accelerator or RouteCommand(nID) goes to
// the shown view, then to the frame, then to the application; the first
// with a handler takes it, and a command nobody takes does nothing. When a
// drop-down opens, each item is enabled by its update handler on that route
// (which may also set its check mark) or, without one, exactly when a
// command handler is reachable; items on the menu bar itself are never grey.
//
// Views: CreateView(n, doc) makes a view through CViewRegistry, creates it
// hidden with number n and gives it its initial update; ActivateView shows
// one and hides the one shown before. See CMainFrame for the switching.
class CFrameWnd : public QMainWindow, public CCmdTarget {
  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Menu bar and accelerators from their resources.
    void LoadFrame(const CMenuTemplate& menu, const CAcceleratorTable& accel);

    // The command route.
    bool RouteCommand(int nID);
    // Enables and checks ui as the route decides; true when an update
    // handler or a command handler was found.
    bool RouteUpdate(CCmdUI& ui);

    CFormView* GetActiveView() const { return m_pActiveView; }
    // A view created in this frame with that child number, or nullptr.
    CFormView* FindView(int nChildId) const;
    // Creates the view registered for nView (hidden, child number nView),
    // runs its initial update; nullptr when no class is registered.
    CFormView* CreateView(int nView, CDocument* pDoc);
    // Destroys a view that never became active.
    void DestroyView(CFormView* pView);
    // Shows pView, hides the old one, renumbers both (the shown one carries
    // AFX_IDW_PANE_FIRST, the hidden its template number) and lays out.
    void ActivateView(CFormView* pView);
    // Fits the client area around the shown view.
    void RecalcLayout();
    // The client area shows a form of that size: the window's minimum
    // becomes what shows all of it (within the screen), and the window is
    // resized to fit it exactly (bShrinkOnly: only when it is larger now).
    void FitClientTo(QSize size, bool bShrinkOnly);

    // The menu item of a command (drop-down or bar), for its state.
    QAction* FindMenuItem(int nID) const;
    // Brings every drop-down item up to date, as opening the drop-downs does.
    void UpdateMenuItems();
    // Runs the accelerator for a key press; true when the key is one.
    bool TranslateAccelerator(int qtKey, Qt::KeyboardModifiers mods);

    QWidget* ViewArea() const { return m_pViewArea; }
    QScrollArea* ScrollArea() const { return m_pScroll; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The window closes (Exit or its close box). Default: ask the application.
    virtual void OnClose();

  private:
    void UpdatePopup(QMenu* pMenu);
    // The window size whose client area is size, within the screen.
    QSize FrameSizeFor(QSize size) const;

    // The client area: the views' parent inside a scroll area.
    QScrollArea* m_pScroll;
    QWidget* m_pViewArea;
    CFormView* m_pActiveView = nullptr;
    std::map<int, QAction*> m_items;
    const CAcceleratorTable* m_pAccel = nullptr;
    bool m_bClosing = false;
};
