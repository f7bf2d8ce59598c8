// Fuzz target: the number lists of the settings file (VALUES and UNITS).
// Whatever the text, every value scanned is finite and formatting what was
// scanned and scanning it again gives the same values (after the one
// rounding to six digits that the format makes). The same bytes read as
// raw doubles and integers must be written as tokens that read back, every
// one of them.
#include "DatabaseInvariants.h"

#include "settings/ValueList.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int kValues = 12;
constexpr int kUnits = 11;

void CheckTextScan(const std::string& text) {
    double v[kValues];
    const int n = ScanDoubles(text, v, kValues);
    fuzzcheck::Require(n >= 0 && n <= kValues, "double count");
    for (int i = 0; i < n; ++i)
        fuzzcheck::Require(std::isfinite(v[i]), "a scanned value is not finite");
    const std::string once = JoinDoubles(v, n);
    double w[kValues];
    fuzzcheck::Require(ScanDoubles(once, w, kValues) == n, "formatted values do not scan back");
    for (int i = 0; i < n; ++i) {
        const double tolerance = 5e-6 * std::fabs(v[i]) + 1e-300;
        fuzzcheck::Require(std::fabs(w[i] - v[i]) <= tolerance, "value changed beyond rounding");
    }
    fuzzcheck::Require(JoinDoubles(w, n) == once, "second format differs");

    int u[kUnits];
    const int m = ScanInts(text, u, kUnits);
    fuzzcheck::Require(m >= 0 && m <= kUnits, "integer count");
    int u2[kUnits];
    fuzzcheck::Require(ScanInts(JoinInts(u, m), u2, kUnits) == m, "integers do not scan back");
    for (int i = 0; i < m; ++i)
        fuzzcheck::Require(u2[i] == u[i], "integer changed");
}

void CheckRawValues(const std::uint8_t* data, std::size_t size) {
    double v[kValues];
    const int n = static_cast<int>(std::min<std::size_t>(size / sizeof(double), kValues));
    std::memcpy(v, data, static_cast<std::size_t>(n) * sizeof(double));
    double w[kValues];
    fuzzcheck::Require(ScanDoubles(JoinDoubles(v, n), w, kValues) == n,
                       "the writer wrote a value its reader refuses");
    for (int i = 0; i < n; ++i) {
        fuzzcheck::Require(std::isfinite(w[i]), "a written value reads as not finite");
        if (std::isfinite(v[i]))
            fuzzcheck::Require(std::fabs(w[i] - v[i]) <= 5e-6 * std::fabs(v[i]) + 1e-300,
                               "a finite value changed beyond rounding");
    }
    int u[kUnits];
    const int m = static_cast<int>(std::min<std::size_t>(size / sizeof(int), kUnits));
    std::memcpy(u, data, static_cast<std::size_t>(m) * sizeof(int));
    int u2[kUnits];
    fuzzcheck::Require(ScanInts(JoinInts(u, m), u2, kUnits) == m, "integers do not scan back");
    for (int i = 0; i < m; ++i)
        fuzzcheck::Require(u2[i] == u[i], "integer changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckTextScan(std::string(reinterpret_cast<const char*>(data), size));
    CheckRawValues(data, size);
    return 0;
}
