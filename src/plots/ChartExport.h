#pragma once
#include <QString>
#include <string>

class QChartView;
class QKeyEvent;
class QWidget;

// What the graph windows share: saving their contents, their help topic and
// their keys.

// Asks for the name of a file to save (the toolkit's own file dialog, with
// the suffix added when the name has none); "" when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestion,
                        const QString& filter, const QString& suffix);

// A file that cannot be written is told to the user ("Could not write
// <path>." in the program's message box) and gives false.

// Renders the chart as it is shown into a PNG file.
bool ExportChartPng(QChartView& view, const QString& path);

// Writes text (UTF-8) to path, replacing the file.
bool ExportTextFile(const QString& path, const std::string& text);

// Asks for the name of a PNG file (caption, suggested name) and renders the
// chart into it; nothing when the user cancels.
void AskAndExportChartPng(QWidget* parent, QChartView& view, const QString& caption,
                          const QString& suggestion);

// Opens the help topic of the graph's menu command (ID_GRAPHS_...).
void ShowGraphHelp(int command);

// F1 opens the help topic of command, Escape closes window; true when e was
// one of these keys (the window passes every other key on).
bool GraphWindowKey(QWidget& window, const QKeyEvent& e, int command);
