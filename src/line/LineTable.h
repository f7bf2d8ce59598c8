#pragma once
#include "line/Line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFittingLibrary;

// The line file: comma-separated text a spreadsheet writes (RFC 4180
// quoting, UTF-8), one row per segment. Rows of one line are consecutive and
// share its tag in the `line` column; a new tag starts a new line.
//
// Segment columns: line, segment (a label, optional), the conduit, wall and
// length columns of the case table (length, pipe, diameter, duct, annulus,
// part_full, trough, hydraulic_diameter, flow_area, conduit_name, material,
// roughness), elevation (outlet minus inlet, up positive), fittings
// ("2 elbow-90-lr; 1 globe; 1 tee-branch"), fixed_loss ("35kPa" constant,
// "35kPa@12L/s" scaled with the square of the flow; several separated by
// ';').
// Line columns, on the line's first row and blank on the others: fluid, or
// density and viscosity; temperature; pressure (inlet, absolute); one of
// volume_flow, mass_flow, outlet_pressure; velocity_limit and
// vapour_pressure (optional); test_state, disable_jst.
// A header cell may carry its unit in brackets ("length [ft]"); a cell may
// carry its own ("40 m"), which wins.
//
// The reader never trusts its input: every message names the file's line
// number and the column; a line with a bad row is refused whole while the
// others still read; nothing grows past kMaxLineBytes a row or kMaxColumns.
class CLineTable {
  public:
    static constexpr int kMaxColumns = 64;
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr std::size_t kMaxSegments = 100000; // a line's segments

    // One line as read: where it starts, the line itself, or what was wrong.
    struct SLineRead {
        std::int64_t nFirstRow = 0; // 1-based file line of its first row
        CLine line;
        std::string strError; // "" when the line is complete; else "line 12: fittings: ..."
    };

    // Reads a whole file's text. Returns "" or the message of a header that
    // cannot be read (then lines stays empty); each line's own errors are in
    // its SLineRead.
    static std::string ReadText(std::string_view text, const CFittingLibrary& library,
                                std::vector<SLineRead>& lines);
    // Reads a file from disk (at most maxBytes); "" or the message.
    static std::string ReadFile(const std::string& path, const CFittingLibrary& library,
                                std::vector<SLineRead>& lines,
                                std::size_t maxBytes = 512u * 1024u * 1024u);

    // The file text of lines in SI units, read back by ReadText into equal
    // lines (every value written as the shortest text that reads back to the
    // same double). A line without a tag is written as "line N" (its place),
    // since a blank tag continues the line before; "line N (2)" when another
    // line is tagged "line N".
    static std::string WriteText(const std::vector<CLine>& lines);
    // WriteText into path, replaced whole or not at all; "" or the message.
    static std::string WriteFile(const std::string& path, const std::vector<CLine>& lines);
};
