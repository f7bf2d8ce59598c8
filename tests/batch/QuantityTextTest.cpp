// Unit texts against independent definitions of the units.
#include "batch/QuantityText.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"
#include "units/Units.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

using Q = CQuantityText;

// Exact definitions (NIST SP 811, appendix B).
constexpr double kInch = 0.0254;
// Twelve inches of 0.0254 m give 0.3048 m. The expected values below are built from these
// constants, not from the unit catalogue, so a wrong catalogue factor cannot confirm itself.
constexpr double kFoot = 0.3048;
constexpr double kUsGallon = 3.785411784e-3; // m3
constexpr double kPound = 0.45359237;        // kg
// A pound-force (kPound times 9.80665) over a square inch, rounded. The dropped digits are about
// 5e-14 of the value, well under the 1e-12 the conversions are compared to.
constexpr double kPsi = 6894.757293168;      // Pa
constexpr double kAtm = 101325.0;

// si is the value Parse must store for text read as kind. Angles are held in degrees, so "60 deg"
// expects 60.
struct Conversion {
    Q::Kind kind;
    const char* text;
    double si;
};

// Several rows are one unit in different spellings, with and without a blank before it.
// Temperatures carry an offset: 68 degF is (68 + 459.67) / 1.8 = 293.15 K. A new row must start
// with its number, and its unit must not begin with "e", a point or a digit, or the split in the
// test below cuts it in the wrong place.
const Conversion kConversions[] = {
    {Q::Length, "2 in", 2 * kInch},
    {Q::Length, "2in", 2 * kInch},
    {Q::Length, "100m", 100},
    {Q::Length, "250 mm", 0.25},
    {Q::Length, "3 ft", 3 * kFoot},
    {Q::Length, "1 furL", 660 * kFoot},
    {Q::Density, "62.4 lb/cf", 62.4 * kPound / (kFoot * kFoot * kFoot)},
    {Q::Density, "62.4 lb/ft3", 62.4 * kPound / (kFoot * kFoot * kFoot)},
    {Q::Density, "1.2 g/cc", 1200},
    {Q::Density, "8.34 lb/gal", 8.34 * kPound / kUsGallon},
    {Q::Viscosity, "1 cP", 1e-3},
    {Q::Viscosity, "1 cp", 1e-3},
    {Q::Viscosity, "1 mPa.s", 1e-3},
    {Q::Viscosity, "18 uPa*s", 18e-6},
    {Q::Viscosity, "18 uPa.s", 18e-6},
    {Q::Viscosity, "18 \u00b5Pa*s", 18e-6},
    {Q::Viscosity, "180 \u00b5p", 180e-7},
    {Q::Viscosity, "1 lbm/ft*s", kPound / kFoot},
    {Q::Viscosity, "1 lbm/ft*hr", kPound / kFoot / 3600},
    {Q::Temperature, "20 degC", 293.15},
    {Q::Temperature, "20degC", 293.15},
    {Q::Temperature, "20 \u00b0C", 293.15},
    {Q::Temperature, "68 degF", 293.15},
    {Q::Temperature, "-40 degF", 233.15},
    {Q::Temperature, "527.67 degR", 293.15},
    {Q::Temperature, "300 K", 300},
    {Q::Pressure, "1 psi", kPsi},
    {Q::Pressure, "14.7 psia", 14.7 * kPsi},
    {Q::Pressure, "1 atm", kAtm},
    {Q::Pressure, "2.5 bar", 2.5e5},
    {Q::Pressure, "150 kPa", 1.5e5},
    {Q::Pressure, "1 MPa", 1e6},
    {Q::Pressure, "1 psf", kPsi / 144},
    {Q::Pressure, "16 osi", kPsi},
    {Q::Velocity, "10 fps", 10 * kFoot},
    {Q::Velocity, "10 ft/s", 10 * kFoot},
    {Q::Velocity, "60 mph", 60 * 5280 * kFoot / 3600},
    {Q::Velocity, "36 km/hr", 10},
    {Q::Velocity, "36 km/h", 10},
    {Q::VolumeFlow, "5 L/s", 5e-3},
    {Q::VolumeFlow, "5L/s", 5e-3},
    {Q::VolumeFlow, "36 m3/h", 0.01},
    {Q::VolumeFlow, "36 m3/hr", 0.01},
    {Q::VolumeFlow, "100 gpm", 100 * kUsGallon / 60},
    {Q::VolumeFlow, "1 cfs", kFoot* kFoot* kFoot},
    {Q::VolumeFlow, "60 L/min", 1e-3},
    {Q::MassFlow, "3600 kg/hr", 1},
    {Q::MassFlow, "3600 kg/h", 1},
    {Q::MassFlow, "1 lb/s", kPound},
    {Q::MassFlow, "60 lb/min", kPound},
    {Q::Dimensionless, "0.75", 0.75},
    {Q::Angle, "60 deg", 60},
    {Q::Area, "1 in2", kInch* kInch},
    {Q::Length, "1e-3", 1e-3},
    {Q::Length, "  +.5 m ", 0.5},
};

