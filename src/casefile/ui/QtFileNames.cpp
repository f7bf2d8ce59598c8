/*
 * Maps each purpose to an open or save dialog with its own title and filter, and returns the
 * chosen path as UTF-8, or an empty string when the user cancels.
 */
#include "casefile/ui/QtFileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>

// The suggested text is read as UTF-8 and sets the starting folder; a file name in it is
// preselected. A purpose without a case below leaves the name empty, which callers cannot tell
// from a cancel.
std::string CQtFileNames::Ask(Purpose purpose, const std::string& suggested) {
    // An open modal dialog comes first as owner, so that the file dialog appears above it and not
    // behind it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    // Shared by the case and results purposes; two semicolons separate one filter from the next.
    const QString filter = QStringLiteral("Case files (*.csv);;All files (*)");
    const QString start = QString::fromStdString(suggested);
    QString name;
    switch (purpose) {
    case OpenCase:
        name = QFileDialog::getOpenFileName(owner, QStringLiteral("Open Case"), start, filter);
        break;
    case SaveCase:
        name = QFileDialog::getSaveFileName(owner, QStringLiteral("Save Case"), start, filter);
        break;
    case SaveResults:
        name = QFileDialog::getSaveFileName(owner, QStringLiteral("Solve All: Results File"), start,
                                            filter);
        break;
    case OpenLine:
        name = QFileDialog::getOpenFileName(owner, QStringLiteral("Open Line"), start,
                                            QStringLiteral("Line files (*.csv);;All files (*)"));
        break;
    case SaveLine:
        name = QFileDialog::getSaveFileName(owner, QStringLiteral("Save Line"), start,
                                            QStringLiteral("Line files (*.csv);;All files (*)"));
        break;
    case SavePicture:
        name = QFileDialog::getSaveFileName(owner, QStringLiteral("Export Picture"), start,
                                            QStringLiteral("PNG pictures (*.png)"));
        break;
    case SaveTable:
        name = QFileDialog::getSaveFileName(owner, QStringLiteral("Export Table"), start,
                                            QStringLiteral("CSV tables (*.csv)"));
        break;
    }
    return name.toStdString();
}
