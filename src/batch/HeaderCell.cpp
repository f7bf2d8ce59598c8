#include "batch/HeaderCell.h"

std::string_view CHeaderCell::Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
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
    if (cell.back() != ']')
        return false;
    name = std::string(Trim(cell.substr(0, open)));
    unit = std::string(Trim(cell.substr(open + 1, cell.size() - open - 2)));
    return true;
}
