/*
 * Pins the text form of numbers in edit fields and the rules for reading them back.
 * FormatFieldNumber writes up to six significant digits, and what it shows for zero must be
 * accepted by ParseFieldNumber. The parsers report success as a bool and deliver the value through
 * a reference; prompts and the plainer FormatG notation are checked last.
 */
#include "framework/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, FieldFormat) {
    // A decimal point is kept even for whole numbers. Values from 0.1 to below 1e6 appear in fixed
    // notation, others with a three-digit exponent. The float nearest 0.0254 differs from it only
    // beyond the sixth digit, so both give the same text.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2."},           {0.0254, "2.54e-002"},
        {1e-5, "1.e-005"},     {0.254, "0.254"},
        {0.001, "1.e-003"},    {1234567.0, "1.23457e+006"},
        {123456.0, "123456."}, {999999.6, "1.e+006"}, // rounds up into the next decade
        {0.1, "0.1"},          {0.0999999, "9.99999e-002"},
        {0.0, "0."},           {-2.5, "-2.5"},
        {101.325, "101.325"},  {static_cast<float>(0.0254), "2.54e-002"}, // a float field widened
        {1e-300, "1.e-300"},   {1.5e20, "1.5e+020"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFieldNumber(c.value), c.text) << c.value;
}

TEST(NumberText, EveryZeroIsShownAsATextThatReadsBack) {
    // The cast turns -1e-300 into a negative zero. Its sign must be dropped, since the parser
    // refuses "-0".
    for (double zero : {0.0, -0.0, static_cast<double>(static_cast<float>(-1e-300))}) {
        const std::string text = FormatFieldNumber(zero);
        EXPECT_EQ(text, "0.");
        // Starts away from zero so that the 0 below must come from the parser.
        float v = -1;
        EXPECT_TRUE(ParseFieldNumber(text, v)) << text;
        EXPECT_EQ(v, 0.0f);
    }
}

TEST(NumberText, AcceptanceRule) {
    // Surrounding blanks are skipped, but the rest of the text must form one number that fits a
    // float. A nonzero number too small for a float is refused instead of becoming 0.
    const struct {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"2", true, 2.0f},
        {"  2.5  ", true, 2.5f},
        {"\t-1.5e3", true, -1500.0f},
        {"+7", true, 7.0f},
        {"1.e-005", true, 1e-5f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"0", true, 0.0f},
        {"0.0", true, 0.0f},
        {"00", true, 0.0f},
        {"0e5", true, 0.0f},
        {"", false, 0},
        {"   ", false, 0},
        {"-0", false, 0}, // zero must begin with the digit 0
        {".0", false, 0},
        {"+0", false, 0},
        {"1,5", false, 0}, // never a decimal comma
        {"1.2.3", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {"2 3", false, 0},
        {"abc", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e39", false, 0}, // beyond single precision
        {"1e400", false, 0},
        {"1e-50", false, 0}, // reads as zero in single precision, not written as 0
        {"-1e-46", false, 0},
        {"1e-45", true, 1e-45f}, // the smallest single-precision number still reads
        {"3.4e38", true, 3.4e38f},
    };
    for (const auto& c : cases) {
        // A marker that no accepted case yields, to show that a refused text leaves the caller's
        // value alone.
        float v = -99.0f;
        EXPECT_EQ(ParseFieldNumber(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -99.0f) << "refused text must not change the value: " << c.text;
        }
    }
}

TEST(NumberText, Integers) {
    // Only whole numbers in the 16-bit range pass: 32767 is read, 32768 is refused.
    const struct {
        const char* text;
        bool ok;
        std::int16_t value;
    } cases[] = {
        {"12", true, 12},    {" -32768 ", true, -32768}, {"32767", true, 32767},
        {"32768", false, 0}, {"1.5", false, 0},          {"", false, 0},
        {"-", false, 0},     {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        std::int16_t v = 0;
        EXPECT_EQ(ParseFieldInteger(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(NumberText, PromptsAndPrintfG) {
    EXPECT_EQ(FormatPrompt(kPromptNumberRange, "1", "10"),
              "Please enter a number between 1 and 10.");
    EXPECT_EQ(FormatPrompt(kPromptMaxChars, "32"), "Please enter no more than 32 characters.");
    // Unlike the field format, there is no trailing point and the exponent has two digits: 1e-05
    // against 1.e-005.
    EXPECT_EQ(FormatG(1e-5), "1e-05");
    EXPECT_EQ(FormatG(0.0254), "0.0254");
    EXPECT_EQ(FormatG(101325), "101325");
    EXPECT_EQ(FormatG(0.123456789), "0.123457");
    EXPECT_EQ(FormatG(1234567), "1.23457e+06");
}

} // namespace
