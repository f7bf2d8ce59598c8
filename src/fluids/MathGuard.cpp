/*
 * Wraps the standard mathematics so that correlations receive a finite number whatever their
 * input. The silent functions pass their result through one filter that turns failures into 0,
 * while the square root and the cosine check the argument first and report. Narrowing to float
 * applies the same zero convention at the end of a calculation.
 */
#include "fluids/MathGuard.h"

#include "fluids/PropGlobals.h"
#include "framework/MessageBoxService.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Exponent field of an IEEE value all ones: infinity or NaN.
bool ExponentAllOnes(const unsigned char* bytes, int byteHi, int byteLo, unsigned mask) {
    unsigned e = (static_cast<unsigned>(bytes[byteHi]) << 8) | bytes[byteLo];
    return (e & mask) == mask;
}

// Underflow: a non-zero result too small for a normal number.
template <class T> bool IsUnderflow(T r) {
    T a = r < 0 ? -r : r;
    return a != 0 && a < std::numeric_limits<T>::min();
}

// Infinity covers poles and overflow, NaN covers domain errors, and subnormals are flushed. A
// genuine 0 passes through too, so a caller cannot tell MathLog(1) from a failed logarithm.
template <class T> T Silent(T r) {
    if (!IsFiniteValue(r) || IsUnderflow(r))
        return 0;
    return r;
}

} // namespace

bool IsFiniteValue(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7FF0000000000000ull) != 0x7FF0000000000000ull;
}

// Guarantees that the last branch below handles only the 113-bit format.
static_assert(std::numeric_limits<long double>::digits == 53 ||
                  std::numeric_limits<long double>::digits == 64 ||
                  std::numeric_limits<long double>::digits == 113,
              "unsupported long double format");

bool IsFiniteValue(long double x) {
    // Sized by sizeof because the x87 format is padded beyond its ten value bytes; the indices
    // below assume little-endian order.
    unsigned char b[sizeof(long double)];
    std::memcpy(b, &x, sizeof b);
    constexpr int digits = std::numeric_limits<long double>::digits;
    if constexpr (digits == 53) {
        double d;
        std::memcpy(&d, &x, sizeof d);
        return IsFiniteValue(d);
    } else if constexpr (digits == 64) {
        // x87 extended: 64-bit mantissa, then sign and 15-bit exponent.
        return !ExponentAllOnes(b, 9, 8, 0x7FFF);
    } else {
        // IEEE quadruple, little-endian: sign and exponent in the top two bytes.
        return !ExponentAllOnes(b, 15, 14, 0x7FFF);
    }
}

double MathPow(double x, double y) {
    return Silent(std::pow(x, y));
}
double MathLog(double x) {
    return Silent(std::log(x));
}
double MathExp(double x) {
    return Silent(std::exp(x));
}
long double MathPowL(long double x, long double y) {
    return Silent(std::pow(x, y));
}
long double MathSqrtL(long double x) {
    return Silent(std::sqrt(x));
}
long double MathAcosL(long double x) {
    return Silent(std::acos(x));
}
long double MathCbrtL(long double x) {
    return Silent(std::cbrt(x));
}

void ReportMathFailure(const char* name, MathFailure failure) {
    // Appends to the current label, so repeated failures accumulate in the text until a new
    // evaluation step assigns its own label.
    g_strMathErr += " (";
    g_strMathErr += name;
    g_strMathErr += ' ';
    g_strMathErr += std::to_string(static_cast<int>(failure));
    g_strMathErr += ") ";
    AfxMessageBox(g_strMathErr, MB_OK);
}

double MathSqrt(double x) {
    // Negative or NaN arguments are outside the domain; sqrt(+inf) is exact.
    if (!(x >= 0)) {
        ReportMathFailure("sqrt", MathFailure::domain);
        return 0.0;
    }
    return std::sqrt(x);
}

long double MathCosL(long double x) {
    if (!IsFiniteValue(x)) {
        ReportMathFailure("cosl", MathFailure::domain);
        return 0.0L;
    }
    return std::cos(x);
}

bool FitsFloat(double x) {
    return IsFiniteValue(x) && x <= FLT_MAX && x >= -FLT_MAX;
}

float NarrowResult(double x) {
    // The range test must precede the cast, since converting a double beyond the float range is
    // undefined behaviour. For example, 1e39 gives 0.
    return FitsFloat(x) ? static_cast<float>(x) : 0.0f;
}
