#include "plots/ChartExport.h"

#include "framework/MessageBoxService.h"
#include "framework/SafeFile.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QBuffer>
#include <QChartView>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QPainter>
#include <string>

namespace {

// The image is made in memory and written whole, so a full disk or a
// file the user may not write leaves the old file as it was.
bool SaveChartPng(QChartView& view, const QString& path) {
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return false;
    return CSafeFile::WriteFile(
               path.toStdString(),
               std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .empty();
}

bool SaveTextFile(const QString& path, const std::string& text) {
    return CSafeFile::WriteFile(path.toStdString(), text).empty();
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
