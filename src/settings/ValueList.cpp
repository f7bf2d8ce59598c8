#include "settings/ValueList.h"

#include "framework/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

template <typename T, typename Parse>
int Scan(const std::string& text, T* out, int n, Parse parse) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            if (p >= end || *p != ',')
                break;
            ++p;
        }
        while (p < end &&
               (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f'))
            ++p;
        T v{};
        const char* next = parse(p, end, v);
        if (!next)
            break;
        out[i] = v;
        p = next;
        ++count;
    }
    return count;
}

// One optional sign, which from_chars leaves to the caller; false on a
// second sign (from_chars would take a '-' after a '+' or another '-').
bool ReadSign(const char*& p, const char* end, bool& neg) {
    neg = false;
    if (p < end && (*p == '+' || *p == '-'))
        neg = *p++ == '-';
    return !(p < end && (*p == '+' || *p == '-'));
}

const char* ParseDouble(const char* p, const char* end, double& v) {
    bool neg;
    if (!ReadSign(p, end, neg))
        return nullptr;
    auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v))
        return nullptr; // "inf" and "nan" are not values the program can use
    if (neg)
        v = -v;
    return r.ptr;
}

const char* ParseInt(const char* p, const char* end, int& v) {
    bool neg;
    if (!ReadSign(p, end, neg))
        return nullptr;
    long long x = 0;
    auto r = std::from_chars(p, end, x);
    if (r.ec == std::errc::result_out_of_range)
        x = LLONG_MAX;
    else if (r.ec != std::errc())
        return nullptr;
    const long long limit = neg ? -static_cast<long long>(INT_MIN) : INT_MAX;
    if (x > limit)
        x = limit;
    v = static_cast<int>(neg ? -x : x);
    return r.ptr;
}

} // namespace

int ScanDoubles(const std::string& text, double* out, int n) {
    return Scan(text, out, n, ParseDouble);
}

int ScanInts(const std::string& text, int* out, int n) {
    return Scan(text, out, n, ParseInt);
}

std::string JoinDoubles(const double* values, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ',';
        // The reader refuses "inf" and "nan"; such a value is written as 0
        // so that every later item still reads.
        s += std::isfinite(values[i]) ? FormatG(values[i]) : "0";
    }
    return s;
}

std::string JoinInts(const int* values, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ',';
        s += std::to_string(values[i]);
    }
    return s;
}
