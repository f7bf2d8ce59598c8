/*
 * Pins the stored form of a CFluProp record, the repairs made to its limits, and what assignment
 * copies for single records and arrays. Store and Load pass a record through a CArchive on a
 * temporary file, so tests can compare its bytes or patch them at computed offsets. After three
 * counted strings come 70 fixed bytes: a state word, four floats, four limit words, then a method
 * word and five floats each for density and viscosity.
 */
#include "fluids/FluProp.h"
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Takes a non-const reference because storing may change the record: reversed limits are repaired
// in r itself.
std::string Store(CFluProp& r) {
    std::FILE* f = std::tmpfile();
    {
        // The archive must be gone before the rewind, so that its buffer has been written out.
        CArchive ar(f, CArchive::store);
        r.Serialize(ar);
    }
    std::string bytes;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

CFluProp Load(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    CFluProp r;
    {
        CArchive ar(f, CArchive::load);
        r.Serialize(ar);
    }
    std::fclose(f);
    return r;
}

// Low byte first, as in the archive. Negative values work too: -32768 gives 00 80.
std::string Word(int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Copies the machine's own byte order, so it matches the little-endian record on a little-endian
// host.
std::string Float(float v) {
    char b[4];
    std::memcpy(b, &v, 4);
    return std::string(b, 4);
}

TEST(FluProp, DefaultRecordBytes) {
    CFluProp r;
    std::string expected = "\x0CUser Defined\x04None\x04User";
    expected += Word(0) + Float(1.0f) + Float(0) + Float(0) + Float(0);
    expected += Word(273) + Word(274) + Word(101) + Word(102);
    expected += Word(0x0500) + std::string(20, '\0') + Word(0x0500) + std::string(20, '\0');
    EXPECT_EQ(Store(r), expected);
    // The strings take 13 + 5 + 5 = 23 bytes with their counts; with the fixed part the record has
    // 93.
    EXPECT_EQ(Store(r).size(), 1u + 12 + 1 + 4 + 1 + 4 + 70);
}

TEST(FluProp, RoundTripKeepsEveryStoredField) {
    CFluProp r;
    // 255 characters is the shortest name that needs the three-byte prefix.
    r.m_strName = std::string(255, 'N');
    r.m_strSymbol = "H2O";
    r.m_strReference = "IAPWS-95 \xB0"; // Windows-1252 degree sign
    r.m_nState = 2;
    r.m_nDenMethod = 21;
    r.m_nVisMethod = 12;
    r.m_fMolWt = 18.015f, r.m_fTc = 647.1f, r.m_fPc = 220.64f, r.m_fVc = 55.9f;
    r.m_nTMin = 273, r.m_nTMax = 373, r.m_nPMin = 50, r.m_nPMax = 10000;
    for (int i = 0; i < 5; ++i)
        r.m_fDenConst[i] = 1.5f * i - 2, r.m_fVisConst[i] = -0.25f * i;
    const std::string bytes = Store(r);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xFF\x00", 3));
    CFluProp back = Load(bytes);
    // Storing the loaded record again compares the stored fields in one step. The state tag is not
    // among the bytes; loading derives "{l}" from state 2.
    EXPECT_EQ(Store(back), bytes);
    EXPECT_EQ(back.m_strStateTag, "{l}");
}

TEST(FluProp, ReversedRangesAreRepairedInMemoryAndFile) {
    CFluProp r;
    r.m_nTMin = 500, r.m_nTMax = 300;
    r.m_nPMin = 200, r.m_nPMax = 100;
    const std::string bytes = Store(r);
    // The maximum becomes the minimum plus one, 500 + 1, and the lower limit stays.
    EXPECT_EQ(r.m_nTMax, 501);
    EXPECT_EQ(r.m_nPMax, 201);
    CFluProp back = Load(bytes);
    EXPECT_EQ(back.m_nTMin, 500);
    EXPECT_EQ(back.m_nTMax, 501);
}

TEST(FluProp, ReversedRangesAtThe16BitLimitDoNotWrap) {
    // 32767 + 1 would not fit in 16 bits, so there the pair becomes 32766..32767. Equal limits are
    // not reversed and stay as they are.
    const struct {
        std::int16_t lo, hi, loAfter, hiAfter;
    } cases[] = {{32767, 0, 32766, 32767},
                 {32767, -32768, 32766, 32767},
                 {32766, 0, 32766, 32767},
                 {-32768, -32768, -32768, -32768},
                 {0, -32768, 0, 1}};
    for (const auto& c : cases) {
        CFluProp r;
        r.m_nTMin = c.lo, r.m_nTMax = c.hi;
        r.m_nPMin = c.lo, r.m_nPMax = c.hi;
        const std::string bytes = Store(r);
        EXPECT_EQ(r.m_nTMin, c.loAfter) << c.lo << ".." << c.hi;
        EXPECT_EQ(r.m_nTMax, c.hiAfter) << c.lo << ".." << c.hi;
        EXPECT_EQ(r.m_nPMin, c.loAfter) << c.lo << ".." << c.hi;
        EXPECT_EQ(r.m_nPMax, c.hiAfter) << c.lo << ".." << c.hi;
        // The reversed range as a file holds it is repaired the same way on loading.
        CFluProp raw;
        // Store has already repaired the limits in these bytes, so the reversed ones are patched
        // in to test loading by itself.
        std::string reversed = bytes;
        const std::size_t at = bytes.size() - 70 + 18; // the four limits after state and floats
        reversed.replace(at, 8, Word(c.lo) + Word(c.hi) + Word(c.lo) + Word(c.hi));
        CFluProp back = Load(reversed);
        EXPECT_LE(back.m_nTMin, back.m_nTMax) << c.lo << ".." << c.hi;
        EXPECT_LE(back.m_nPMin, back.m_nPMax) << c.lo << ".." << c.hi;
        EXPECT_EQ(back.m_nTMax, c.hiAfter);
        EXPECT_EQ(back.m_nPMin, c.loAfter);
    }
}

TEST(FluProp, MethodWordsAndStateTags) {
    CFluProp r;
    std::string bytes = Store(r);
    // Offset 49: 23 bytes of strings, the state word, 16 bytes of floats and 8 of limits. The
    // viscosity word follows 22 bytes later, after one word and five floats.
    const std::size_t denWord = 1 + 12 + 1 + 4 + 1 + 4 + 2 + 16 + 8;
    bytes.replace(denWord, 2, Word(0x0314));
    bytes.replace(denWord + 22, 2, Word(0x07FF));
    bytes.replace(1 + 12 + 1 + 4 + 1 + 4, 2, Word(7)); // state 7
    CFluProp back = Load(bytes);
    // The low byte of the word is the method: 0x14 is 20 and 0xFF is 255. The constant count reads
    // 5 whatever the high byte says.
    EXPECT_EQ(back.m_nDenMethod, 20);
    EXPECT_EQ(back.m_nDenConstCount, 5);
    EXPECT_EQ(back.m_nVisMethod, 255);
    EXPECT_EQ(back.m_nVisConstCount, 5);
    EXPECT_EQ(back.m_nState, 7);
    EXPECT_EQ(back.m_strStateTag, "{u}");

    // States outside 0 to 4 give the same tag as state 0; the index expression maps -1 to entry 0
    // and 5 to entry 5.
    const char* tags[] = {"{u}", "{g}", "{l}", "{sv}", "{sl}", "{u}", "{u}"};
    for (int s = -1; s <= 5; ++s)
        EXPECT_STREQ(CFluProp::StateTagOf(s), tags[s < 0 ? 0 : (s <= 4 ? s : 5)]) << s;
}

TEST(FluProp, CopyLeavesRunTimeFields) {
    CFluProp a, b;
    a.m_strName = "Water";
    a.m_nState = 2;
    a.m_strStateTag = "{g}"; // disagrees with the state: copied as it is
    a.m_fPsatEst = 3000;
    a.m_bTestState = 1;
    a.m_fDenConst[4] = 9;
    b.m_fPsatEst = 7;
    b = a;
    EXPECT_EQ(b.m_strName, "Water");
    EXPECT_EQ(b.m_strStateTag, "{g}");
    EXPECT_EQ(b.m_fDenConst[4], 9);
    EXPECT_EQ(b.m_fPsatEst, 7);
    EXPECT_EQ(b.m_bTestState, 0);
    // Self-assignment must leave the record intact.
    b = b;
    EXPECT_EQ(b.m_strName, "Water");
}

TEST(FluPropArray, ResizeAndCopy) {
    CFluPropArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.m_nFluids, 0);
    a.Resize(5);
    EXPECT_EQ(a.m_nFluids, 5);
    for (int i = 0; i < 5; ++i)
        a.GetFluid(i).m_strName = "F" + std::to_string(i);
    // Set lower than the size of 5 to show that m_nStored limits the copy: record 3 keeps its
    // default name in the target.
    a.m_nStored = 3;
    a.m_strFileName = "x.dat";

    CFluPropArray small;
    small.Resize(1);
    small = a; // grows to 5, copies 0..2
    EXPECT_EQ(small.GetSize(), 5);
    EXPECT_EQ(small.GetFluid(2).m_strName, "F2");
    EXPECT_EQ(small.GetFluid(3).m_strName, "User Defined");
    EXPECT_EQ(small.m_strFileName, "x.dat");

    CFluPropArray big;
    big.Resize(8);
    big.GetFluid(6).m_strName = "kept";
    big = a; // never shrinks
    EXPECT_EQ(big.GetSize(), 8);
    EXPECT_EQ(big.GetFluid(6).m_strName, "kept");
    EXPECT_EQ(big.m_nStored, 3);

    a.Resize(2);
    EXPECT_EQ(a.m_nFluids, 2);
    EXPECT_EQ(a.GetFluid(1).m_strName, "F1");
}

} // namespace
