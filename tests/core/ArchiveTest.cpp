/*
 * Pins the byte layout of CArchive and its error reports, using temporary files. Writers run
 * through Stored, which hands back the raw bytes, and FileWith turns bytes into a file positioned
 * for loading. The tests compare bytes with literals, read them back, and check that a short input
 * throws while a failed write is reported by return value and flag.
 */
#include "framework/Archive.h"
#include "framework/ArchiveException.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs a store into a temporary file and returns the bytes written.
template <typename F> std::string Stored(F write) {
    std::FILE* f = std::tmpfile();
    {
        // The inner scope destroys the archive before the file is read: no Close is called here,
        // so buffered bytes must reach the file through the destructor.
        CArchive ar(f, CArchive::store);
        write(ar);
    }
    std::string bytes;
    std::rewind(f);
    // An int keeps the byte 0xFF, which starts the long string prefixes, distinct from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

std::FILE* FileWith(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

TEST(Archive, WordsAndFloatsAreLittleEndian) {
    const std::string b = Stored([](CArchive& ar) {
        ar << std::int16_t(-2) << std::uint16_t(0x0500) << 1.0f << std::int32_t(0x01020304);
    });
    // The explicit length 12 (2+2+4+4) is needed because the literal contains zero bytes. 1.0f is
    // 0x3F800000, hence 00 00 80 3F.
    EXPECT_EQ(b, std::string("\xFE\xFF\x00\x05\x00\x00\x80\x3F\x04\x03\x02\x01", 12));
}

TEST(Archive, CountedStringPrefixes) {
    // Lengths up to 254 take one byte. From 255 on, 0xFF marks a 16-bit count, low byte first: 300
    // is 0x012C, so FF 2C 01.
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string("\x00", 1)},
        {12, "\x0C"},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {300, std::string("\xFF\x2C\x01", 3)},
    };
    for (const auto& c : cases) {
        const std::string s(c.length, 'x');
        const std::string b = Stored([&](CArchive& ar) { ar << s; });
        ASSERT_EQ(b.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(b.substr(0, c.prefix.size()), c.prefix) << c.length;

        std::FILE* f = FileWith(b);
        CArchive in(f, CArchive::load);
        std::string back;
        in >> back;
        EXPECT_EQ(back, s);
        std::fclose(f);
    }
}

TEST(Archive, RoundTripAcrossBufferBoundaries) {
    // 3000 bytes span three buffer fills; odd sizes straddle the boundaries.
    const std::string big(3000, 'q');
    // The 700 pairs take 4200 bytes and the string 3 + 3000, 7203 in all. Halves are exact in a
    // float, so equality can be tested.
    const std::string b = Stored([&](CArchive& ar) {
        for (int i = 0; i < 700; ++i)
            ar << std::int16_t(i) << static_cast<float>(i) * 0.5f;
        ar << big;
    });
    std::FILE* f = FileWith(b);
    CArchive in(f, CArchive::load);
    for (int i = 0; i < 700; ++i) {
        std::int16_t n;
        float v;
        in >> n >> v;
        ASSERT_EQ(n, i);
        ASSERT_EQ(v, static_cast<float>(i) * 0.5f);
    }
    std::string back;
    in >> back;
    EXPECT_EQ(back, big);
    std::fclose(f);
}

TEST(Archive, ReadingPastTheEndRaisesEndOfFile) {
    const struct {
        std::string bytes;
        const char* what;
    } cases[] = {
        {"", "nothing"},
        {"\x01", "half a word"},
        {"\x05"
         "abc",
         "string shorter than its count"},
        {std::string("\xFF\x10", 2), "long-string count cut off"},
    };
    for (const auto& c : cases) {
        std::FILE* f = FileWith(c.bytes);
        CArchive in(f, CArchive::load);
        try {
            // The one-byte input is read as a 16-bit word, the others as strings.
            if (c.bytes.size() == 1) {
                std::int16_t n;
                in >> n;
            } else {
                std::string s;
                in >> s;
            }
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
        }
        std::fclose(f);
    }
}

TEST(Archive, WriteFailureIsReported) {
    std::FILE* f = std::fopen("/dev/full", "wb");
    if (!f)
        GTEST_SKIP() << "/dev/full not available";
    CArchive ar(f, CArchive::store);
    ar << std::string(5000, 'z');
    EXPECT_FALSE(ar.Close());
    EXPECT_TRUE(ar.WriteFailed());
    std::fclose(f);
}

} // namespace
