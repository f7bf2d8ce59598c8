/*
 * Runs the main window: it turns menu choices and key presses into command numbers, sends them
 * along one route and swaps form views inside a scroll area. LoadFrame has to run before any
 * accelerator or menu item can be found. The active view stands first on the route, so it
 * influences both who acts on a command and which items are enabled. Layout starts from a view's
 * form size and passes through FitClientTo, while the event filter stretches the view whenever the
 * area around it grows.
 */
#include "framework/widgets/FrameWnd.h"

#include "framework/widgets/FormView.h"
#include "framework/widgets/ViewRegistry.h"
#include "framework/widgets/WinApp.h"
#include "resources/AcceleratorTable.h"
#include "resources/CommandIds.h"
#include "resources/MenuTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>

namespace {

// The platform's virtual-key code of a key, 0 for keys no table uses.
int VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // These keys are numbered in sequence on both sides, so the offset carries over: Qt::Key_F3
    // gives VK_F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return CAcceleratorTable::VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return CAcceleratorTable::VK_BACK;
    case Qt::Key_Insert:
        return CAcceleratorTable::VK_INSERT;
    case Qt::Key_Delete:
        return CAcceleratorTable::VK_DELETE;
    default:
        return 0;
    }
}

// Other flags, such as the keypad's, are dropped, so a keypad digit matches like one from the main
// row.
std::uint8_t Modifiers(Qt::KeyboardModifiers mods) {
    std::uint8_t m = 0;
    if (mods & Qt::ShiftModifier)
        m |= CAcceleratorTable::kShift;
    if (mods & Qt::ControlModifier)
        m |= CAcceleratorTable::kControl;
    if (mods & Qt::AltModifier)
        m |= CAcceleratorTable::kAlt;
    return m;
}

// The table's entry for a key with its modifiers; nullptr when it has none.
const CAcceleratorTable::Entry* FindAccelerator(const CAcceleratorTable* pAccel, int qtKey,
                                                Qt::KeyboardModifiers mods) {
    const int vk = VirtualKey(qtKey);
    if (!pAccel || !vk)
        return nullptr;
    const std::uint8_t m = Modifiers(mods);
    // Modifiers must match exactly: an entry for Ctrl+C is not found by Ctrl+Shift+C.
    for (const CAcceleratorTable::Entry& e : pAccel->entries)
        if (e.nKey == vk && e.modifiers == m)
            return &e;
    return nullptr;
}

} // namespace

CFrameWnd::CFrameWnd()
    : QMainWindow(nullptr), m_pScroll(new QScrollArea(this)), m_pViewArea(new QWidget) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_pViewArea->setObjectName(QStringLiteral("ViewArea"));
    m_pViewArea->setAutoFillBackground(true);
    // The area is at least the form's size (FitClientTo) and otherwise as
    // large as the window: smaller windows scroll, larger ones show more
    // of the form's background.
    m_pScroll->setObjectName(QStringLiteral("ViewScroll"));
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setWidget(m_pViewArea);
    setCentralWidget(m_pScroll);
    m_pViewArea->installEventFilter(this);
    // The application-wide filter sees a key before the focused control does, which lets
    // accelerators win over it.
    qApp->installEventFilter(this);
}

CFrameWnd::~CFrameWnd() {
    // Done first, so that no event reaches the filter while the frame's parts are going away.
    qApp->removeEventFilter(this);
    // Views go before the frame's own parts (their destructors may ask it).
    m_pActiveView = nullptr;
    for (QObject* child : m_pViewArea->children())
        if (auto* v = dynamic_cast<CFormView*>(child))
            delete v;
}

