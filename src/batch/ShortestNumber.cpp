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

// Eight digits of v (below 10^8) at out, two at a time in 32 bits.
void WriteEight(char* out, std::uint32_t v) {
    const std::uint32_t hi = v / 10000, lo = v % 10000;
    std::memcpy(out, kPairs + (hi / 100) * 2, 2);
    std::memcpy(out + 2, kPairs + (hi % 100) * 2, 2);
    std::memcpy(out + 4, kPairs + (lo / 100) * 2, 2);
    std::memcpy(out + 6, kPairs + (lo % 100) * 2, 2);
}

// The n digits of m, most significant first, at out.
void WriteDigits(char* out, std::uint64_t m, int n) {
    char* p = out + n;
    while (n > 8) {
        p -= 8;
        WriteEight(p, static_cast<std::uint32_t>(m % 100000000));
        m /= 100000000;
        n -= 8;
    }
    auto v = static_cast<std::uint32_t>(m);
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + (v % 100) * 2, 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + v * 2, 2);
    } else {
        *--p = static_cast<char>('0' + v);
    }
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
    const int sciExp = e + n - 1;
    const int absExp = sciExp < 0 ? -sciExp : sciExp;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    const int fixLength = e >= 0 ? n + e : -e < n ? n + 1 : 2 - e;
    if (fixLength <= sciLength) {
        if (e >= 0) {
            WriteDigits(p, m, n);
            p += n;
            std::memset(p, '0', static_cast<std::size_t>(e));
            return p + e;
        }
        if (-e < n) {
            // A point inside the digits.
            char digits[20];
            WriteDigits(digits, m, n);
            const int whole = n + e;
            std::memcpy(p, digits, static_cast<std::size_t>(whole));
            p += whole;
            *p++ = '.';
            std::memcpy(p, digits + whole, static_cast<std::size_t>(-e));
            return p - e;
        }
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', static_cast<std::size_t>(-e - n));
        p += -e - n;
        WriteDigits(p, m, n);
        return p + n;
    }
    char digits[20];
    WriteDigits(digits, m, n);
    *p++ = digits[0];
    if (n > 1) {
        *p++ = '.';
        std::memcpy(p, digits + 1, static_cast<std::size_t>(n - 1));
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
