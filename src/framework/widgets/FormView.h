#pragma once
#include "framework/DocObserver.h"
#include "framework/widgets/DialogBase.h"

#include <QPalette>
#include <QWidget>

class CDocument;
class CFrameWnd;
class QPainter;

// A view that fills the main window: a form built from a numbered child
// dialog template (see CDialogBase for controls, notifications and data
// exchange), attached to the document so that CDocument::UpdateAllViews
// reaches its OnUpdate.
//
// Making one:
//
//     class CPipeView : public CFormView {
//       public:
//         CPipeView() : CFormView(102) {
//             MapNotify(1100, Clicked, &CPipeView::OnSomething);
//             MapCommand(ID_HELP, &CPipeView::OnHelp);
//         }
//         void OnInitialUpdate() override;          // once, before first shown
//         void OnUpdate(CDocObserver* sender) override;
//         void DoDataExchange(CDataExchange& dx) override;
//     };
//     DRAVIK_REGISTER_VIEW(102, CPipeView)           // in PipeView.cpp, see ViewRegistry.h
//
// The frame creates the view on first use (Create, then OnInitialUpdate),
// then only hides and shows it. Commands reach the shown view first.
class CFormView : public QWidget, public CDialogBase, public CDocObserver {
  public:
    explicit CFormView(int nTemplate);
    ~CFormView() override;

    // Builds the controls inside parent and attaches to the document.
    void Create(QWidget* parent, CDocument* pDoc, int nChildId);
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // The view's number in the frame: AFX_IDW_PANE_FIRST while shown, its
    // template number while hidden.
    int GetDlgCtrlID() const { return m_nChildId; }
    void SetDlgCtrlID(int nId) { m_nChildId = nId; }

    // Runs once after Create, before the view is first shown. The default
    // writes the fields into the controls.
    virtual void OnInitialUpdate();
    // The document changed (sender: the view that caused it, or nullptr).
    virtual void OnUpdate(CDocObserver* pSender);
    // Paints the background (default: nothing beyond the palette's grey).
    virtual void OnDraw(QPainter& dc);
    // False after OnInitialUpdate when the view could not get what it needs
    // (the frame then destroys it and stays on the old view).
    virtual bool IsReady() const { return true; }
    // The frame is about to switch from this view to another.
    virtual void OnLeaveView() {}
    // Right mouse button double-clicked on the form itself.
    virtual void OnRButtonDblClk(const QPoint& /*pt*/) {}
    // A command is about to act (the frame calls this before routing it, and
    // before the window closes): typing not yet taken into the document is
    // taken now, so that no command works on values the form no longer shows.
    virtual void CommitEdits(int /*nCommand*/) {}

    // Fits the frame's client area to the form (bShrinkOnly: never grows it).
    void ResizeParentToFit(bool bShrinkOnly = true);
    // Size of the form, pixels.
    QSize FormSize() const { return m_formSize; }
    // The form grew or shrank (a control that needs more room); the frame
    // shows the whole of it where the screen allows.
    void SetFormSize(QSize size);

    void OnDocUpdate(CDocObserver* pSender) override { OnUpdate(pSender); }

  protected:
    // The form's palette with back behind the form, its labels and its
    // buttons in every state; edits and lists keep their white.
    QPalette BackPalette(const QColor& back) const;

    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void OnHelpKey() override;

  private:
    CDocument* m_pDocument = nullptr;
    int m_nChildId = 0;
    QSize m_formSize;
};
