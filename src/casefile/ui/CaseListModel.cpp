/*
 * Presents a table of cases and their results as one grid: the line column, then the input
 * columns, then the result columns. FillResults works out the result texts and the cells' numbers
 * in advance, and CellText and data answer from them. It therefore has to run after rows or
 * results change and before the view is told that the change is complete. SolveAll and PasteRows
 * do this between the model's begin and end calls.
 */
#include "casefile/ui/CaseListModel.h"

#include "batch/CaseSolver.h"
#include "batch/HeaderCell.h"
#include "batch/QuantityText.h"
#include "batch/TableRun.h"

#include <QBrush>
#include <QColor>
#include <cmath>
#include <limits>

namespace {
// Marks a cell without a number. It has to be tested with isnan, since NaN is not equal even to
// itself.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // Empty cells are kept so that later ones stay in their columns: a, two tabs and b give
        // three cells, and a tab at the end gives an empty last one.
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    // A spreadsheet quotes a cell that holds a tab or a quote; plain cells
    // are the usual case and lose only their blanks.
    for (std::string& c : cells) {
        if (c.size() >= 2 && c.front() == '"' && c.back() == '"') {
            std::string u;
            // The loop leaves out the outer quotes and turns a doubled quote into one: "2"" pipe"
            // becomes 2" pipe. The test i + 2 < c.size() keeps the closing quote from being taken
            // as the second of a pair.
            for (std::size_t i = 1; i + 1 < c.size(); ++i) {
                u += c[i];
                if (c[i] == '"' && i + 2 < c.size() && c[i + 1] == '"')
                    ++i;
            }
            c = u;
        }
        // Blanks are trimmed after the quotes are off, so those inside the quotes go too.
        const auto first = c.find_first_not_of(" \t"), last = c.find_last_not_of(" \t");
        c = first == std::string::npos ? std::string() : c.substr(first, last - first + 1);
    }
    return cells;
}

double NumberOf(const std::string& text) {
    double v = 0;
    return !text.empty() && CQuantityText::ParseNumber(text, v) ? v : kNoNumber;
}
} // namespace

CCaseListModel::CCaseListModel(const CCaseTable& table, std::vector<CCaseTable::SRow>& rows,
                               std::vector<CCaseResult>& results, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(rows), m_results(results) {
    const std::vector<std::string>& head = table.HeaderCells();
    // m_anInputCell leads from a grid column to a header cell. If the line column is cell 1 of
    // three, it holds 0 and 2, so grid column 2 shows cell 2.
    for (int i = 0; i < static_cast<int>(head.size()); ++i) {
        if (CCaseTable::FindColumn(CHeaderCell::NameOf(head[i])) == CCaseTable::ColLine)
            m_nLineCell = i;
        else
            m_anInputCell.push_back(i);
    }
    std::vector<std::string> out;
    // The header is made as a line of a file, so its line end is taken off before splitting. Its
    // first cells repeat the input header and are skipped; the rest name the result columns.
    std::string header = table.ResultHeader();
    while (!header.empty() && (header.back() == '\n' || header.back() == '\r'))
        header.pop_back();
    CCaseTable::SplitRecord(header, out, CCaseTable::kMaxColumns * 2);
    m_astrResultHead.assign(out.begin() + static_cast<std::ptrdiff_t>(head.size()), out.end());
    // The search goes through columnCount and headerData, so the result headings have to be in
    // place by now.
    m_nMessageColumn = FindColumn("message");
    // Results are matched to rows by index, so any beyond the last row have nothing to belong to.
    if (m_results.size() > m_rows.size())
        m_results.resize(m_rows.size());
    FillResults(0);
}

int CCaseListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CCaseListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FirstResultColumn() + static_cast<int>(m_astrResultHead.size());
}

std::string CCaseListModel::CellText(int row, int column) const {
    const CCaseTable::SRow& r = m_rows[static_cast<std::size_t>(row)];
    // A row may have fewer cells than the header, and the list may have no line column; both give
    // an empty text.
    auto cell = [&r](int i) {
        return i >= 0 && i < static_cast<int>(r.astrCells.size()) ? r.astrCells[i] : std::string();
    };
    if (column == 0)
        return cell(m_nLineCell);
    if (column < FirstResultColumn())
        return cell(m_anInputCell[static_cast<std::size_t>(column - 1)]);
    const auto& res = m_aastrResult[static_cast<std::size_t>(row)];
    // Before a solve the row's result texts are empty, so k is out of their range and the message
    // below gets its turn.
    const std::size_t k = static_cast<std::size_t>(column - FirstResultColumn());
    if (k < res.size())
        return res[k];
    // A row that could not be read shows its message before any solve.
    if (!r.strError.empty() && column == m_nMessageColumn)
        return r.strError;
    return {};
}

