#include "plots/ChartExport.h"

#include "framework/MessageBoxService.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QChartView>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSaveFile>
#include <string>

namespace {

bool SaveChartPng(QChartView& view, const QString& path) {
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG"))
        return false;
    return file.commit();
}

bool SaveTextFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 n = static_cast<qint64>(text.size());
    if (file.write(text.data(), n) != n)
        return false;
    return file.commit();
}

bool Written(bool ok, const QString& path) {
    if (!ok)
        AfxMessageBox("Could not write " + path.toStdString() + ".", MB_OK);
    return ok;
}

} // namespace

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                        const QString& filter, const QString& suffix) {
    QFileDialog dlg(parent, caption, suggestion, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(suffix);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.selectFile(suggestion);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front();
}

bool ExportChartPng(QChartView& view, const QString& path) {
    return Written(SaveChartPng(view, path), path);
}

bool ExportTextFile(const QString& path, const std::string& text) {
    return Written(SaveTextFile(path, text), path);
}

void AskAndExportChartPng(QWidget* parent, QChartView& view, const QString& caption,
                          const QString& suggestion) {
    const QString path = AskSaveFileName(
        parent, caption, suggestion, QStringLiteral("PNG images (*.png)"), QStringLiteral("png"));
    if (!path.isEmpty())
        ExportChartPng(view, path);
}

void ShowGraphHelp(int command) {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpCommandBase + command);
}

bool GraphWindowKey(QWidget& window, const QKeyEvent& e, int command) {
    if (e.key() == Qt::Key_F1)
        ShowGraphHelp(command);
    else if (e.key() == Qt::Key_Escape)
        window.close();
    else
        return false;
    return true;
}
