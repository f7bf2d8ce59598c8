/*
 * Trims, lower-cases and quotes cell text byte by byte; Lower leaves non-ASCII bytes alone, and
 * Trim's result points into the caller's text, which must outlive it.
 */
#include "line/LineText.h"

std::string_view CLineText::Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string CLineText::Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string CLineText::Shown(std::string_view s) {
    return "\"" + std::string(s.substr(0, 60)) + (s.size() > 60 ? "...\"" : "\"");
}
