/*
 * Ties a form built from a template to its document and its frame. Create builds the controls,
 * records their size and then attaches to the document; the destructor detaches again. Size
 * changes and help requests go up to the frame, which is found by walking the parents.
 */
#include "framework/widgets/FormView.h"

#include "framework/Document.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QMouseEvent>
#include <QPainter>

CFormView::CFormView(int nTemplate) : QWidget(nullptr), CDialogBase(nTemplate) {
    setAutoFillBackground(true);
}

CFormView::~CFormView() {
    // Null when Create never ran or was given no document. Otherwise the document must outlive the
    // view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CFormView::Create(QWidget* parent, CDocument* pDoc, int nChildId) {
    setParent(parent);
    m_nChildId = nChildId;
    m_formSize = CreateControls(this);
    resize(m_formSize);
    m_pDocument = pDoc;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CFrameWnd* CFormView::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<CFrameWnd*>(w))
            return f;
    return nullptr;
}

void CFormView::OnInitialUpdate() {
    UpdateData(false);
}

void CFormView::OnUpdate(CDocObserver*) {}

void CFormView::OnDraw(QPainter&) {}

void CFormView::ResizeParentToFit(bool bShrinkOnly) {
    if (CFrameWnd* f = GetParentFrame())
        f->FitClientTo(m_formSize, bShrinkOnly);
}

void CFormView::SetFormSize(QSize size) {
    if (size == m_formSize)
        return;
    m_formSize = size;
    resize(size);
    CFrameWnd* f = GetParentFrame();
    // Only the shown view may resize the window. A hidden one just records its size, which
    // ActivateView uses later.
    if (f && f->GetActiveView() == this)
        f->RecalcLayout();
}

QPalette CFormView::BackPalette(const QColor& back) const {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    // Disabled texts in the classic grey, which stays readable on the
    // form's grey (the style's own disabled colour nearly matches it).
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return pal;
}

void CFormView::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    OnDraw(dc);
}

void CFormView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton)
        OnRButtonDblClk(e->position().toPoint());
    QWidget::mouseDoubleClickEvent(e);
}

void CFormView::OnHelpKey() {
    CFrameWnd* f = GetParentFrame();
    // The command route gets the first chance at help. When nobody takes it, the form's own topic
    // opens: template 102 asks for kHelpResourceBase + 102.
    if (!(f && f->RouteCommand(ID_HELP)))
        if (CWinApp* app = CWinApp::Get())
            app->WinHelp(kHelpResourceBase + static_cast<unsigned>(GetTemplateId()));
}
