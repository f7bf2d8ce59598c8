/*
 * Builds a template's controls on the first modal run, gives buttons without a Clicked handler
 * their default actions, fills the controls, places the focus and blocks in exec. Confirming reads
 * the fields back before the dialog may end; cancelling skips that. Both results leave through
 * EndDialog, and help requests go to the main window's route or to the dialog's own topic.
 */
#include "framework/widgets/Dialog.h"

#include "framework/MessageBoxService.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplate.h"

#include <QKeyEvent>

CDialog::CDialog(int nTemplate, QWidget* pParent)
    : QDialog(pParent ? pParent : CWinApp::DialogOwner()), CDialogBase(nTemplate) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (Template())
        setWindowTitle(QString::fromUtf8(Template()->caption));
}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // A second run on the same object reuses the controls and handlers, so only the first one
    // builds them.
    if (!m_bCreated) {
        m_bCreated = true;
        setFixedSize(CreateControls(this));
        if (!HasNotifyHandler(IDC_OK, Clicked))
            MapNotify(IDC_OK, Clicked, [this] { OnOK(); });
        if (!HasNotifyHandler(IDC_CANCEL, Clicked))
            MapNotify(IDC_CANCEL, Clicked, [this] { OnCancel(); });
    }
    setResult(IDCANCEL);
    if (OnInitDialog()) {
        // The first control that takes the focus gets it, as on the platform.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && GetDlgCtrlIdOf(w)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    return exec();
}

void CDialog::EndDialog(int nResult) {
    done(nResult);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// OnCancel ends through done, not reject, so this cannot call itself again.
void CDialog::reject() {
    OnCancel();
}

void CDialog::UseOwnHelpTopic(int nHelpButton) {
    m_bOwnHelp = true;
    MapNotify(nHelpButton, Clicked, [this] { ShowOwnHelpTopic(); });
}

void CDialog::ShowOwnHelpTopic() const {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpResourceBase + static_cast<unsigned>(GetTemplateId()));
}

// Without an own topic the route is tried first; no main window or an unhandled command falls back
// to the template's topic.
void CDialog::OnHelpKey() {
    if (!m_bOwnHelp) {
        CWinApp* app = CWinApp::Get();
        CFrameWnd* frame = app ? app->GetMainWnd() : nullptr;
        if (frame && frame->RouteCommand(ID_HELP))
            return;
    }
    ShowOwnHelpTopic();
}

void CDialog::keyPressEvent(QKeyEvent* e) {
    // The control filter takes only unmodified F1, so Shift+F1 gets as far as this window.
    if (m_bOwnHelp && e->key() == Qt::Key_F1 && e->modifiers() == Qt::ShiftModifier) {
        ShowOwnHelpTopic();
        return;
    }
    QDialog::keyPressEvent(e);
}
