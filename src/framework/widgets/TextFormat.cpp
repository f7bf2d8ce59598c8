/*
 * Converts between doubles and text through to_chars and from_chars, which ignore the locale. The
 * three Format functions differ only in notation and in how they adjust the precision before
 * handing over to one shared helper. LeadingNumber goes the other way: it first scans for the
 * longest valid number, then converts just that range.
 */
#include "framework/widgets/TextFormat.h"

#include <charconv>
#include <cmath>

namespace {

std::string ToChars(double value, std::chars_format fmt, int precision) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point in fixed form, so with a sign and the
    // point 89 decimals still fit. A text that does not fit comes back as "0".
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, fmt, precision);
    if (r.ec != std::errc())
        return "0";
    return std::string(buf, r.ptr);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string FormatFixed(double value, int precision) {
    return ToChars(value, std::chars_format::fixed, precision < 0 ? 6 : precision);
}

std::string FormatGeneral(double value, int precision) {
    return ToChars(value, std::chars_format::general, precision <= 0 ? 1 : precision);
}

std::string FormatExponent(double value, int precision) {
    return ToChars(value, std::chars_format::scientific, precision < 0 ? 6 : precision);
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                     text[i] == '\f' || text[i] == '\v'))
        ++i;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t start = i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but a lone "." gives
    // 0.
    int digits = 0;
    while (i < n && IsDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    // The exponent counts only when at least one digit follows it; "2e+" leaves i at the 'e' and
    // reads as 2.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double v = 0.0;
    auto r = std::from_chars(text.data() + start, text.data() + i, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Like atof: an exponent too large gives HUGE_VAL, too small zero.
        const std::size_t e = text.find_first_of("eE", start);
        // The test e < i makes sure the letter belongs to the number and not to text after it.
        // "1e-999" gives 0 and "-1e999" gives minus HUGE_VAL once the sign is applied.
        v = (e < i && text[e + 1] == '-') ? 0.0 : HUGE_VAL;
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    return negative ? -v : v;
}
