#pragma once
#include <string>
#include <vector>

class CFluPropArray;

// The fluids database as a text table: one header line, then one line per
// record with every stored field, comma separated, in UTF-8. Numbers are
// written with the fewest digits that read back to the same float, so a
// database survives .DAT -> CSV -> .DAT byte for byte.
namespace fluidcsv {

// Column names of the header line, in order.
const std::vector<std::string>& Columns();

// Text of the whole table for the first m_nStored records.
std::string Write(const CFluPropArray& db);
// Replaces db by the records of the table; false with a message naming the
// line on any fault (db is then left as it was).
bool Read(const std::string& text, CFluPropArray& db, std::string& error);

// One line split at its commas, with "..." quoting as in RFC 4180. Lines
// are the physical lines of text; a quoted field may not span lines.
std::vector<std::string> SplitLine(const std::string& line);
// The lines of a text, without their end-of-line characters; blank lines and
// lines starting with '#' are skipped.
std::vector<std::string> Lines(const std::string& text);

} // namespace fluidcsv
