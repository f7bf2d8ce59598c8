/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes 0x80 to 0x9F go through one table, read
 * forwards by index and backwards by search; the other bytes equal their code points.
 */
#include "framework/Win1252.h"

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes with no character.
const char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes suffice, as no code point passed here exceeds 0xFFFD. For example 0xE9 becomes C3
// A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string Win1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t c = b;
        // The five bytes without a character become the replacement character U+FFFD, which does
        // not convert back to them.
        if (b >= 0x80 && b < 0xA0)
            c = kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD;
        AppendUtf8(out, c);
    }
    return out;
}

// The lead byte gives the sequence length and the top bits of the code point. Conversion goes on
// after a character that has no byte, so out is filled even when the result is false.
bool Utf8ToWin1252(const std::string& utf8, std::string& out) {
    out.clear();
    bool ok = true;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        std::size_t len;
        if (b < 0x80) {
            c = b, len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, len = 4;
        } else {
            out += '?', ok = false, ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives a single '?' and ends the loop.
        if (i + len > utf8.size()) {
            out += '?', ok = false;
            break;
        }
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        bool found = false;
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] && kHigh[k] == c) {
                // The table position gives the byte: U+20AC stands at index 0 and becomes 0x80.
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        if (!found)
            out += '?', ok = false;
    }
    return ok;
}
