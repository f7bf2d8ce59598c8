#pragma once
#include "batch/CaseResult.h"
#include "batch/CaseTable.h"

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <vector>

class CCaseSolver;

// A line list as a table model: one row per case, the case's tag (its line
// column) first, then the inputs as read under their header cells (names
// with units), then, once solved, the results table's columns with the units
// the results file gives them (out_volume_flow ... status, message,
// warning). The rows and results are the caller's (the case files keep them
// between openings of the list); the model only shows them and asks the
// core to solve them. A row that cannot be solved is marked (its background
// and, over the whole row, its message as the tip). The numbers shown are
// the very texts the results file holds, so the grid and a saved file never
// disagree.
class CCaseListModel : public QAbstractTableModel {
  public:
    // Sort role: the cell's number when it is one, else its text.
    static constexpr int SortRole = Qt::UserRole + 1;

    CCaseListModel(const CCaseTable& table, std::vector<CCaseTable::SRow>& rows,
                   std::vector<CCaseResult>& results, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Solves every row through the core (CTableRun on threads; 0: the
    // machine's) and shows the results.
    void SolveAll(const CCaseSolver& solver, int threads = 0);
    // Every row has a result that is current.
    bool Solved() const;
    int Failed() const;
    // The results file of the rows as solved (header and one line a row, in
    // the list's order), byte for byte what the command line's batch writes.
    std::string ResultsText() const;

    // Appends rows pasted from a spreadsheet: tab-separated cells, one row a
    // line, in the list's input columns; a first line of column names (the
    // list's own, with or without units) maps the cells by name instead, and
    // a unit it gives goes with each of its cells. Rows that cannot be read
    // come in with their message. Returns "" or the message of text that is
    // no rows at all; added tells how many came in.
    std::string PasteRows(std::string_view text, int& added);

    // The column (of this model) of an input or result column name
    // ("length", "out_pressure_drop", "status"); -1 when not shown.
    int FindColumn(std::string_view name) const;
    int InputColumns() const { return static_cast<int>(m_anInputCell.size()); }
    // The first result column.
    int FirstResultColumn() const { return 1 + InputColumns(); }
    bool RowFailed(int row) const;
    // The message of a failed row ("" otherwise).
    std::string RowMessage(int row) const;

  private:
    std::string CellText(int row, int column) const;
    void FillResults(int first);

    const CCaseTable& m_table;
    std::vector<CCaseTable::SRow>& m_rows;
    std::vector<CCaseResult>& m_results;
    int m_nLineCell = -1;                      // header cell of the line column
    std::vector<int> m_anInputCell;            // header cell of each input column
    std::vector<std::string> m_astrResultHead; // result columns (name [unit])
    // Per row its result cells as the results file writes them ("" before
    // a solve), and every shown cell's number (NaN when none) for sorting.
    std::vector<std::vector<std::string>> m_aastrResult;
    std::vector<double> m_adNumber;
    int m_nMessageColumn = -1;
};
