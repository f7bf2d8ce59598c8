#pragma once
#include "batch/CaseResult.h"
#include "batch/CaseTable.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class CCaseListFilter;
class CCaseListModel;
class CCaseSolver;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The Line List: a grid of the cases of a line list, one row a case with
// its tag, its inputs under their columns (with units) and, after Solve
// All, its results; a row that failed is marked and says why. The grid
// sorts by a click on a column's header and keeps the rows whose chosen
// column holds the filter's text (or a number "< 2.5", ">= 1e4"). Load, a
// double-click or Enter closes it with IDOK and the row picked; Save
// Results writes the results file; Ctrl+V pastes rows copied from a
// spreadsheet; Close or Escape ends it with IDCANCEL. F1, Shift+F1 and Help
// open its topic (kHelpResourceBase + kTemplate).
class CLineListDlg : public QDialog {
  public:
    static constexpr int kTemplate = 120;
    static constexpr int IDOK_ROW = 1, IDCANCEL_LIST = 2;

    CLineListDlg(const CCaseTable& table, std::vector<CCaseTable::SRow>& rows,
                 std::vector<CCaseResult>& results, QWidget* parent = nullptr);
    ~CLineListDlg() override;

    // Shows the grid on m_nRow and waits; IDOK (1) or IDCANCEL (2).
    int DoModal();

    int m_nRow = 0; // in: highlighted at opening; out: picked (the list's row)
    // The solver Solve All uses, loaded by the caller (nullptr: it cannot
    // be loaded, and the caller has said why).
    std::function<const CCaseSolver*()> m_solver;
    // Writes the results text; returns the status line to show ("" when the
    // user gave up or the caller reported a failure).
    std::function<std::string(const std::string&)> m_saveResults;

    CCaseListModel& Model() const { return *m_pModel; }
    CCaseListFilter& Filter() const { return *m_pFilter; }
    QTableView* Table() const { return m_pTable; }
    QPushButton* LoadButton() const { return m_pLoad; }
    QPushButton* SolveAllButton() const { return m_pSolveAll; }
    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* CloseButton() const { return m_pClose; }
    QPushButton* HelpButton() const { return m_pHelp; }
    QLineEdit* FilterText() const { return m_pFilterText; }
    QComboBox* FilterColumn() const { return m_pFilterColumn; }
    QLabel* Status() const { return m_pStatus; }
    // The list's row shown at a row of the grid (-1 for none).
    int ListRow(int gridRow) const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

  private:
    void OnLoad();
    void OnSolveAll();
    void OnSave();
    void OnPaste();
    void OnHelp() const;
    void ApplyFilter();
    void ShowCount();
    bool Solve();

    CCaseListModel* m_pModel;
    CCaseListFilter* m_pFilter;
    QTableView* m_pTable;
    QPushButton *m_pLoad, *m_pSolveAll, *m_pSave, *m_pClose, *m_pHelp;
    QLineEdit* m_pFilterText;
    QComboBox* m_pFilterColumn;
    QLabel* m_pStatus;
};