TEST(QuantityText, UnitsConvertToSIAndBack) {
    for (const Conversion& c : kConversions) {
        double si = -1;
        ASSERT_EQ(Q::Parse(c.text, c.kind, si), "") << c.text;
        // The tolerance is relative, with a small absolute part that takes over for tiny values:
        // at 18e-6 the relative part is only 1.8e-17.
        EXPECT_NEAR(si, c.si, 1e-12 * std::fabs(c.si) + 1e-15) << c.text;
        // And back: the value in its own unit.
        std::string_view t = c.text;
        double number = 0;
        std::size_t n = 0;
        // Everything up to the first character that cannot belong to a number is the number: "2
        // in" splits into "2 " and "in", and "1e-3" leaves an empty unit. Blanks are not trimmed,
        // so "  +.5 m " also requires ParseNumber to take "  +.5 " and FromSI to take "m ".
        while (n < t.size() && (t[n] == ' ' || t[n] == '+' || t[n] == '-' || t[n] == '.' ||
                                (t[n] >= '0' && t[n] <= '9') || t[n] == 'e'))
            ++n;
        const std::string unit(t.substr(n));
        ASSERT_TRUE(Q::ParseNumber(t.substr(0, n), number)) << c.text;
        EXPECT_NEAR(Q::FromSI(c.kind, unit, si), number, 1e-12 * std::fabs(number) + 1e-12)
            << c.text;
    }
}

TEST(QuantityText, EveryCatalogueUnitIsAcceptedWithTheCataloguesFactor) {
    for (int cat = 0; cat < CUnits::CategoryCount; ++cat) {
        // The cast relies on Kind and Category numbering the same quantities alike; reordering one
        // enumeration alone would look units up under the wrong quantity.
        const auto kind = static_cast<Q::Kind>(cat);
        for (int i = 0; i < CUnits::Count(static_cast<CUnits::Category>(cat)); ++i) {
            const char* name = CUnits::Name(static_cast<CUnits::Category>(cat), i);
            ASSERT_TRUE(Q::IsUnit(kind, name)) << name;
            // A temperature unit may have an offset as well as a factor, so converting 1.0 does
            // not yield its factor. The second loop compares whole temperatures instead.
            if (kind == Q::Temperature)
                continue;
            // The catalogue holds single-precision factors.
            const double f = CUnits::Factor(static_cast<CUnits::Category>(cat), i);
            // Dividing by the factor makes the tolerance relative, so one bound serves units of
            // very different size.
            EXPECT_NEAR(Q::ToSI(kind, name, 1.0) / f, 1.0, 2e-6) << name;
        }
    }
    CUnits units;
    for (int i = 0; i < 4; ++i) {
        const char* name = CUnits::Name(CUnits::Temperature, i);
        // The catalogue converts in single precision. Near 323 K neighbouring floats are about
        // 3e-5 apart, hence the absolute tolerance of 1e-4.
        EXPECT_NEAR(Q::ToSI(Q::Temperature, name, 50.0), units.ConvertTemperature(50.0f, i, true),
                    1e-4)
            << name;
    }
}

