// The texts of numbers: the shortest text of a double, a fixed number of
// significant digits, and a result that passed through the calculator's
// single precision. Each is written straight into a character buffer, so
// a results line is filled without a string growing number by number.
#include "batch/QuantityText.h"

#include "batch/ShortestNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

std::string CQuantityText::FormatNumber(double value) {
    std::string s;
    AppendNumber(s, value);
    return s;
}

std::string CQuantityText::FormatNumber(double value, int digits) {
    std::string s;
    AppendNumber(s, value, digits);
    return s;
}

namespace {
// The shortest text of a double costs some 500 instructions; a line list
// writes a few values on row after row (the default temperature and
// pressure, the state of a record), so each thread keeps the texts of the
// last values it wrote, keyed by the value's bits and the digits asked for.
// A text is copied out whole, kMaxNumberLength characters at once.
// The slots start as zeros, with no constructor to run on each use: a key
// of digits + 1 is never 0.
struct SNumberText {
    std::uint64_t bits;
    int key;
    std::uint8_t length;
    char text[CQuantityText::kMaxNumberLength];
};

SNumberText& NumberTextSlot(std::uint64_t bits, int digits) {
    thread_local SNumberText slots[128];
    const std::uint64_t h = (bits ^ static_cast<std::uint64_t>(digits)) * 0x9E3779B97F4A7C15ull;
    return slots[h >> 57];
}

char* Copy(char* out, const char* text, std::size_t length) {
    std::memcpy(out, text, length);
    return out + length;
}
} // namespace

static_assert(CQuantityText::kMaxNumberLength >= CShortestNumber::kMaxLength);

char* CQuantityText::WriteNumber(char* out, double value, int digits) {
    if (!std::isfinite(value))
        return std::isnan(value) ? Copy(out, "nan", 3)
               : value < 0       ? Copy(out, "-inf", 4)
                                 : Copy(out, "inf", 3);
    if (digits < 0)
        digits = 0;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    SNumberText& slot = NumberTextSlot(bits, digits);
    if (slot.bits == bits && slot.key == digits + 1) {
        std::memcpy(out, slot.text, kMaxNumberLength);
        return out + slot.length;
    }
    char* end = digits == 0 ? CShortestNumber::Write(out, value)
                            : std::to_chars(out, out + kMaxNumberLength, value,
                                            std::chars_format::general, std::min(digits, 17))
                                  .ptr;
    slot.bits = bits;
    slot.key = digits + 1;
    slot.length = static_cast<std::uint8_t>(end - out);
    std::memcpy(slot.text, out, kMaxNumberLength);
    return end;
}

void CQuantityText::AppendNumber(std::string& out, double value, int digits) {
    char buf[kMaxNumberLength];
    out.append(buf, WriteNumber(buf, value, digits));
}

std::string CQuantityText::FormatSingle(float value) {
    std::string s;
    AppendSingle(s, value);
    return s;
}

void CQuantityText::AppendSingle(std::string& out, float value) {
    if (!std::isfinite(value)) {
        AppendNumber(out, value);
        return;
    }
    char buf[CShortestNumber::kMaxLength];
    out.append(buf, CShortestNumber::Write(buf, value));
}

namespace {
bool IsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= 3.4e38 &&
           static_cast<double>(static_cast<float>(v)) == v;
}
} // namespace

std::string CQuantityText::FormatReadable(double value, bool single) {
    const double a = std::fabs(value);
    if (!std::isfinite(value) || a == 0 || a < 1e-4 || a >= 1e12)
        return single ? FormatSingle(static_cast<float>(value)) : FormatNumber(value);
    char buf[64];
    const auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                          std::chars_format::fixed)
                          : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

double CQuantityText::CleanSingle(double si) {
    if (!IsSingle(si))
        return si;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(si));
    double d = si;
    std::from_chars(buf, r.ptr, d);
    return d;
}

