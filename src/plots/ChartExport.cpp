#include "plots/ChartExport.h"

#include "framework/MessageBoxService.h"

#include <QChartView>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <string>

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

void ReportWriteFailure(const QString& path) {
    AfxMessageBox("Could not write " + path.toStdString() + ".", MB_OK);
}
