/*
 * Runs the modal file and print dialogs behind a replaceable service. Callers go through Current,
 * which gives the installed object or, while none is installed, the toolkit-backed one kept here.
 */
#include "report/ReportDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
CReportDialogs g_toolkit;
CReportDialogs* g_pInstalled = nullptr;
} // namespace

std::string CReportDialogs::SaveFileName(QWidget* parent, const std::string& caption,
                                         const std::string& suggested, const std::string& filter,
                                         const std::string& suffix) {
    QFileDialog dlg(parent, QString::fromStdString(caption), QDir::currentPath(),
                    QString::fromStdString(filter));
    // AnyFile accepts a name that does not exist yet, and with the suffix "pdf" a typed "report"
    // comes back as "report.pdf".
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QString::fromStdString(suffix));
    dlg.selectFile(QString::fromStdString(suggested));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst().toStdString();
}

bool CReportDialogs::ChoosePrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

CReportDialogs* CReportDialogs::Install(CReportDialogs* dialogs) {
    CReportDialogs* previous = g_pInstalled;
    // The pointer is not owned: the installed object must stay alive until another Install
    // replaces it.
    g_pInstalled = dialogs;
    return previous;
}

CReportDialogs& CReportDialogs::Current() {
    return g_pInstalled ? *g_pInstalled : g_toolkit;
}