QVariant CCaseListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        // Results read at six digits; the file keeps every digit (the tip
        // and Save give them).
        const double v = column >= FirstResultColumn()
                             ? m_adNumber[static_cast<std::size_t>(row) *
                                              static_cast<std::size_t>(columnCount()) +
                                          static_cast<std::size_t>(column)]
                             : kNoNumber;
        if (!std::isnan(v))
            return QString::fromStdString(CQuantityText::FormatNumber(v, 6));
        return QString::fromStdString(CellText(row, column));
    }
    // The type of the answer matters: the filter and the sorting take a double as a number and a
    // string as text.
    case SortRole: {
        const double v =
            m_adNumber[static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount()) +
                       static_cast<std::size_t>(column)];
        if (!std::isnan(v))
            return v;
        return QString::fromStdString(CellText(row, column));
    }
    case Qt::ToolTipRole:
        // In a failed row the message takes the place of the tip in all columns.
        if (RowFailed(row))
            return QString::fromStdString(RowMessage(row));
        if (column >= FirstResultColumn())
            return QString::fromStdString(CellText(row, column));
        return {};
    case Qt::BackgroundRole:
        if (RowFailed(row))
            return QBrush(QColor(255, 218, 214));
        return {};
    case Qt::TextAlignmentRole:
        if (column > 0 &&
            !std::isnan(
                m_adNumber[static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount()) +
                           static_cast<std::size_t>(column)]))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant CCaseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical) {
        const std::string mark = RowFailed(section) ? " \u2716" : "";
        return QString::fromStdString(std::to_string(section + 1) + mark);
    }
    if (section == 0)
        return QStringLiteral("line");
    if (section < FirstResultColumn())
        return QString::fromStdString(m_table.HeaderCells()[static_cast<std::size_t>(
            m_anInputCell[static_cast<std::size_t>(section - 1)])]);
    return QString::fromStdString(
        m_astrResultHead[static_cast<std::size_t>(section - FirstResultColumn())]);
}

int CCaseListModel::FindColumn(std::string_view name) const {
    // Names are compared without their units, and the leftmost match wins.
    for (int c = 0; c < columnCount(); ++c) {
        const std::string head = headerData(c, Qt::Horizontal).toString().toStdString();
        if (CHeaderCell::NameOf(head) == name)
            return c;
    }
    return -1;
}

bool CCaseListModel::RowFailed(int row) const {
    // The header passes its section straight in, so an index outside the rows is answered here as
    // not failed.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return false;
    if (!m_rows[static_cast<std::size_t>(row)].strError.empty())
        return true;
    // A row without a result, such as one not yet solved, does not count as failed.
    return static_cast<std::size_t>(row) < m_results.size() &&
           !m_results[static_cast<std::size_t>(row)].Solved();
}

std::string CCaseListModel::RowMessage(int row) const {
    if (!RowFailed(row))
        return {};
    const CCaseTable::SRow& r = m_rows[static_cast<std::size_t>(row)];
    return r.strError.empty() ? m_results[static_cast<std::size_t>(row)].m_strMessage : r.strError;
}

bool CCaseListModel::Solved() const {
    // Compares counts only: failed rows have results too, so they do not make this false, whereas
    // pasting rows after a solve does.
    return !m_rows.empty() && m_results.size() == m_rows.size();
}

int CCaseListModel::Failed() const {
    int n = 0;
    for (int i = 0; i < rowCount(); ++i)
        n += RowFailed(i) ? 1 : 0;
    return n;
}

void CCaseListModel::SolveAll(const CCaseSolver& solver, int threads) {
    CTableRun run(solver);
    run.SetThreads(threads);
    // The reset encloses both the new results and the texts made from them, so the view does not
    // read one without the other.
    beginResetModel();
    run.SolveRows(m_rows, m_results);
    FillResults(0);
    endResetModel();
}

void CCaseListModel::FillResults(int first) {
    const std::size_t columns = static_cast<std::size_t>(columnCount());
    m_aastrResult.resize(m_rows.size());
    // The numbers lie row after row: with 10 columns, row 2, column 3 is element 23. The column
    // count stays fixed after construction, so new rows at the end move no earlier number and the
    // rows before first can be kept.
    m_adNumber.resize(m_rows.size() * columns, kNoNumber);
    const std::size_t head = m_table.HeaderCells().size();
    std::string line;
    std::vector<std::string> cells;
    for (std::size_t i = static_cast<std::size_t>(first); i < m_rows.size(); ++i) {
        std::vector<std::string>& res = m_aastrResult[i];
        res.clear();
        if (i < m_results.size()) {
            line.clear();
            // The cells are cut from the same line that ResultsText writes, so the grid and a
            // saved file agree.
            m_table.AppendResultLine(line, m_rows[i], m_results[i]);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            CCaseTable::SplitRecord(line, cells, CCaseTable::kMaxColumns * 4);
            // The input cells come first, as read; the results are the rest.
            const std::size_t from = cells.size() >= m_astrResultHead.size()
                                         ? cells.size() - m_astrResultHead.size()
                                         : head;
            // The results are counted from the end, because a row may have more input cells than
            // the header: with 5 result columns, 8 cells start them at 3 and 9 cells at 4. If the
            // line is too short, the start is held to its end and no result remains.
            res.assign(cells.begin() + static_cast<std::ptrdiff_t>(std::min(from, cells.size())),
                       cells.end());
        }
        // This reads through CellText, so the result texts of the row have to be filled first.
        // Column 0 is left out and keeps no number, so line names sort as text even when they are
        // digits.
        for (std::size_t c = 1; c < columns; ++c)
            m_adNumber[i * columns + c] =
                NumberOf(CellText(static_cast<int>(i), static_cast<int>(c)));
    }
}

