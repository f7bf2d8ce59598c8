// Typed text on its way into the database file: Windows-1252 bytes, or a
// refusal naming the first character that has none.
#include "views/StoredText.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredTextTest, StorableTextBecomesWindows1252Bytes) {
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"Water", "Water"},
        {"Caf\u00e9", "Caf\xe9"}, // Latin-1 range: same code
        {"\u00c6ther \u00fc\u00df", "\xc6ther \xfc\xdf"},
        {"\u20ac 5", "\x80 5"}, // euro sign
        {"\u0152uvre \u2013 \u2122", "\x8Cuvre \x96 \x99"},
        {"\u201eq\u201c \u0161\u017e\u0178", "\x84q\x93 \x9a\x9e\x9f"},
        {"\u00a0\u00ff", "\xa0\xff"},
    };
    for (const Case& c : cases) {
        std::string bytes = "old", bad = "old";
        EXPECT_TRUE(ToStoredText(c.utf8, bytes, bad)) << c.utf8;
        EXPECT_EQ(bytes, c.bytes) << c.utf8;
        EXPECT_EQ(bad, "") << c.utf8;
    }
}

TEST(StoredTextTest, TheFirstUnstorableCharacterIsNamed) {
    struct Case {
        const char* utf8;
        const char* bad;
    } cases[] = {
        {"\u03a9mega", "\u03a9"},            // Greek capital omega
        {"CH\u2084 and CO\u2082", "\u2084"}, // first of two subscripts
        {"Water \U0001F4A7", "\U0001F4A7"},  // outside the basic plane
        {"x\u0081y", "\u0081"},              // C1 control with no 1252 byte
        {"\u4e59\u9187", "\u4e59"},
        {"ok\xff", "\xff"}, // not UTF-8 at all
    };
    for (const Case& c : cases) {
        std::string bytes = "old", bad;
        EXPECT_FALSE(ToStoredText(c.utf8, bytes, bad)) << c.utf8;
        EXPECT_EQ(bad, c.bad) << c.utf8;
        EXPECT_EQ(bytes, "") << c.utf8;
    }
}

TEST(StoredTextTest, RefusalNamesTheCharacter) {
    EXPECT_EQ(UnstorableCharMessage("\u03a9"),
              "The character \"\u03a9\" cannot be stored in the fluids database file.\n"
              "Please use another character.");
}

} // namespace
