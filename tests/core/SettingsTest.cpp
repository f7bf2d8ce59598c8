/*
 * Exercises the list text behind the settings file in both directions. The scanners read
 * comma-separated numbers into a caller's array and return how many they took, stopping at the
 * first item they can't read; the joiners write such text with about six significant digits. The
 * last test runs both through CSettings and a file in a temporary directory while a comma-decimal
 * locale is active, since a locale-dependent conversion would confuse the decimal mark with the
 * separator.
 */
#include "settings/Settings.h"
#include "settings/ValueList.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ValueList, ScansLikeTheSettingsFormat) {
    const struct {
        const char* text;
        int count;
        int values[4];
    } cases[] = {
        {"2,1", 2, {2, 1}},
        {"20,0,0,0", 4, {20, 0, 0, 0}},
        {" 1, 2,3", 3, {1, 2, 3}},
        {"1 ,2", 1, {1}},
        {"", 0, {}},
        {"a,1", 0, {}},
        {"-3,+4", 2, {-3, 4}},
        {"--3,4", 0, {}}, // one sign per number
        {"+-3,4", 0, {}},
        {"1,-+3", 1, {1}},
        {"1,\v2,\f3", 3, {1, 2, 3}}, // every white-space character is skipped
        {"-2147483648,2147483647", 2, {INT_MIN, INT_MAX}},
    };
    for (const auto& c : cases) {
        // No input holds -9, so a slot that still reads -9 was not written. For "1 ,2" the count
        // is 1 and the last three slots must keep it.
        int v[4] = {-9, -9, -9, -9};
        ASSERT_EQ(ScanInts(c.text, v, 4), c.count) << c.text;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(v[i], c.values[i]) << c.text;
        for (int i = c.count; i < 4; ++i)
            EXPECT_EQ(v[i], -9) << "unread items stay: " << c.text;
    }
    double d[3];
    EXPECT_EQ(ScanDoubles("1e-005,0.0254,1e-05", d, 3), 3);
    EXPECT_EQ(d[0], 1e-5);
    EXPECT_EQ(d[1], 0.0254);

    const struct {
        const char* text;
        int count;
        double values[3];
    } doubles[] = {
        {"--1.5,2", 0, {}},
        {"+-1.5,2", 0, {}},
        {"2.5,--1", 1, {2.5}},
        {"-2.5,\v+1e-05", 2, {-2.5, 1e-5}},
    };
    for (const auto& c : doubles) {
        double v[3] = {-9, -9, -9};
        ASSERT_EQ(ScanDoubles(c.text, v, 3), c.count) << c.text;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(v[i], c.values[i]) << c.text;
        for (int i = c.count; i < 3; ++i)
            EXPECT_EQ(v[i], -9) << "unread items stay: " << c.text;
    }
}

TEST(ValueList, JoinsLikePrintf) {
    const double v[] = {0.01, 0.01, 0, 0, 10, 0.0254, 1e-05, 1, 1e-06, 298.15, 101325, 1};
    EXPECT_EQ(JoinDoubles(v, 12), "0.01,0.01,0,0,10,0.0254,1e-05,1,1e-06,298.15,101325,1");
    const int u[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3};
    EXPECT_EQ(JoinInts(u, 11), "0,0,0,0,0,0,0,0,0,1,3");
}

TEST(ValueList, EveryTokenWrittenReadsBack) {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinities and NaN come first because they are written as plain 0, which the prefix check
    // below relies on.
    const double v[] = {inf,
                        -inf,
                        std::numeric_limits<double>::quiet_NaN(),
                        -0.0,
                        5e-324,
                        std::numeric_limits<double>::max(),
                        -1e-300,
                        1e30,
                        std::numeric_limits<double>::lowest(),
                        2.2250738585072014e-308,
                        0.005,
                        10};
    const std::string text = JoinDoubles(v, 12);
    double back[12];
    ASSERT_EQ(ScanDoubles(text, back, 12), 12) << text;
    EXPECT_EQ(text.substr(0, 6), "0,0,0,");
    // Six significant digits leave a relative error of at most 5e-6. For -0.0 and 5e-324 that
    // product is zero, so these two must read back as equal values.
    for (int i = 3; i < 12; ++i)
        EXPECT_NEAR(back[i], v[i], 5e-6 * std::fabs(v[i])) << i << " in " << text;
}

TEST(Settings, CommaDecimalLocaleRoundTrip) {
    CTempDir dir;
    CSettings::SetPath(dir.File("DRAVIK.INI"));
    {
        // The inner block ends this object's lifetime before the raw file text is compared.
        CCommaLocale german(dir.Path());
        ASSERT_TRUE(german.Active()) << "could not build a de_DE locale (package locales)";
        const double v[] = {0.0254, 1e-05, 298.15};
        CSettings::WriteProfileString("OPTIONS", "VALUES", JoinDoubles(v, 3));
        double back[3];
        ASSERT_EQ(ScanDoubles(CSettings::GetProfileString("OPTIONS", "VALUES"), back, 3), 3);
        EXPECT_EQ(back[0], 0.0254);
        EXPECT_EQ(back[2], 298.15);
    }
    EXPECT_EQ(CTempDir::Read(dir.File("DRAVIK.INI")), "[OPTIONS]\nVALUES=0.0254,1e-05,298.15\n");
    // The path is static state, so it is put back for tests that run later in the process.
    CSettings::SetPath(CSettings::kFileName);
}

} // namespace
