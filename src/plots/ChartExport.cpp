#include "plots/ChartExport.h"

#include "framework/MessageBoxService.h"
#include "framework/SafeFile.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <string>

namespace {

// The image is made in memory and written whole, so a full disk or a
// file the user may not write leaves the old file as it was.
bool SaveChartPng(QChartView& view, const QString& path, QSize size, const QString& title) {
    const QImage image = RenderChart(view, size, title);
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

bool WindowOwnerKey(QWidget& window, const QKeyEvent& e) {
    auto* frame = dynamic_cast<CFrameWnd*>(window.parentWidget());
    return frame && frame->TranslateAccelerator(e.key(), e.modifiers());
}

bool Written(bool ok, const QString& path) {
    if (!ok)
        AfxMessageBox("Could not write " + path.toStdString() + ".", MB_OK);
    return ok;
}

} // namespace

QImage RenderChart(QChartView& view, QSize size, const QString& title) {
    QChart* chart = view.chart();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (!chart || size.isEmpty())
        return image;
    // The chart is laid out at a size a screen shows it at and drawn scaled
    // up to the picture, so that text, lines and markers keep the
    // proportions they have on the screen however many pixels are asked for.
    const double scale = std::max(1.0, size.width() / kLayoutWidth);
    const QSizeF layout(size.width() / scale, size.height() / scale);
    const QSizeF shown = chart->size();
    const QString shownTitle = chart->title();
    chart->setTitle(title);
    chart->resize(layout);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        view.scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)),
                             QRectF(chart->pos(), layout));
    }
    chart->setTitle(shownTitle);
    chart->resize(shown);
    return image;
}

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

bool ExportChartPng(QChartView& view, const QString& path, QSize size, const QString& title) {
    return Written(SaveChartPng(view, path, size, title), path);
}

bool ExportTextFile(const QString& path, const std::string& text) {
    return Written(SaveTextFile(path, text), path);
}

void AskAndExportChartPng(QWidget* parent, QChartView& view, const QString& caption,
                          const QString& suggestion, QSize size, const QString& title) {
    const QString path = AskSaveFileName(
        parent, caption, suggestion, QStringLiteral("PNG images (*.png)"), QStringLiteral("png"));
    if (!path.isEmpty())
        ExportChartPng(view, path, size, title);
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
    else if ((e.key() == Qt::Key_F7 || e.key() == Qt::Key_F8) && e.modifiers() == Qt::NoModifier)
        // The graphs belong to the main window, which owns this one: its
        // accelerators take the key as if it had been pressed there.
        return WindowOwnerKey(window, e);
    else
        return false;
    return true;
}
