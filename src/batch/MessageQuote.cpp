/*
 * Copies at most 40 bytes between quotes, replacing control bytes.
 */
#include "batch/MessageQuote.h"

#include <algorithm>

std::string MessageQuote(std::string_view text) {
    std::string q = "\"";
    const std::size_t n = std::min<std::size_t>(text.size(), 40);
    for (std::size_t i = 0; i < n; ++i) {
        // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and become
        // '?'.
        const auto c = static_cast<unsigned char>(text[i]);
        q += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    return q + (text.size() > n ? "...\"" : "\"");
}
