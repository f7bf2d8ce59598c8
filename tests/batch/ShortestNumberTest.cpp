// The fast shortest text of a double must be, byte for byte, what
// std::to_chars(first, last, value) writes: results tables written before
// and after it stay the same files.
#include "batch/ShortestNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Standard(double v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string Fast(double v) {
    char buf[CShortestNumber::kMaxLength + 8];
    return std::string(buf, CShortestNumber::Write(buf, v));
}

std::string Standard(float v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string Fast(float v) {
    char buf[CShortestNumber::kMaxLength + 8];
    return std::string(buf, CShortestNumber::Write(buf, v));
}

// Values where a layout rule changes: zero and its sign, the smallest
// subnormal and normal, the largest double, the fixed/scientific tie
// lengths, the first double above 2^53 (where fixed text spells the exact
// integer), and every power of ten and of two with its neighbours.
std::vector<double> EdgeValues() {
    std::vector<double> v = {0.0,
                             -0.0,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             9007199254740991.0,
                             9007199254740992.0,
                             9007199254740994.0,
                             1e15,
                             1e16,
                             123456789012345680.0,
                             100000.0,
                             1e-4,
                             1.5e-5,
                             1234.5e-9,
                             298.15,
                             101325.0,
                             0.1,
                             0.3,
                             2.0 / 3.0};
    for (int k = -324; k <= 308; ++k) {
        const double p = std::pow(10.0, k);
        v.insert(v.end(), {p, -p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)});
    }
    for (int k = -1074; k <= 1023; ++k) {
        const double p = std::ldexp(1.0, k);
        v.insert(v.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308), 3 * p});
    }
    return v;
}

TEST(ShortestNumber, WritesWhatTheStandardLibraryWritesAtTheLayoutEdges) {
    for (double d : EdgeValues())
        ASSERT_EQ(Fast(d), Standard(d)) << "bits of " << d;
}

TEST(ShortestNumber, WritesWhatTheStandardLibraryWritesOnRandomValues) {
    // Every bit pattern that is a finite double, and values of the sizes a
    // results table holds: flows, pressures, Reynolds numbers, short decimals
    // and integers, and floats widened to double.
    std::mt19937_64 g(20261226);
    std::uniform_real_distribution<double> exponent(-12, 12);
    int checked = 0;
    for (int i = 0; i < 400000; ++i) {
        const std::uint64_t bits = g();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        const double sized = std::pow(10.0, exponent(g));
        for (double d : {any, sized, -sized, std::round(sized), std::round(sized * 1e4) / 1e4,
                         static_cast<double>(static_cast<float>(sized))}) {
            if (!std::isfinite(d))
                continue;
            ASSERT_EQ(Fast(d), Standard(d)) << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000000);
}

TEST(ShortestNumber, WritesFloatsAsTheStandardLibraryWritesThem) {
    // (Once run over all 2^32 bit patterns, with no difference; here the
    // edges and a sample.)
    std::vector<float> v = {0.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            16777215.0f,
                            16777216.0f,
                            16777218.0f,
                            998.2f,
                            1.0016e-3f,
                            1e-5f};
    for (int k = -149; k <= 127; ++k) {
        const float p = std::ldexp(1.0f, k);
        v.insert(v.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, 3e38f)});
    }
    for (int k = -45; k <= 38; ++k) {
        const float p = static_cast<float>(std::pow(10.0, k));
        v.insert(v.end(), {p, -p, std::nextafter(p, 0.0f), std::nextafter(p, 3e38f)});
    }
    std::mt19937 g(1226);
    for (int i = 0; i < 1000000; ++i) {
        const std::uint32_t bits = g();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f))
            v.push_back(f);
    }
    for (float f : v)
        ASSERT_EQ(Fast(f), Standard(f)) << "float " << f;
}

} // namespace
