#pragma once
#include <string>
#include <string_view>

// The small text rules of what a line's cells spell out: fittings
// ("2 x 90deg elbow; k=0.8"), fixed losses and fluid names.
class CLineText {
  public:
    // The text without blanks, tabs and line ends at either end.
    static std::string_view Trim(std::string_view s);
    // ASCII letters in lower case.
    static std::string Lower(std::string_view s);
    // The text in double quotes for a message, cut after 60 bytes.
    static std::string Shown(std::string_view s);
};
