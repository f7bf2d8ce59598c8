#pragma once
#include <string>
#include <string_view>
#include <vector>

class CFlowCase;

// One line as the Line window edits it, held as the cells of its line file
// (the table `dravik-cli line` reads): the header's cells (names with units
// in brackets, in the file's order) and one row of cells per segment. The
// line's own values (its tag, fluid or density and viscosity, temperature,
// inlet pressure and the given flow or outlet pressure) belong on the
// line's first row and are kept apart, so rows can be added, removed and
// moved without carrying them about. Whatever else the file held (columns
// the window does not show, further lines) is kept as read and written back
// unchanged, so a file opened and saved again is the same file (a line's
// values on its first row, blank on the others, as the line file has them;
// its tag on the first row or on every row).
class CLineSheet {
  public:
    // The line's own columns (on its first row only).
    static constexpr const char* kLineColumns[] = {"line",        "fluid",       "density",
                                                   "viscosity",   "temperature", "pressure",
                                                   "volume_flow", "mass_flow",   "outlet_pressure"};
    // The most segments a sheet takes (a file's line beyond it is refused).
    static constexpr std::size_t kMaxSegments = 10000;

    CLineSheet();

    // A line of one segment with the calculator's case: its conduit, wall,
    // length, fluid (record or density and viscosity), temperature, pressure
    // as the inlet pressure, and its volume or mass flow (else 1 L/s).
    static CLineSheet FromCase(const CFlowCase& flowCase);

    // The header cell of a column name ("length" in "length [m]"); -1 none.
    int Column(std::string_view name) const;
    // The unit in a column's header ("" when none or no such column).
    std::string Unit(std::string_view name) const;
    // The column, added at the end of the header (with the unit) when the
    // sheet has none of that name.
    int AddColumn(std::string_view name, std::string_view unit = {});
    // Renames a column's unit (the cells are the caller's to convert).
    void SetUnit(std::string_view name, std::string_view unit);
    const std::vector<std::string>& Header() const { return m_astrHeader; }

    int Segments() const { return static_cast<int>(m_aastrRows.size()); }
    // A segment's cell of a column ("" when the sheet has no such column).
    std::string Cell(int segment, std::string_view name) const;
    void SetCell(int segment, std::string_view name, const std::string& text);
    const std::vector<std::string>& Row(int segment) const {
        return m_aastrRows[static_cast<std::size_t>(segment)];
    }
    // A row of blank cells at position at (0..Segments()), or a copy of row.
    void InsertRow(int at, const std::vector<std::string>& row = {});
    void RemoveRow(int at);
    void MoveRow(int from, int to);

    // The line's values ("" when not given).
    std::string LineValue(std::string_view name) const;
    void SetLineValue(std::string_view name, const std::string& text);

    // The file's text: this line first, then whatever else the file held.
    std::string Text() const;
    // Reads a line file: its first line (consecutive rows of one `line`
    // tag) into sheet; the rest of the file is kept to be written back.
    // "" or the message (naming the line of the file).
    static std::string Read(std::string_view text, CLineSheet& sheet);
    // This line alone as a line file (for the core to solve).
    std::string LineText() const;

    bool operator==(const CLineSheet& other) const = default;

  private:
    static bool IsLineColumn(std::string_view name);

    std::vector<std::string> m_astrHeader;
    std::vector<std::vector<std::string>> m_aastrRows;
    std::vector<std::string> m_astrLine; // line values, one per header cell
    std::string m_strRest;               // further lines of the file, as read
    std::string m_strEol;                // "\n" or "\r\n", as read
    bool m_bTagEveryRow = false;         // the line's tag on each of its rows
};