TEST(QuantityText, RefusalsSayWhatWasWrong) {
    // The rows separate the stages of a refusal. "0x10" reads as the number 0 followed by the unit
    // "x10"; "1e999" already overflows as a number; "1e308 MPa" is a valid number that overflows
    // only when multiplied by 1e6. "5 kg/s" has a real unit, but of another quantity.
    struct Bad {
        Q::Kind kind;
        const char* text;
        const char* expected; // part of the message
    } const bad[] = {
        {Q::Length, "5 furlongs", "unknown unit \"furlongs\" for a length; accepted: m, mm, ft"},
        {Q::VolumeFlow, "5 kg/s", "unknown unit \"kg/s\" for a volume flow; accepted: m3/s"},
        {Q::Length, "abc", "malformed number \"abc\""},
        {Q::Length, "5,0 m", "malformed number \"5,0 m\""},
        {Q::Length, "1.2.3", "malformed number"},
        {Q::Length, "", "malformed number"},
        {Q::Length, "inf", "malformed number"},
        {Q::Length, "nan m", "malformed number"},
        {Q::Length, "0x10", "unknown unit \"x10\""},
        {Q::Length, "1e999", "malformed number"},
        {Q::Pressure, "1e308 MPa", "out of range"},
        {Q::Dimensionless, "3 m", "takes no unit"},
    };
    for (const Bad& b : bad) {
        // No row could yield 42, so finding it afterwards shows that Parse did not write to si
        // before refusing.
        double si = 42;
        const std::string m = Q::Parse(b.text, b.kind, si);
        EXPECT_NE(m.find(b.expected), std::string::npos) << b.text << ": " << m;
        EXPECT_EQ(si, 42) << "a refused text leaves the value alone: " << b.text;
    }
    double si = 0;
    // Three hundred ones are about 1.1e299, which a double can hold, so only the length limit
    // explains this refusal.
    EXPECT_NE(Q::Parse(std::string(300, '1'), Q::Length, si).find("longer than"),
              std::string::npos);
}

// The two results tell the cases apart: 5 without the default would be 5 m3/s, and 36 taken in L/s
// would give 0.036 instead of 36 / 3600 = 0.01.
TEST(QuantityText, DefaultUnitAppliesOnlyWithoutOwnUnit) {
    double si = 0;
    ASSERT_EQ(Q::Parse("5", Q::VolumeFlow, si, "L/s"), "");
    EXPECT_DOUBLE_EQ(si, 5e-3);
    ASSERT_EQ(Q::Parse("36 m3/h", Q::VolumeFlow, si, "L/s"), "");
    EXPECT_DOUBLE_EQ(si, 0.01);
}

TEST(QuantityText, NumbersRoundTripExactlyAndFormatLocaleFree) {
    const double values[] = {0.0254,
                             1e-5,
                             101325,
                             293.15,
                             1.0 / 3.0,
                             6.02214076e23,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -0.0};
    CTempDir dir;
    // The locale is built from the directory's path, so dir must be declared first; it is then
    // also destroyed last.
    CCommaLocale comma(dir.Path());
    for (const double v : values) {
        const std::string t = Q::FormatNumber(v);
        EXPECT_EQ(t.find(','), std::string::npos) << t;
        // None of the values is 1, so a ParseNumber that returned true without storing anything
        // would be noticed.
        double back = 1;
        ASSERT_TRUE(Q::ParseNumber(t, back)) << t;
        // Exact comparison, not a tolerance: the text must carry enough digits to identify the
        // double. Since -0.0 equals 0.0, this line does not distinguish the sign of zero.
        EXPECT_EQ(back, v) << t;
    }
    // The second argument limits significant digits and does not pad: 0.005248 has four and gains
    // no zeros at six, while 1234567 is rounded to three.
    EXPECT_EQ(Q::FormatNumber(0.005248, 6), "0.005248");
    EXPECT_EQ(Q::FormatNumber(1234567.0, 3), "1.23e+06");
    EXPECT_EQ(Q::Format(5e-3, Q::VolumeFlow, "L/s"), "5 L/s");
    EXPECT_EQ(Q::Format(293.15, Q::Temperature, ""), "293.15 K");
    double si = 0;
    ASSERT_EQ(Q::Parse("1.5 bar", Q::Pressure, si), "");
    EXPECT_EQ(si, 1.5e5) << "the point is the decimal sign whatever the locale";
    if (comma.Active()) {
        EXPECT_NE(Q::Parse("1,5 bar", Q::Pressure, si), "");
    }
}

