#pragma once
#include "batch/FlowCase.h"
#include "line/ui/LineShown.h"

#include <QImage>
#include <QMainWindow>
#include <memory>
#include <string>

class CCaseSolver;
class CLineForm;
class CLineRunner;
class CProfileChart;
class CPumpPage;
class CSizingPage;
class CResultModel;
class CSegmentModel;
class QAction;
class QLabel;
class QPrinter;
class QTabWidget;
class QTableView;

// The Line window: one line of segments in series, edited in place and
// solved as it is edited. Above, the line's own values (CLineForm); below,
// the segments table (CSegmentModel) with the results of each segment and
// of the line beside it (CResultModel) and the pressure profile
// (CProfileChart). Rows are added (Insert), duplicated (Ctrl+D), removed
// (Ctrl+Delete) and moved (Alt+Up, Alt+Down) by key; a segment's fittings
// are counted in their own editor (Ctrl+F or a double click on the cell), toolbar or the
// table's context menu; every change can be undone (Ctrl+Z) and redone
// (Ctrl+Y). After every change the line is solved again before anything is
// painted, so a number shown is always the current line's; a line that
// cannot be solved shows its message and no numbers. Open and Save read and
// write the line file of `dravik-cli line`.
class CLineWnd : public QMainWindow {
  public:
    // A line of one segment with the calculator's case; the catalogue and
    // database are read from the settings file at settingsPath, the
    // fittings library beside it or beside the program exePath.
    CLineWnd(const CFlowCase& start, const std::string& settingsPath,
             const std::string& exePath = {}, QWidget* parent = nullptr);
    // Why the fittings library could not be read ("" when it was).
    const std::string& LibraryMessage() const;
    ~CLineWnd() override;

    // Opens a line file; "" or the message (also shown in a message box
    // when ask is true).
    std::string OpenFile(const std::string& path, bool report = true);
    bool SaveTo(const std::string& path);
    const std::string& Path() const { return m_strPath; }
    // File commands: a name asked for, then opened or written.
    void OnOpen();
    void OnSave();
    void OnSaveAs();

    // The line's report: the core's page of the line as it is now, filed
    // under the header remembered for reports (the line's own tag as its
    // line tag), dated today; "" with why set when the line is not solved,
    // so that no stale or failed line is ever printed or saved.
    std::string ReportHtml(std::string& why) const;
    // Written as PDF or HTML through the safe writer, or printed; false
    // (after a message box) when there is no report or no file.
    bool SaveReportPdf(const std::string& path);
    bool SaveReportHtml(const std::string& path);
    bool PrintReport(QPrinter& printer);
    // The File menu's report commands: a file or printer asked for.
    void OnPrintReport();
    void OnSaveReportPdf();
    void OnSaveReportHtml();

    CSegmentModel& Segments() const { return *m_pSegments; }
    CResultModel& Results() const { return *m_pResults; }
    QTableView* SegmentTable() const { return m_pSegmentTable; }
    QTableView* ResultTable() const { return m_pResultTable; }
    CProfileChart* Chart() const { return m_pChart; }
    CLineForm* Form() const { return m_pForm; }
    QTabWidget* Pages() const { return m_pPages; }
    CPumpPage* PumpPage() const { return m_pPump; }
    CSizingPage* SizingPage() const { return m_pSizing; }
    QAction* Action(const char* name) const;
    const SLineShown& Shown() const;
    // How many times the line was solved (each change solves once).
    int Solves() const { return m_nSolves; }
    const CCaseSolver* Solver() const { return m_pSolver.get(); }

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void BuildActions();
    void BuildLinePage();
    void Solve();
    // The pump or sizing page shown, worked out on the line as it is now.
    void UpdatePage();
    // The tables' columns as wide as their headers and first rows need.
    void FitColumns();
    void UpdateTitle();
    // The report of the line as it is now with its picture; false after a
    // message box when the line has none.
    bool MakeReport(std::string& html, QImage& profile);
    void OnLineValue(const std::string& column, const std::string& text);
    void OnGiven(const std::string& column, const std::string& text);
    void OnUnitMenu(const QPoint& at);
    // The fittings of the current segment in their own editor.
    void OnFittings();
    void OnRowMenu(const QPoint& at);
    int CurrentRow() const;
    void Select(int row);

    std::unique_ptr<CCaseSolver> m_pSolver;
    std::unique_ptr<CLineRunner> m_pRunner;
    CSegmentModel* m_pSegments;
    CResultModel* m_pResults;
    QTabWidget* m_pPages = nullptr;
    CLineForm* m_pForm = nullptr;
    QTableView* m_pSegmentTable = nullptr;
    QTableView* m_pResultTable = nullptr;
    CProfileChart* m_pChart = nullptr;
    CPumpPage* m_pPump = nullptr;
    CSizingPage* m_pSizing = nullptr;
    QLabel* m_pTotal = nullptr;
    std::string m_strPath;
    int m_nSolves = 0;
    int m_nCleanIndex = 0;
};
