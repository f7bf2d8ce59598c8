/*
 * Turns the keyword arguments of a Python call into the text cells of one table row, and that row
 * into a case. Cells looks up each keyword's column and renders its value as text; ToCase hands
 * the row to one shared table whose header follows the column enum, so a cell's index is its
 * column. Unknown names and unusable types throw TypeError, while a row the table refuses comes
 * back as a message.
 */
#include "CaseKeywords.h"

#include "batch/QuantityText.h"

namespace py = pybind11;

const CCaseTable& CCaseKeywords::Table() {
    static const CCaseTable table = [] {
        CCaseTable t;
        std::vector<std::string> header;
        for (int c = 0; c < CCaseTable::ColumnCount; ++c)
            header.emplace_back(CCaseTable::ColumnName(static_cast<CCaseTable::Column>(c)));
        // The header comes from the table's own column names, so a refusal here is a programming
        // error and not bad input, hence logic_error.
        const std::string message = t.SetHeader(header);
        if (!message.empty())
            throw std::logic_error("keyword table: " + message);
        return t;
    }();
    return table;
}

int CCaseKeywords::Column(const std::string& keyword) {
    const int c = CCaseTable::FindColumn(keyword);
    // A match from FindColumn counts only when the spelling equals the column's own name, so a
    // looser match is refused like an unknown name.
    if (c < 0 || CCaseTable::ColumnName(static_cast<CCaseTable::Column>(c)) != keyword)
        throw py::type_error("unexpected keyword argument '" + keyword + "'");
    return c;
}

bool CCaseKeywords::IsShape(int column) {
    return column == CCaseTable::ColDuct || column == CCaseTable::ColAnnulus ||
           column == CCaseTable::ColPartFull || column == CCaseTable::ColTrough;
}

std::string CCaseKeywords::NumberCell(double value) {
    return CQuantityText::FormatNumber(value);
}

bool CCaseKeywords::IsScalar(py::handle value) {
    if (value.is_none() || py::isinstance<py::str>(value) || py::isinstance<py::bool_>(value) ||
        py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value))
        return true;
    // numpy scalars (float64, int32, bool_, str_) and 0-d arrays.
    if (py::hasattr(value, "ndim") && py::int_(value.attr("ndim")).cast<int>() == 0)
        return true;
    return false;
}

namespace {

std::string ColumnLabel(int column) {
    return CCaseTable::ColumnName(static_cast<CCaseTable::Column>(column));
}

std::string OneCell(py::handle value, int column) {
    if (value.is_none())
        return {};
    if (py::isinstance<py::str>(value))
        return value.cast<std::string>();
    if (py::isinstance<py::bytes>(value))
        return value.cast<std::string>();
    // Python's bool is a subclass of int, so this test must come before the int test; otherwise
    // True would go through NumberCell.
    if (py::isinstance<py::bool_>(value))
        return value.cast<bool>() ? "1" : "0";
    if (py::hasattr(value, "ndim") && py::int_(value.attr("ndim")).cast<int>() == 0) {
        // A numpy scalar or a 0-d array: its Python value.
        py::object item = value.attr("item")();
        // Text and flags go round once more to get the string and bool rules; other items must
        // convert to double.
        if (py::isinstance<py::str>(item) || py::isinstance<py::bool_>(item))
            return OneCell(item, column);
        return CCaseKeywords::NumberCell(py::cast<double>(item));
    }
    if (py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value))
        return CCaseKeywords::NumberCell(py::cast<double>(value));
    throw py::type_error(ColumnLabel(column) + ": expected a number or a string, not " +
                         std::string(py::str(value.get_type().attr("__name__"))));
}

} // namespace

std::string CCaseKeywords::ShapeNumberCell(double value, int column, std::size_t part) {
    std::string text = NumberCell(value);
    // trough=(1, 0.5, 60) becomes "1 m,0.5 m,60": part 2 of a trough is its angle and gets no
    // length unit.
    if (!(column == CCaseTable::ColTrough && part == 2))
        text += " m";
    return text;
}

std::string CCaseKeywords::ScalarCell(py::handle value, int column) {
    if (IsShape(column) && (py::isinstance<py::tuple>(value) || py::isinstance<py::list>(value))) {
        std::string cell;
        std::size_t part = 0;
        for (py::handle item : value) {
            if (part > 0)
                cell += ',';
            std::string text = OneCell(item, column);
            // Strings keep the unit they were typed with and None leaves its place blank; numbers
            // are rendered again with their unit.
            if (!py::isinstance<py::str>(item) && !py::isinstance<py::bytes>(item) &&
                !item.is_none() && !text.empty())
                text = ShapeNumberCell(py::cast<double>(item), column, part);
            cell += text;
            ++part;
        }
        return cell;
    }
    return OneCell(value, column);
}

std::vector<std::string> CCaseKeywords::Cells(const py::kwargs& keywords) {
    std::vector<std::string> cells(CCaseTable::ColumnCount);
    for (auto item : keywords) {
        const int c = Column(py::cast<std::string>(item.first));
        cells[static_cast<std::size_t>(c)] = ScalarCell(item.second, c);
    }
    return cells;
}

std::string CCaseKeywords::ToCase(const std::vector<std::string>& cells, CFlowCase& flowCase) {
    return Table().CellsToCase(cells, flowCase);
}
