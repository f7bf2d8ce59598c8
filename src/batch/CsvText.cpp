#include "batch/CsvText.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstring>

namespace csvtext {

// True when bytes form valid UTF-8 without NUL.
bool IsText(std::string_view s, std::string& why) {
    for (std::size_t i = 0; i < s.size();) {
        // Eight plain ASCII bytes without a NUL at a time, as most text is.
        if (i + 8 <= s.size()) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, sizeof w);
            constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            if (((w | ((w - kLow) & ~w)) & kHigh) == 0) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) {
            why = "a NUL byte";
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = Utf8Sequence(s, i);
        if (n == 0) {
            why = "bytes that are not UTF-8";
            return false;
        }
        i += n;
    }
    return true;
}

std::size_t Utf8Sequence(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

// True when s holds a or b (memchr, a vector scan each).
bool Holds(std::string_view s, char a, char b) {
    return !s.empty() && (std::memchr(s.data(), a, s.size()) || std::memchr(s.data(), b, s.size()));
}

namespace {
// Bit k set where byte k of the 16 at p is a comma, and, in special, where
// it is NUL, a quote, a carriage return or not ASCII.
#if defined(__SSE2__)
std::uint32_t Commas16(const char* p, std::uint32_t& special) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i odd = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))),
        _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    special = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(odd, v)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(','))));
}
#else
std::uint32_t Commas16(const char* p, std::uint32_t& special) {
    std::uint32_t commas = 0;
    special = 0;
    for (int k = 0; k < 16; ++k) {
        const auto c = static_cast<unsigned char>(p[k]);
        commas |= static_cast<std::uint32_t>(c == ',') << k;
        special |= static_cast<std::uint32_t>(c == 0 || c == '"' || c == '\r' || c >= 0x80) << k;
    }
    return commas;
}
#endif
} // namespace

bool SplitSimple(std::string_view record, std::vector<std::string_view>& cells,
                 std::size_t maxCells) {
    cells.clear();
    const char* const data = record.data();
    const std::size_t size = record.size();
    std::size_t start = 0;
    // Sixteen bytes a step, the commas found as bits; the last step reads
    // from a copy padded with blanks.
    for (std::size_t at = 0; at < size; at += 16) {
        char tail[16];
        const char* p = data + at;
        if (size - at < 16) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, p, size - at);
            p = tail;
        }
        std::uint32_t special;
        std::uint32_t commas = Commas16(p, special);
        if (special)
            return false;
        for (; commas; commas &= commas - 1) {
            if (cells.size() + 1 >= maxCells)
                return false;
            const std::size_t comma = at + static_cast<std::size_t>(std::countr_zero(commas));
            cells.emplace_back(data + start, comma - start);
            start = comma + 1;
        }
    }
    if (cells.size() >= maxCells)
        return false;
    cells.emplace_back(data + start, size - start);
    return true;
}

// A one-line form of a message for a table cell.
std::string OneLine(const std::string& s) {
    if (!Holds(s, '\r', '\n'))
        return s;
    std::string r;
    for (char c : s) {
        if (c == '\n' || c == '\r') {
            if (!r.empty() && r.back() != ' ')
                r += ' ';
        } else {
            r += c;
        }
    }
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

void AppendQuoted(std::string& out, std::string_view cell) {
    // Messages and notes run to a hundred bytes: four vector scans beat a
    // test of every byte against four characters.
    const bool needs =
        !cell.empty() && (cell.front() == ' ' || cell.back() == ' ' || cell.front() == '\t' ||
                          cell.back() == '\t' || Holds(cell, ',', '"') || Holds(cell, '\r', '\n'));
    if (!needs) {
        out.append(cell);
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace csvtext
