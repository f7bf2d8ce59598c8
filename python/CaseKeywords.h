#pragma once
#include "batch/CaseTable.h"
#include "batch/FlowCase.h"

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

// The keywords of solve(), solve_many(), sweep() and report(): the command
// line's options in snake case, which are the column names of the line-list
// format. A case is read exactly as a row of a line list: each keyword's
// value becomes the text of its cell and the core's table reader turns the
// row into a case, so units, names and refusals are the command line's.
class CCaseKeywords {
  public:
    // The table every row is read with: one column per keyword, in the
    // order of CCaseTable::Column, no units in the header (a bare number is
    // SI).
    static const CCaseTable& Table();
    // The column of a keyword; throws TypeError for a name that is not one.
    static int Column(const std::string& keyword);
    // True for the conduit shapes that take several dimensions (duct,
    // annulus, part_full, trough).
    static bool IsShape(int column);
    // A number as a cell: the shortest text that reads back as the same
    // double, so a float goes in exactly.
    static std::string NumberCell(double value);
    // One scalar value as its cell: None blank, a bool "1"/"0", a number
    // exactly, a string as typed (it may carry a unit), for a shape a tuple
    // or list of those joined by commas. Throws TypeError for other types.
    static std::string ScalarCell(pybind11::handle value, int column);
    // The text of a shape's dimension `part` (0-based) given as a number:
    // in a shape's cell a bare number takes the unit written after another
    // dimension, so a length in SI is written with its unit ("0.2 m"); the
    // trough's angle is in degrees.
    static std::string ShapeNumberCell(double value, int column, std::size_t part);
    // True when value is one scalar (not an array or a sequence).
    static bool IsScalar(pybind11::handle value);

    // The cells of one solve() call (ColumnCount entries, blank where not
    // given), and the case they give ("" or the table reader's message).
    static std::vector<std::string> Cells(const pybind11::kwargs& keywords);
    static std::string ToCase(const std::vector<std::string>& cells, CFlowCase& flowCase);
};
