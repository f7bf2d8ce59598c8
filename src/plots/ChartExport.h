#pragma once
#include <QImage>
#include <QSize>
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

// The width a chart is laid out at for a picture wider than it (pixels).
constexpr double kLayoutWidth = 1000.0;

// The chart of view drawn into a picture of size pixels, with title over
// it in place of the one it shows (the window itself is left as it was).
QImage RenderChart(QChartView& view, QSize size, const QString& title);

// Renders the chart into a PNG file of size pixels under title.
bool ExportChartPng(QChartView& view, const QString& path, QSize size, const QString& title);

// Writes text (UTF-8) to path, replacing the file.
bool ExportTextFile(const QString& path, const std::string& text);

// Asks for the name of a PNG file (caption, suggested name) and renders the
// chart into it (size, title as ExportChartPng); nothing when the user cancels.
void AskAndExportChartPng(QWidget* parent, QChartView& view, const QString& caption,
                          const QString& suggestion, QSize size, const QString& title);

// Opens the help topic of the graph's menu command (ID_GRAPHS_...).
void ShowGraphHelp(int command);

// F1 opens the help topic of command, Escape closes window, F7 and F8 open
// (or bring up) the calculator's graphs as they do in the main window; true
// when e was one of these keys (the window passes every other key on).
bool GraphWindowKey(QWidget& window, const QKeyEvent& e, int command);