namespace {
// The text of a single-precision result costs several conversions to find
// (below); a line list repeats a few such values row after row (a fluid
// record's properties at one state), so each thread keeps the texts of the
// last ones it made, keyed by everything the text depends on.
struct SSingleText {
    std::uint64_t bits = 0;
    int kind = -1;
    std::string unit;
    std::uint8_t length = 0;
    char text[CQuantityText::kMaxNumberLength];
};
constexpr std::size_t kSingleTexts = 64;

SSingleText& SingleTextSlot(std::uint64_t bits, int kind) {
    thread_local SSingleText slots[kSingleTexts];
    const std::uint64_t h =
        (bits ^ (bits >> 29) ^ static_cast<std::uint64_t>(kind)) * 0x9E3779B97F4A7C15ull;
    return slots[h >> 58];
}
} // namespace

char* CQuantityText::WriteResult(char* out, Kind kind, std::string_view unit, double si,
                                 int digits) {
    if (digits > 0 || !IsSingle(si))
        return WriteNumber(out, unit.empty() ? si : FromSI(kind, unit, si), digits);
    // In the SI unit the value is the float itself, and the shortest text
    // that reads back to it is the float's own shortest text: the nearest
    // decimal of the fewest digits inside the float's rounding interval.
    // The search below takes the nearest decimal of each length, which is
    // the same one while the interval is symmetric; a power of two has a
    // lower half-interval half as wide, so its zero mantissa goes the long
    // way.
    if (unit.empty()) {
        const float f = static_cast<float>(si);
        std::uint32_t fbits;
        std::memcpy(&fbits, &f, sizeof fbits);
        if ((fbits & 0x7FFFFFu) != 0) {
            // Below 2^24 every integer digit of the float is one of its
            // shortest digits, so its text is the double's; above, the fixed
            // form would spell out the float's exact integer, so the digits
            // are taken in scientific form and written as the double.
            if (std::fabs(f) < 16777216.0f)
                return CShortestNumber::Write(out, f);
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
            double d = 0;
            std::from_chars(buf, r.ptr, d);
            return WriteNumber(out, d, 0);
        }
    }
    return WriteResultBySearch(out, kind, unit, si);
}

void CQuantityText::AppendResult(std::string& out, Kind kind, std::string_view unit, double si,
                                 int digits) {
    char buf[kMaxNumberLength];
    out.append(buf, WriteResult(buf, kind, unit, si, digits));
}

char* CQuantityText::WriteResultBySearch(char* out, Kind kind, std::string_view unit, double si) {
    if (!IsSingle(si))
        return WriteNumber(out, FromSI(kind, unit, si), 0);
    std::uint64_t bits;
    std::memcpy(&bits, &si, sizeof bits);
    SSingleText& slot = SingleTextSlot(bits, kind);
    if (slot.kind == kind && slot.bits == bits && slot.unit == unit) {
        std::memcpy(out, slot.text, kMaxNumberLength);
        return out + slot.length;
    }
    const double v = FromSI(kind, unit, si);
    // The fewest significant digits that still give the same float in SI.
    const float f = static_cast<float>(si);
    char* end = nullptr;
    for (int p = 1; p <= 9 && !end; ++p) {
        char buf[48];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, p);
        double d = 0;
        if (std::from_chars(buf, r.ptr, d).ec != std::errc())
            break;
        if (static_cast<float>(ToSI(kind, unit, d)) == f)
            end = WriteNumber(out, d, 0);
    }
    if (!end)
        end = WriteNumber(out, v, 0);
    slot.bits = bits;
    slot.kind = kind;
    slot.unit.assign(unit);
    slot.length = static_cast<std::uint8_t>(end - out);
    std::memcpy(slot.text, out, kMaxNumberLength);
    return end;
}

void CQuantityText::AppendResultBySearch(std::string& out, Kind kind, std::string_view unit,
                                         double si) {
    char buf[kMaxNumberLength];
    out.append(buf, WriteResultBySearch(buf, kind, unit, si));
}
