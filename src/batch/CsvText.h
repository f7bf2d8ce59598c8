#pragma once
#include <string>
#include <string_view>

// Small text rules of the comma-separated tables, shared by the readers and
// writers of the line list.
namespace csvtext {

// The text without blanks and tabs at either end, nor a carriage return at
// its end.
std::string_view Trim(std::string_view s);
// True when bytes form valid UTF-8 without NUL; else why says what is wrong.
bool IsText(std::string_view s, std::string& why);
// True when s holds a or b.
bool Holds(std::string_view s, char a, char b);
// A one-line form of a message for a table cell.
std::string OneLine(const std::string& s);
// cell appended to out, quoted (RFC 4180) when it holds a comma, a quote,
// a line end or blanks at an end.
void AppendQuoted(std::string& out, std::string_view cell);

} // namespace csvtext
