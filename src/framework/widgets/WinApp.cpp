#include "framework/widgets/WinApp.h"

#include "framework/Document.h"
#include "framework/widgets/DialogStyle.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/HelpWindow.h"
#include "resources/CommandIds.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWindow>
#include <filesystem>

namespace {
CWinApp* g_pApp = nullptr;
} // namespace

CWinApp::CWinApp() {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    ExitInstance();
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* CWinApp::Get() {
    return g_pApp;
}

QWidget* CWinApp::DialogOwner() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return g_pApp ? g_pApp->GetMainWnd() : nullptr;
}

int CWinApp::ExitInstance() {
    m_pHelp.reset();
    m_pMainWnd.reset(); // the views go with it
    m_pDocument.reset();
    return 0;
}

int CWinApp::Run() {
    const int rc = QApplication::exec();
    ExitInstance();
    return rc;
}

void CWinApp::WinHelp(unsigned long dwData, unsigned nCmd) {
    unsigned long context = dwData;
    if (nCmd == HELP_INDEX)
        context = CHelpFile::kContents;
    else if (nCmd == HELP_HELPONHELP)
        context = CHelpFile::kHelpOnHelp;
    if (!m_pHelp)
        m_pHelp = std::make_unique<CHelpWindow>();
    m_pHelp->ShowTopic(m_strHelpFilePath, context);
    // A modal dialog blocks every window but its own: the help window opened
    // from one belongs to it for the while (a transient of its window), so
    // that it can be scrolled, its links followed and its buttons pressed
    // while the dialog stays open. Opened from no dialog it stands alone.
    m_pHelp->winId(); // the native window exists before it is shown
    if (QWindow* help = m_pHelp->windowHandle()) {
        QWidget* modal = QApplication::activeModalWidget();
        QWindow* owner = modal ? modal->window()->windowHandle() : nullptr;
        if (help->transientParent() != owner)
            help->setTransientParent(owner);
    }
    m_pHelp->show();
    m_pHelp->raise();
}

void CWinApp::SetDialogBkColor(QColor back, QColor text) {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new CDialogStyle(style));
    QPalette pal = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, back);
        pal.setColor(group, QPalette::Button, back);
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::ButtonText, text);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::Base, Qt::white);
    }
    pal.setColor(QPalette::Disabled, QPalette::Window, back);
    pal.setColor(QPalette::Disabled, QPalette::Button, back);
    pal.setColor(QPalette::Disabled, QPalette::Base, back);
    QApplication::setPalette(pal);
}

std::string CWinApp::ExecutablePath() {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

void CWinApp::OnMainWindowClosed() {
    if (m_pMainWnd)
        m_pMainWnd->hide();
    QApplication::quit();
}
