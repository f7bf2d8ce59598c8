// Fuzz target: numbers with units. Whatever the text, a value read is
// finite; written in SI it reads back as the same double, and a bare number
// written shortest reads back exactly. The same bytes as raw doubles format
// into texts that read back to them (exactly when shortest, within the
// digits asked for otherwise).
#include "DatabaseInvariants.h"

#include "batch/QuantityText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void CheckText(const std::string& text) {
    for (int k = 0; k < CQuantityText::KindCount; ++k) {
        const auto kind = static_cast<CQuantityText::Kind>(k);
        double si = 0;
        if (!CQuantityText::Parse(text, kind, si).empty())
            continue;
        fuzzcheck::Require(std::isfinite(si), "a value read is not finite");
        const std::string written = CQuantityText::Format(si, kind, "");
        double again = 0;
        fuzzcheck::Require(CQuantityText::Parse(written, kind, again).empty(),
                           "a value written in SI does not read back");
        fuzzcheck::Require(again == si, "a value written in SI changed");
    }
    double v = 0;
    if (CQuantityText::ParseNumber(text, v)) {
        fuzzcheck::Require(std::isfinite(v), "a number read is not finite");
        double w = 0;
        fuzzcheck::Require(CQuantityText::ParseNumber(CQuantityText::FormatNumber(v), w) && w == v,
                           "a number written shortest changed");
    }
}

void CheckRaw(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + sizeof(double) <= size && at < 64; at += sizeof(double)) {
        double v = 0;
        std::memcpy(&v, data + at, sizeof v);
        if (!std::isfinite(v))
            continue;
        double w = 0;
        fuzzcheck::Require(CQuantityText::ParseNumber(CQuantityText::FormatNumber(v), w),
                           "a finite number written does not read back");
        fuzzcheck::Require(w == v, "a finite number written shortest changed");
        const int digits = 1 + static_cast<int>(data[at] % 17);
        const std::string rounded = CQuantityText::FormatNumber(v, digits);
        if (!CQuantityText::ParseNumber(rounded, w)) {
            // Only rounding up past the largest double makes a number no double holds.
            fuzzcheck::Require(std::fabs(v) >= 1e308, "a rounded number does not read");
            continue;
        }
        fuzzcheck::Require(std::fabs(w - v) <= std::fabs(v) * std::pow(10.0, 1 - digits),
                           "a rounded number is off by more than its digits");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > CQuantityText::kMaxTextLength + 64)
        return 0;
    CheckText(std::string(reinterpret_cast<const char*>(data), size));
    CheckRaw(data, size);
    return 0;
}
