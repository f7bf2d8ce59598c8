/*
 * Checks the text built from a numeric status: a heading, the number without its sign, a blank
 * line, then the body looked up for that number. A negative status is headed as an error and a
 * positive one as a warning, so -2000 and 2000 share one body under different headings.
 */
#include "calc/StatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusText, Composition) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {-1001, "Calculation Error:  1001\n\nLength was zero"},
        {-1006, "Calculation Error:  1006\n\nRoughness/Diameter out of range\nRange:  1.0E-10 < "
                "e/d < 0.06"},
        {2100, "Calculation Warning:  2100\n\nTemperature out of range\nSet to limit."},
        {-2000, "Calculation Error:  2000\n\nConstant(s) missing for this Fluids Property Method."},
        {2000,
         "Calculation Warning:  2000\n\nConstant(s) missing for this Fluids Property Method."},
        {2115, "Calculation Warning:  2115\n\nJST pressurized viscosity - invalid data "
               "range\n0.10 < reduced density < 3.0\nYou may wish to disable JST"},
        {-1021, "Calculation Error:  1021\n\nResult too large or not a number\nCheck the inputs "
                "for extreme values"},
        {-1999, "Calculation Error:  1999\n\n"}, // no text for this number
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusMessageText(c.code), c.text) << c.code;
}

TEST(StatusText, EveryDefinedCodeHasItsText) {
    for (int code : {-1001, -1002, -1003, -1004, -1005, -1006, -1007, -1010, -1020, -1021, -2000,
                     -2001, -2002, -2003, 2004,  -2005, -2006, 2100,  2101,  2102,  2103,  2104,
                     2105,  2106,  2107,  2108,  2109,  2110,  2111,  2112,  2113,  2114,  2115}) {
        const std::string t = StatusMessageText(code);
        // The body starts two characters after the blank line is found. A bare heading such as the
        // one for -1999 is 26 characters with the break at 24, and 26 > 26 would fail.
        EXPECT_GT(t.size(), t.find("\n\n") + 2) << code;
    }
}

} // namespace