void CFrameWnd::LoadFrame(const CMenuTemplate& menu, const CAcceleratorTable& accel) {
    // Only the pointer is kept, so the table must outlive the frame. The menu rows are not needed
    // after this call.
    m_pAccel = &accel;
    QMenuBar* bar = menuBar();
    QMenu* popup = nullptr;
    // The rows form a flat list: a Popup row opens a drop-down that takes the rows after it until
    // End, and a command outside one lands on the bar itself.
    for (const CMenuTemplate::Row& row : menu.rows) {
        const QString text = QString::fromUtf8(row.text);
        switch (row.kind) {
        case CMenuTemplate::Popup:
            popup = bar->addMenu(text);
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdatePopup(popup); });
            break;
        case CMenuTemplate::End:
            popup = nullptr;
            break;
        case CMenuTemplate::Separator:
            if (popup)
                popup->addSeparator();
            break;
        case CMenuTemplate::Command: {
            QAction* a = popup ? popup->addAction(text) : bar->addAction(text);
            const int id = row.nCommand;
            // UpdatePopup reads the command number back from here.
            a->setData(id);
            if (row.flags & CMenuTemplate::kGrayed)
                a->setEnabled(false);
            connect(a, &QAction::triggered, this, [this, id] { RouteCommand(id); });
            // When a command occurs twice, the later item replaces the earlier one, so
            // FindMenuItem returns the last.
            m_items[id] = a;
            break;
        }
        }
    }
}

bool CFrameWnd::RouteCommand(int nID) {
    // Comes before anybody is asked, and happens even when the command is then taken by nobody.
    if (m_pActiveView)
        m_pActiveView->CommitEdits(nID);
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID))
        return true;
    if (OnCmdMsg(nID))
        return true;
    CWinApp* app = CWinApp::Get();
    return app && app->OnCmdMsg(nID);
}

bool CFrameWnd::RouteUpdate(CCmdUI& ui) {
    CCmdTarget* route[3] = {m_pActiveView, this, CWinApp::Get()};
    // Update handlers on the whole route come before any command handler. One in the application
    // therefore decides about an item even when the view handles its command.
    for (CCmdTarget* t : route)
        if (t && t->OnUpdateCmdMsg(ui))
            return true;
    for (CCmdTarget* t : route)
        if (t && t->HasCommandHandler(ui.m_nID)) {
            ui.Enable(true);
            return true;
        }
    ui.Enable(false);
    return false;
}

void CFrameWnd::UpdatePopup(QMenu* pMenu) {
    for (QAction* a : pMenu->actions()) {
        if (a->isSeparator() || a->menu())
            continue;
        CCmdUI ui(a->data().toInt());
        RouteUpdate(ui);
        a->setEnabled(ui.m_bEnabled);
        // An item is checkable only while it carries a mark. Triggering it toggles that mark, and
        // the next update sets it again from the handler.
        a->setCheckable(ui.m_nCheck != 0);
        a->setChecked(ui.m_nCheck != 0);
    }
}

void CFrameWnd::UpdateMenuItems() {
    for (QAction* top : menuBar()->actions())
        if (QMenu* m = top->menu())
            UpdatePopup(m);
}

QAction* CFrameWnd::FindMenuItem(int nID) const {
    auto it = m_items.find(nID);
    return it == m_items.end() ? nullptr : it->second;
}

bool CFrameWnd::TranslateAccelerator(int qtKey, Qt::KeyboardModifiers mods) {
    const CAcceleratorTable::Entry* e = FindAccelerator(m_pAccel, qtKey, mods);
    if (!e)
        return false;
    // The key counts as used even when nobody takes the command, so it does not also reach the
    // focused control.
    RouteCommand(e->nCommand);
    return true;
}

bool CFrameWnd::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_pViewArea && e->type() == QEvent::Resize) {
        // The shown form's background reaches to the window's edges.
        if (m_pActiveView)
            m_pActiveView->resize(m_pActiveView->FormSize().expandedTo(m_pViewArea->size()));
        return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    // The filter is called for objects of the whole application. Other windows keep their own keys
    // this way.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    // A modal dialog or an open menu has first claim on the keys.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
        // Keep the edits' own Ctrl+C and the like from taking our keys.
        if (!FindAccelerator(m_pAccel, ke->key(), ke->modifiers()))
            return false;
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress. The command
        // runs on that second event, not here, so one press runs it once.
        e->accept();
        return true;
    }
    return TranslateAccelerator(ke->key(), ke->modifiers());
}

// The shown view carries AFX_IDW_PANE_FIRST, so asking for its template number does not find it.
CFormView* CFrameWnd::FindView(int nChildId) const {
    for (QObject* child : m_pViewArea->children())
        if (auto* v = dynamic_cast<CFormView*>(child))
            if (v->GetDlgCtrlID() == nChildId)
                return v;
    return nullptr;
}

