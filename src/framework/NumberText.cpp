/*
 * Converts numbers to and from the text of form fields and fills in prompt texts. It relies on
 * to_chars and from_chars, which ignore the locale, and adds its own rules for notation and
 * grammar around them. Both floating-point parsers share one routine and then apply their own
 * limits, while integers have a separate digit loop. A parser that returns false leaves the
 * caller's value unchanged.
 */
#include "framework/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

const char* const kPromptNumber = "Please enter a number.";
const char* const kPromptInteger = "Please enter an integer.";
const char* const kPromptNumberRange = "Please enter a number between %1 and %2.";
const char* const kPromptMaxChars = "Please enter no more than %1 characters.";

namespace {

// Stops at the point itself, so "2.50000" becomes "2.5" and "2.00000" becomes "2.". Text without a
// point is left alone, which protects the zeros of a whole number.
void StripFractionZeros(std::string& digits) {
    std::size_t dot = digits.find('.');
    if (dot == std::string::npos)
        return;
    while (digits.size() > dot + 1 && digits.back() == '0')
        digits.pop_back();
}

} // namespace

std::string FormatFieldNumber(double value) {
    if (value == 0.0)
        value = 0.0; // "-0." would be refused when read back
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buf[64];
    // Round to six significant digits first; the exponent of the rounded value
    // decides the notation (9.999996 becomes 10. and counts as exponent 1).
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 5);
    std::string sci(buf, r.ptr);
    std::size_t e = sci.find('e');
    int exp = std::atoi(sci.c_str() + e + 1);
    if (value == 0.0)
        exp = 0;
    if (exp >= -1 && exp <= 5) {
        // 5 - exp decimals keep six significant digits: 0.5 (exponent -1) gets six decimals,
        // 123456 (exponent 5) gets none and therefore needs its point added below.
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5 - exp);
        std::string fixed(buf, r.ptr);
        if (fixed.find('.') == std::string::npos)
            fixed += '.';
        StripFractionZeros(fixed);
        return fixed;
    }
    std::string mant = sci.substr(0, e);
    StripFractionZeros(mant);
    char ex[16];
    // The exponent is padded to at least three digits whatever to_chars wrote, so 1e-5 ends in
    // "e-005".
    std::snprintf(ex, sizeof ex, "e%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
    return mant + ex;
}

namespace {

// Grammar check and conversion shared by the float and double entries.
bool ParseNumberText(const std::string& text, double& value) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    // Remembered before the sign is skipped, so the zero test at the end sees the sign and refuses
    // "+0" as well as "-0".
    const char first = p < end ? *p : '\0';
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* digitsStart = p;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9')
        ++p, ++digits;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p, ++digits;
    }
    // Digits on either side of the point count together: "5." and ".5" pass, a lone "." or "e5"
    // does not.
    if (digits == 0)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        const char* expDigits = q;
        while (q < end && *q >= '0' && *q <= '9')
            ++q;
        // An exponent letter must be followed by digits, so "1e" and "1e+" are refused rather than
        // read as 1.
        if (q == expDigits)
            return false;
        p = q;
    }
    const char* numberEnd = p;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p != end)
        return false;

    double v = 0.0;
    // Conversion starts after the sign because from_chars does not accept a leading '+'; the minus
    // is applied afterwards. The grammar check has already kept out words such as "inf", which
    // from_chars would take.
    auto r = std::from_chars(digitsStart, numberEnd, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != numberEnd)
        return false; // includes numbers beyond the range of a double
    if (*start == '-')
        v = -v;
    if (v == 0.0 && first != '0')
        return false;
    value = v;
    return std::isfinite(v);
}

} // namespace

bool ParseFieldDouble(const std::string& text, double& value) {
    double v;
    if (!ParseNumberText(text, v))
        return false;
    value = v;
    return true;
}

bool ParseFieldNumber(const std::string& text, float& value) {
    double v;
    if (!ParseNumberText(text, v))
        return false;
    // Checked while still a double, since converting a value outside the range of float is
    // undefined.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    // A number too small for single precision would read as zero without
    // being written as one.
    if (v != 0.0 && static_cast<float>(v) == 0.0f)
        return false;
    value = static_cast<float>(v);
    return true;
}

bool ParseFieldInteger(const std::string& text, std::int16_t& value) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-'))
        neg = *p++ == '-';
    long n = 0;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        // Capping keeps a long run of digits from overflowing, and 100000 is still outside 16
        // bits, so the range test below refuses it with either sign.
        if (n > 100000)
            n = 100000;
        ++digits;
    }
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (digits == 0 || p != end)
        return false;
    if (neg)
        n = -n;
    // Tested after the sign is applied, so "-32768" is accepted while "32768" is not.
    if (n < -32768 || n > 32767)
        return false;
    value = static_cast<std::int16_t>(n);
    return true;
}

std::string FormatPrompt(const std::string& pattern, const std::string& a1, const std::string& a2) {
    std::string out;
    // A single pass over the pattern: inserted text is not scanned again, so a "%2" inside a1
    // stays as it is. A '%' not followed by 1 or 2 is copied unchanged.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? a1 : a2;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string FormatG(double value) {
    char buf[64];
    // Six significant digits need far fewer than 64 characters, even with sign and exponent
    // ("-1.23457e-308" has 13), so the error code is not consulted.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}
