/*
 * Takes header cells apart into name and unit: Split is strict and reports a cell that does not
 * read, while NameOf and UnitOf fall back to an empty text.
 */
#include "batch/HeaderCell.h"

std::string_view CHeaderCell::Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    // A character other than a blank exists here, so the search from the end cannot fail.
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool CHeaderCell::Split(std::string_view cell, std::string& name, std::string& unit) {
    cell = Trim(cell);
    const std::size_t open = cell.find('[');
    if (open == std::string_view::npos) {
        name = std::string(cell);
        unit.clear();
        return cell.find(']') == std::string_view::npos;
    }
    // The cell holds at least its '[', so back() is defined.
    if (cell.back() != ']')
        return false;
    name = std::string(Trim(cell.substr(0, open)));
    // The 2 takes off both brackets: "q [L/s]" has size 7 and open 2, leaving 3 characters from
    // index 3.
    unit = std::string(Trim(cell.substr(open + 1, cell.size() - open - 2)));
    return true;
}

namespace {
std::string_view TrimBlanks(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}
} // namespace

std::string_view CHeaderCell::NameOf(std::string_view cell) {
    return TrimBlanks(cell.substr(0, cell.find('[')));
}

std::string CHeaderCell::UnitOf(std::string_view cell) {
    const auto open = cell.find('['), close = cell.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return {};
    return std::string(TrimBlanks(cell.substr(open + 1, close - open - 1)));
}
