#pragma once
#include <QString>
#include <string>

class QChartView;
class QWidget;

// Saving a graph window's contents.

// Asks for the name of a file to save (the toolkit's own file dialog, with
// the suffix added when the name has none); "" when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                        const QString& filter, const QString& suffix);

// Renders the chart as it is shown into a PNG file; false when the file
// cannot be written.
bool SaveChartPng(QChartView& view, const QString& path);

// Writes text (UTF-8) to path, replacing the file; false when it cannot.
bool SaveTextFile(const QString& path, const std::string& text);

// "Could not write <path>." in the program's message box.
void ReportWriteFailure(const QString& path);
