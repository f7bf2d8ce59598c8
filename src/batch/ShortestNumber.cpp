#include "batch/ShortestNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>

namespace {

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

constexpr std::uint64_t kPowers[] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull,
                                     10000000000000000ull,
                                     100000000000000000ull,
                                     1000000000000000000ull};

// Digits of m (below 10^18): log10(2) ~ 1233 / 4096 from the bit length,
// then one comparison.
int DigitCount(std::uint64_t m) {
    const int guess = (std::bit_width(m | 1) * 1233) >> 12;
    return guess + (m >= kPowers[guess] ? 1 : 0);
}

// The eight digits of v (below 10^8) at out, all at once: v is split into
// two halves of four digits, each half into two pairs, each pair into two
// digits, the lanes of one 64-bit word side by side (the multipliers are
// exact quotients for these ranges: 2^40 / 10^4, 2^20 / 100, 2^10 / 10
// rounded up).
void WriteEight(char* out, std::uint32_t v) {
    const std::uint64_t high = (static_cast<std::uint64_t>(v) * 109951163ull) >> 40;
    const std::uint64_t halves = high | ((v - high * 10000) << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
    const std::uint64_t text = digits | 0x3030303030303030ull;
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(out, &text, 8);
}

// The 17 digits of m (below 10^17), with leading zeros, at out.
void WriteSeventeen(char* out, std::uint64_t m) {
    const std::uint64_t top = m / 100000000;
    out[0] = static_cast<char>('0' + top / 100000000);
    WriteEight(out + 1, static_cast<std::uint32_t>(top % 100000000));
    WriteEight(out + 9, static_cast<std::uint32_t>(m % 100000000));
}

// Seventeen characters from source at out, in two moves: for runs of
// digits of up to 17, the characters past the run being room the text is
// still to fill.
void CopySeventeen(char* out, const char* source) {
    std::memcpy(out, source, 16);
    out[16] = source[16];
}

} // namespace

namespace {

template <class Float> char* WriteShortest(char* out, Float value, double exactFrom) {
    // From 2^53 (2^24 for a float) up the fixed form would spell out the
    // value's exact integer, which the standard library works out its own
    // way; those values, and anything that is not a finite number, go to it.
    const Float a = std::fabs(value);
    if (!(a < exactFrom))
        return std::to_chars(out, out + CShortestNumber::kMaxLength, value).ptr;
    char* p = out;
    if (std::signbit(value))
        *p++ = '-';
    if (a == 0) {
        *p++ = '0';
        return p;
    }
    const auto dec = fmt::detail::dragonbox::to_decimal(a);
    const std::uint64_t m = dec.significand;
    const int e = dec.exponent; // a = m 10^e
    const int n = DigitCount(m);
    // The significant digits, at the end of 17; the buffer reaches past them
    // for the copies below.
    char buffer[40] = {};
    WriteSeventeen(buffer, m);
    const char* digits = buffer + 17 - n;
    const int sciExp = e + n - 1;
    const int absExp = sciExp < 0 ? -sciExp : sciExp;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    const int fixLength = e >= 0 ? n + e : -e < n ? n + 1 : 2 - e;
    if (fixLength <= sciLength) {
        if (e >= 0) {
            CopySeventeen(p, digits);
            p += n;
            std::memset(p, '0', static_cast<std::size_t>(e));
            return p + e;
        }
        if (-e < n) {
            // A point inside the digits: the fraction moves one place on.
            const int whole = n + e;
            CopySeventeen(p, digits);
            CopySeventeen(p + whole + 1, digits + whole);
            p[whole] = '.';
            return p + n + 1;
        }
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', static_cast<std::size_t>(-e - n));
        p += -e - n;
        CopySeventeen(p, digits);
        return p + n;
    }
    *p++ = digits[0];
    if (n > 1) {
        *p++ = '.';
        CopySeventeen(p, digits + 1);
        p += n - 1;
    }
    *p++ = 'e';
    *p++ = sciExp < 0 ? '-' : '+';
    if (absExp >= 100) {
        *p++ = static_cast<char>('0' + absExp / 100);
        std::memcpy(p, kPairs + (absExp % 100) * 2, 2);
    } else {
        std::memcpy(p, kPairs + absExp * 2, 2);
    }
    return p + 2;
}

} // namespace

char* CShortestNumber::Write(char* out, double value) {
    return WriteShortest(out, value, 9007199254740992.0);
}

char* CShortestNumber::Write(char* out, float value) {
    return WriteShortest(out, value, 16777216.0);
}