CFormView* CFrameWnd::CreateView(int nView, CDocument* pDoc) {
    CFormView* v = CViewRegistry::Create(nView);
    if (!v)
        return nullptr;
    v->Create(m_pViewArea, pDoc, nView);
    v->hide();
    // Needs the controls that Create built, since the default writes fields into them. IsReady is
    // not asked here; that is left to the caller.
    v->OnInitialUpdate();
    return v;
}

void CFrameWnd::DestroyView(CFormView* pView) {
    // The active view is refused, because m_pActiveView would be left pointing at a deleted
    // object.
    if (!pView || pView == m_pActiveView)
        return;
    delete pView;
}

void CFrameWnd::ActivateView(CFormView* pView) {
    CFormView* old = m_pActiveView;
    if (!pView || pView == old)
        return;
    // Changed before the steps below, so that a command or resize they set off already meets the
    // new view.
    m_pActiveView = pView;
    pView->move(0, 0);
    pView->show();
    // The focus moves into the new view before the old one disappears, so
    // the old view's field hears that it lost the focus.
    const int last = pView->GetFocusId();
    // The field that last had the focus gets it back if it still exists and is enabled. Otherwise
    // the first enabled tab stop is taken.
    if (last && pView->GetDlgItem(last) && pView->GetDlgItem(last)->isEnabled()) {
        pView->GotoDlgCtrl(last);
    } else {
        // The focus chain is a ring through the whole window, hence the stop on returning to pView
        // and the test that the widget lies inside it.
        for (QWidget* w = pView->nextInFocusChain(); w && w != pView; w = w->nextInFocusChain())
            if (pView->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
    if (old) {
        old->hide();
        // The old view gives up the shown number before the new one takes it, so the two never
        // share it and FindView can find the old one by template again.
        old->SetDlgCtrlID(old->GetTemplateId());
    }
    pView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    RecalcLayout();
}

void CFrameWnd::RecalcLayout() {
    // Passing false means that a switch of views asks for the new form's exact size, even in a
    // window the user had enlarged.
    if (m_pActiveView)
        FitClientTo(m_pActiveView->FormSize(), false);
}

QSize CFrameWnd::FrameSizeFor(QSize size) const {
    // The menu bar over the client area, at that width (it may need two rows).
    int bar = menuBar()->heightForWidth(size.width());
    // A layout that does not depend on width reports no usable height, so the size hint stands in.
    if (bar <= 0)
        bar = menuBar()->sizeHint().height();
    // A form of 600 by 400 under a 22 pixel bar wants 600 by 422. If the screen offers only 400 in
    // height, the result is 600 by 400 and the form scrolls.
    QSize want(size.width(), size.height() + bar);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        want = want.boundedTo(s->availableGeometry().size());
    return want;
}

void CFrameWnd::FitClientTo(QSize size, bool bShrinkOnly) {
    // This minimum is not cut to the screen, which is what makes the scroll area scroll when the
    // window is.
    m_pViewArea->setMinimumSize(size);
    // Needed besides the event filter: a new form size can leave the area's size as it was, and
    // then no resize event comes.
    if (m_pActiveView)
        m_pActiveView->resize(m_pActiveView->FormSize().expandedTo(m_pViewArea->size()));
    const QSize fit = FrameSizeFor(size);
    // Never smaller than what shows the whole form; a window the user made
    // larger stays so unless the whole fit is asked for.
    setMinimumSize(fit);
    // The new minimum is already in place; an old, larger one would hold this resize back.
    if (!bShrinkOnly)
        resize(fit);
}

void CFrameWnd::closeEvent(QCloseEvent* e) {
    if (!m_bClosing && m_pActiveView)
        m_pActiveView->CommitEdits(ID_APP_EXIT);
    if (!m_bClosing) {
        CWinApp* app = CWinApp::Get();
        // When saving is refused, the event is ignored and the window stays open, with m_bClosing
        // still false.
        if (app && !app->SaveAllModified()) {
            e->ignore();
            return;
        }
    }
    e->accept();
    if (m_bClosing)
        return;
    // Set before OnClose, so that a further close event caused by the application's shutdown is
    // accepted without asking about saving again.
    m_bClosing = true;
    OnClose();
}

void CFrameWnd::OnClose() {
    if (CWinApp* app = CWinApp::Get())
        app->OnMainWindowClosed();
}
