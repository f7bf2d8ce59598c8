#pragma once
#include <string>
#include <string_view>

// A header cell of the spreadsheet tables (line lists, line files, pump
// curves): a column name with its unit in brackets, "volume_flow [L/s]".
class CHeaderCell {
  public:
    // The text without blanks, tabs and a carriage return at either end.
    static std::string_view Trim(std::string_view s);
    // "name [unit]" into its parts (unit empty without brackets); false for
    // a bracket that is not closed at the end of the cell, or a closing one
    // without its opening.
    static bool Split(std::string_view cell, std::string& name, std::string& unit);
    // The lenient forms, for the header cells a grid holds, which need not
    // read: the name before any bracket, and the unit between the first '['
    // and the last ']' ("" without both), each without blanks and tabs at
    // its ends.
    static std::string_view NameOf(std::string_view cell);
    static std::string UnitOf(std::string_view cell);
};