TEST(QuantityText, SingleResultsKeepTheirTextWhenValuesRepeat) {
    // Many single-precision values, more than a thread keeps texts of, in
    // SI and in other units, written in turn so kept texts are displaced and
    // found again: each must read as it does the first time it is made.
    std::mt19937 g(7);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-6, 7);
    std::vector<double> values;
    // Rounding to float before widening matters, because the expected text below is worked out
    // from the value as a float.
    for (int i = 0; i < 400; ++i)
        values.push_back(static_cast<float>(mantissa(g) * std::pow(10.0, exponent(g))));
    const struct {
        Q::Kind kind;
        const char* unit;
    } units[] = {{Q::Pressure, ""}, {Q::Pressure, "kPa"}, {Q::Temperature, "degC"},
                 {Q::Density, ""},  {Q::Length, "in"},    {Q::Viscosity, "cP"}};
    // All 400 values are written in one unit before the next begins, so each value returns under a
    // different unit or quantity. A kept text found by value alone would then show up as a wrong
    // one.
    auto texts = [&] {
        std::vector<std::string> all;
        for (const auto& u : units)
            for (const double v : values) {
                // The starting "x" must survive, which shows that AppendResult adds to the string
                // and does not replace it.
                std::string s = "x";
                Q::AppendResult(s, u.kind, u.unit, v);
                all.push_back(s);
            }
        return all;
    };
    std::vector<std::string> first;
    std::thread fresh([&] { first = texts(); }); // a thread that has kept nothing
    // Joining before the comparisons ensures that first is completely written when this thread
    // reads it.
    fresh.join();
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(texts(), first) << "pass " << pass;
    // In SI the text is the float's fewest significant digits that read back
    // to it, read as a double and written shortest again (worked out here
    // with the standard library; in scientific form, as the fixed form of a
    // large float gives all its integer digits).
    for (std::size_t i = 0; i < values.size(); ++i) {
        char buf[32];
        // For 0.1f this writes "1e-01", which reads back as the double 0.1 and is written as
        // "0.1". Widening the float directly would give 0.10000000149011612.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(values[i]),
                                     std::chars_format::scientific);
        double d = 0;
        std::from_chars(buf, r.ptr, d);
        const auto r2 = std::to_chars(buf, buf + sizeof buf, d);
        // first[i] belongs to values[i] only because the SI pressure row comes first in units; the
        // texts in other units follow it.
        EXPECT_EQ(first[i], "x" + std::string(buf, r2.ptr)) << values[i];
    }
}

TEST(QuantityText, SingleResultsInSIReadAsTheDigitSearchGivesThem) {
    // The SI unit writes a float's text directly; every unit can also find
    // it by trying 1 to 9 digits. Both must give the same bytes: random
    // floats over the whole range, both signs, and the floats next to the
    // awkward ones (powers of two and ten, 2^24 where integers stop being
    // exact, the smallest normal and subnormal values, the largest float).
    std::vector<float> floats;
    std::mt19937 g(27);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0xFFFFFFFFu);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t b = bits(g);
        float f;
        std::memcpy(&f, &b, sizeof f);
        // Patterns with all exponent bits set, about one in 256, are infinities or NaNs and are
        // dropped from this sample.
        if (std::isfinite(f))
            floats.push_back(f);
    }
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-8, 9);
    for (int i = 0; i < 100000; ++i)
        floats.push_back(static_cast<float>(mantissa(g) * std::pow(10.0, exponent(g))));
    std::vector<float> edges = {std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::max(), 16777216.0f, 0.0f};
    // These exponents run from the smallest subnormal, 2^-149, to the largest power of two a float
    // holds.
    for (int e = -149; e <= 127; ++e)
        edges.push_back(std::ldexp(1.0f, e));
    for (int e = -45; e <= 38; ++e)
        edges.push_back(static_cast<float>(std::pow(10.0, e)));
    // Each edge adds itself and its next three floats upwards, in both signs. Stepping up from the
    // largest float reaches infinity and stays there, so both infinities are compared too.
    for (const float edge : edges)
        for (float f = edge, k = 0; k < 4; ++k) {
            floats.push_back(f);
            floats.push_back(-f);
            f = std::nextafter(f, std::numeric_limits<float>::infinity());
        }
    const Q::Kind kinds[] = {Q::Pressure, Q::Length, Q::Temperature, Q::VolumeFlow};
    int differ = 0;
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const Q::Kind kind = kinds[i % std::size(kinds)];
        std::string direct, searched;
        Q::AppendResult(direct, kind, "", floats[i]);
        Q::AppendResultBySearch(searched, kind, "", floats[i]);
        // Every difference is counted, but only the first ten are printed, so a broad failure
        // stays readable and the final check still gives its extent.
        if (direct != searched && ++differ <= 10)
            ADD_FAILURE() << floats[i] << ": " << direct << " against " << searched;
    }
    EXPECT_EQ(differ, 0) << "of " << floats.size();
}

} // namespace
