/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, and that text
 * with no matching byte is reported as a failure.
 */
#include "framework/Win1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Win1252, ConvertsBothWays) {
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"Water", "Water"},
        {"\xB0"
         "C",
         "\u00b0C"},
        {"\xB5"
         "Pa",
         "\u00b5Pa"},
        {"\x80", "\u20ac"},
        {"Ren\xE9", "Ren\u00e9"},
        {"\x9F", "\u0178"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252ToUtf8(c.bytes), c.utf8);
        std::string back;
        EXPECT_TRUE(Utf8ToWin1252(c.utf8, back));
        EXPECT_EQ(back, c.bytes);
    }
}

TEST(Win1252, RefusesCharactersWithoutAByte) {
    std::string out;
    EXPECT_FALSE(Utf8ToWin1252("H\u2082O", out)); // subscript two
    // The call returns false but still fills the output, with one '?' for the whole three-byte
    // character.
    EXPECT_EQ(out, "H?O");
    EXPECT_FALSE(Utf8ToWin1252("\xC3", out)); // cut-off sequence
}

} // namespace