std::string CCaseListModel::ResultsText() const {
    std::string out = m_table.ResultHeader();
    // Stops at the shorter of the two lists; before a solve the text is the header alone.
    for (std::size_t i = 0; i < m_rows.size() && i < m_results.size(); ++i)
        m_table.AppendResultLine(out, m_rows[i], m_results[i]);
    return out;
}

std::string CCaseListModel::PasteRows(std::string_view text, int& added) {
    // The messages returned below all come before beginInsertRows, so a refused paste leaves the
    // list as it was. A row that is wrong by itself is still added, with its error in strError.
    added = 0;
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Takes off the carriage return of a CR LF line end. Lines of nothing but blanks are
        // dropped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lines.push_back(SplitTabs(line));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (lines.empty())
        return "nothing to paste: no rows of tab-separated cells";
    const std::vector<std::string>& head = m_table.HeaderCells();
    // Where each pasted cell goes (a header cell of the list) and the unit
    // it carries from a pasted header.
    std::vector<int> target;
    std::vector<std::string> unit;
    // A first line of names (none of them a number, one at least a column's
    // name) is a header.
    bool named = false, number = false;
    for (const std::string& c : lines.front()) {
        named = named || CCaseTable::FindColumn(CHeaderCell::NameOf(c)) >= 0;
        number = number || !std::isnan(NumberOf(c));
    }
    // One number is enough to make the first line data: a column's name beside 0.5 is read as a
    // row.
    named = named && !number;
    if (named) {
        for (const std::string& c : lines.front()) {
            int cell = -1;
            for (int i = 0; i < static_cast<int>(head.size()) && !c.empty(); ++i)
                if (CHeaderCell::NameOf(head[static_cast<std::size_t>(i)]) ==
                    CHeaderCell::NameOf(c))
                    cell = i;
            // A heading that is not found refuses the paste, but an empty one keeps -1 and its
            // cells are ignored. It is still entered in target, so that positions go on matching
            // the pasted cells.
            if (cell < 0 && !c.empty())
                return "the pasted column \"" + std::string(CHeaderCell::NameOf(c)) +
                       "\" is not one of this list's columns";
            target.push_back(cell);
            // A unit is kept only when it differs from the list's own: under a pasted heading in
            // mm for a column in m, 50 is stored as "50 mm". With the same unit or none, the cell
            // stays as it is.
            const std::string u = CHeaderCell::UnitOf(c);
            unit.push_back(
                u == CHeaderCell::UnitOf(cell >= 0 ? head[static_cast<std::size_t>(cell)] : "")
                    ? std::string()
                    : u);
        }
        lines.erase(lines.begin());
    } else {
        // Without a header the cells are taken in the grid's order, line column first, which may
        // differ from the order in the file.
        if (m_nLineCell >= 0)
            target.push_back(m_nLineCell);
        for (int cell : m_anInputCell)
            target.push_back(cell);
        unit.assign(target.size(), std::string());
    }
    if (lines.empty())
        return "nothing to paste: a header without rows";
    const int first = rowCount();
    // Qt wants the first and last new index before the rows are added: 3 lines pasted after 4 rows
    // are 4 to 6. The loop has to add exactly one row for each line, faulty or not.
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    for (const std::vector<std::string>& cells : lines) {
        CCaseTable::SRow row;
        row.astrCells.assign(head.size(), std::string());
        std::string error;
        // Too many cells make the row an error, though those that fit are still stored and shown.
        // Too few just leave the remaining cells empty.
        if (cells.size() > target.size())
            error = "has " + std::to_string(cells.size()) + " cells for " +
                    std::to_string(target.size()) + " columns";
        for (std::size_t k = 0; k < cells.size() && k < target.size(); ++k)
            if (target[k] >= 0)
                row.astrCells[static_cast<std::size_t>(target[k])] =
                    cells[k].empty() || unit[k].empty() ? cells[k] : cells[k] + " " + unit[k];
        if (error.empty())
            error = m_table.CellsToCase(row.astrCells, row.flowCase);

        const int number = static_cast<int>(m_rows.size()) + 1;
        if (!error.empty())
            row.strError = "row " + std::to_string(number) + ": " + error;
        m_rows.push_back(std::move(row));
        ++added;
    }
    // Has to come before endInsertRows, after which the view may ask for the new cells.
    FillResults(first);
    endInsertRows();
    return {};
}
