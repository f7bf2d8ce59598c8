/*
 * Checks the guarded math functions, which fall into two groups. A quiet group turns each failure
 * into exactly 0, while MathSqrt and MathCosL also append a note such as "(sqrt 1)" to
 * g_strMathErr and show the whole text in a box. The tests share that string, which holds the
 * label of the current step, and the fixture's m_box, where an expected box is scripted before the
 * call that raises it. The remaining tests pin the number of each failure kind and the narrowing
 * from double to float.
 */
#include "fluids/MathGuard.h"
#include "PropertyFixture.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

using MathGuard = PropertyTest;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SilentCase {
    const char* what;
    double result;
    double expected;
};

// The silent family: failures give exactly 0 and show nothing (the fixture's
// scripted box fails the test on any box); good arguments pass through.
TEST_F(MathGuard, SilentFunctionsGiveZeroOnEveryFailure) {
    // All calls run while this table is being filled, so the box check after the loop covers every
    // row. The subnormal rows matter because 1e-310 and exp(-740), about 4e-322, are not zero in a
    // double; the functions must still flush them to 0.
    const SilentCase cases[] = {
        {"pow domain: negative base, fractional exponent", MathPow(-8.0, 1.0 / 3.0), 0.0},
        {"pow pole: zero to a negative power", MathPow(0.0, -1.0), 0.0},
        {"pow overflow", MathPow(10.0, 400.0), 0.0},
        {"pow underflow to zero", MathPow(10.0, -400.0), 0.0},
        {"pow underflow to a subnormal", MathPow(10.0, -310.0), 0.0},
        {"pow of NaN", MathPow(kNaN, 2.0), 0.0},
        {"log pole", MathLog(0.0), 0.0},
        {"log domain", MathLog(-1.0), 0.0},
        {"log of infinity", MathLog(kInf), 0.0},
        {"exp overflow", MathExp(800.0), 0.0},
        {"exp underflow", MathExp(-800.0), 0.0},
        {"exp subnormal", MathExp(-740.0), 0.0},
        {"exp of NaN", MathExp(kNaN), 0.0},
        {"powl domain", static_cast<double>(MathPowL(-2.0L, 0.5L)), 0.0},
        {"powl overflow", static_cast<double>(MathPowL(10.0L, 5000.0L)), 0.0},
        {"sqrtl domain", static_cast<double>(MathSqrtL(-1.0L)), 0.0},
        {"acosl domain", static_cast<double>(MathAcosL(1.5L)), 0.0},
        {"pow regular", MathPow(2.0, 10.0), 1024.0},
        {"pow zero base, positive exponent is exact", MathPow(0.0, 2.0 / 7.0), 0.0},
        {"pow negative base, integer exponent", MathPow(-2.0, 3.0), -8.0},
        {"log regular", MathLog(std::exp(1.0)), 1.0},
        {"exp regular", MathExp(0.0), 1.0},
        {"sqrtl regular", static_cast<double>(MathSqrtL(2.25L)), 1.5},
        {"acosl regular", static_cast<double>(MathAcosL(1.0L)), 0.0},
        {"cube root of a negative number is real", static_cast<double>(MathCbrtL(-27.0L)), -3.0},
        {"cube root of a positive number", static_cast<double>(MathCbrtL(8.0L)), 2.0},
    };
    for (const auto& c : cases) {
        // The comparison allows four units in the last place, which is still too tight for a
        // leftover subnormal to pass as 0.
        EXPECT_DOUBLE_EQ(c.result, c.expected) << c.what;
        EXPECT_TRUE(IsFiniteValue(c.result)) << c.what;
    }
    EXPECT_TRUE(m_box.Boxes().empty());
}

// Functions outside the silent family report their failure after the label
// of the step entered last, and give 0.
TEST_F(MathGuard, OtherFunctionsAppendTheirFailureAndShowIt) {
    // The label ends in a space and the report begins with one, hence the two spaces in the
    // expected text.
    g_strMathErr = "MathErr:Viscosity ";
    m_box.Expect(IDOK);
    EXPECT_EQ(MathSqrt(-1.0), 0.0);
    const std::string expected = "MathErr:Viscosity  (sqrt 1) ";
    ASSERT_EQ(m_box.Boxes().size(), 1u);
    EXPECT_EQ(m_box.Boxes()[0].text, expected);
    // The low four bits of a box style select the buttons, so an icon flag would not disturb this
    // check.
    EXPECT_EQ(m_box.Boxes()[0].style & 0x0F, MB_OK);
    EXPECT_EQ(g_strMathErr, expected);

    // The first report is still appended to the string, so the label is set afresh.
    g_strMathErr = "MathErr:Cubic ";
    m_box.Expect(IDOK);
    EXPECT_EQ(MathCosL(std::numeric_limits<long double>::infinity()), 0.0L);
    ASSERT_EQ(m_box.Boxes().size(), 2u);
    EXPECT_EQ(m_box.Boxes()[1].text, "MathErr:Cubic  (cosl 1) ");

    // Good arguments show nothing.
    EXPECT_DOUBLE_EQ(MathSqrt(16.0), 4.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(MathCosL(0.0L)), 1.0);
    EXPECT_EQ(m_box.Boxes().size(), 2u);
}

TEST_F(MathGuard, ReportNumbersEveryFailureKind) {
    const struct {
        MathFailure kind;
        const char* text;
    } cases[] = {
        {MathFailure::domain, "MathErr:Test  (f 1) "},
        {MathFailure::singularity, "MathErr:Test  (f 2) "},
        {MathFailure::overflow, "MathErr:Test  (f 3) "},
        {MathFailure::underflow, "MathErr:Test  (f 4) "},
        {MathFailure::totalLoss, "MathErr:Test  (f 5) "},
        {MathFailure::partialLoss, "MathErr:Test  (f 6) "},
    };
    m_box.AllowUnexpected();
    for (const auto& c : cases) {
        // Without this reset the notes of earlier rows would pile up in the text.
        g_strMathErr = "MathErr:Test ";
        ReportMathFailure("f", c.kind);
        EXPECT_EQ(m_box.Boxes().back().text, c.text);
    }
}

TEST_F(MathGuard, FinitenessAndNarrowingToSinglePrecision) {
    EXPECT_TRUE(IsFiniteValue(DBL_MAX));
    EXPECT_TRUE(IsFiniteValue(-0.0));
    EXPECT_FALSE(IsFiniteValue(kInf));
    EXPECT_FALSE(IsFiniteValue(-kInf));
    EXPECT_FALSE(IsFiniteValue(kNaN));
    // This needs a long double overload: where that type is wider than double, a conversion would
    // turn LDBL_MAX into infinity.
    EXPECT_TRUE(IsFiniteValue(LDBL_MAX));
    EXPECT_FALSE(IsFiniteValue(std::numeric_limits<long double>::infinity()));
    EXPECT_FALSE(IsFiniteValue(std::numeric_limits<long double>::quiet_NaN()));

    EXPECT_EQ(NarrowResult(3.0), 3.0f);
    EXPECT_EQ(NarrowResult(-FLT_MAX), -FLT_MAX);
    // FLT_MAX is about 3.4e38, so 1e39 narrows to 0 instead of infinity, while 1e38 below still
    // fits.
    EXPECT_EQ(NarrowResult(1e39), 0.0f);
    EXPECT_EQ(NarrowResult(-1e39), 0.0f);
    EXPECT_EQ(NarrowResult(kNaN), 0.0f);
    EXPECT_FALSE(FitsFloat(1e39));
    EXPECT_TRUE(FitsFloat(1e38));
}

} // namespace
