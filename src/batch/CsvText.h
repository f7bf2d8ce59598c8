#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Small text rules of the comma-separated tables, shared by the readers and
// writers of the line list.
namespace csvtext {

// The text without blanks and tabs at either end, nor a carriage return at
// its end. (Inline: the reader trims every cell.)
inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
// The length (2 to 4) of the UTF-8 sequence that starts at s[i], a byte
// from 0x80 up: its lead byte and its continuation bytes; 0 when they do not
// form one.
std::size_t Utf8Sequence(std::string_view s, std::size_t i);
// True when bytes form valid UTF-8 without NUL; else why says what is wrong.
bool IsText(std::string_view s, std::string& why);
// True when s holds a or b.
bool Holds(std::string_view s, char a, char b);
// A record's cells as views of it, split at its commas, in one pass: true
// only when every byte is ASCII other than NUL, a quote and a carriage
// return, and there are at most maxCells cells. Any other record is for
// the full rules (IsText, quoting, SplitRecord) to read.
bool SplitSimple(std::string_view record, std::vector<std::string_view>& cells,
                 std::size_t maxCells);
// A one-line form of a message for a table cell.
std::string OneLine(const std::string& s);
// cell appended to out, quoted (RFC 4180) when it holds a comma, a quote,
// a line end or blanks at an end.
void AppendQuoted(std::string& out, std::string_view cell);

} // namespace csvtext
