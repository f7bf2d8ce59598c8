// Files that are not what they claim: short, with impossible counts, or
// plain rubbish. None may crash the load or disturb the database in memory.
#include "DatabaseSamples.h"

#include "fluids/FluPropArray.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <random>

using namespace samples;

namespace {

class DamagedFile : public ::testing::Test {
  protected:
    void SetUp() override {
        Fill(held, 4, 40);
        held.Resize(5); // one record appended by the editor, past the stored count
        held.GetFluid(4).m_strName = "appended";
        held.m_strFileName = "/previous/DVFLUDB0.DAT";
        before = Snap(held);
    }

    // Loads bytes from a file and returns the result and the texts shown.
    int Load(const std::string& bytes, std::vector<std::string>& texts) {
        const std::string path = dir.File("damaged.dat");
        std::filesystem::remove(path);
        CTempDir::Write(path, bytes);
        CScriptedMessageBox boxes;
        boxes.AllowUnexpected();
        std::string name = path;
        const int r = held.LoadSave(name, false);
        texts = boxes.Texts();
        EXPECT_EQ(name, path);
        return r;
    }

    void ExpectDamaged(const std::string& bytes, const std::string& what) {
        std::vector<std::string> texts;
        EXPECT_EQ(Load(bytes, texts), -1) << what;
        EXPECT_EQ(texts, std::vector<std::string>{dir.File("damaged.dat") + ": file is damaged."})
            << what;
        EXPECT_TRUE(Snap(held) == before) << what;
    }

    CTempDir dir;
    CFluPropArray held;
    Snapshot before;
};

TEST_F(DamagedFile, TruncatedAtEveryByte) {
    CFluPropArray small;
    Fill(small, 3);
    const std::string whole = Bytes(small);
    for (std::size_t len = 0; len < whole.size(); ++len)
        ExpectDamaged(whole.substr(0, len), "cut to " + std::to_string(len) + " bytes");
    // And the whole file does load, so the cuts above were the only fault.
    std::vector<std::string> texts;
    EXPECT_EQ(Load(whole, texts), 3);
    EXPECT_TRUE(texts.empty());
}

TEST_F(DamagedFile, ImpossibleCounts) {
    CFluPropArray one;
    Fill(one, 1);
    const std::string bytes = Bytes(one);
    struct Case {
        int count;
        const char* why;
    } cases[] = {
        {-1, "negative"},
        {-32768, "most negative"},
        {2, "one record short"},
        {32767, "largest count with one record"},
    };
    for (const auto& c : cases) {
        std::string b = bytes;
        b.replace(23, 2, Word(c.count));
        ExpectDamaged(b, c.why);
    }
}

TEST_F(DamagedFile, StringLongerThanTheFile) {
    CFluPropArray one;
    Fill(one, 2);
    std::string b = Bytes(one);
    // The name of record 1 claims 65535 bytes.
    const std::size_t rec1 = 31 + 1 + 12 + 1 + 4 + 1 + 4 + 70;
    b.replace(rec1, 1, "\xFF\xFF\xFF");
    ExpectDamaged(b, "string length past the end");
    // A header that claims more than the file holds.
    ExpectDamaged(std::string("\xFF\xFF\xFF") + "short", "header past the end");
}

TEST_F(DamagedFile, Rubbish) {
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    int damaged = 0, badVersion = 0;
    for (int round = 0; round < 200; ++round) {
        std::string b(static_cast<std::size_t>(round * 7 + 1), '\0');
        for (char& c : b)
            c = static_cast<char>(byte(gen));
        // Every other file gets a plausible start so the records are reached.
        if (round % 2 == 0 && b.size() > 40) {
            b.replace(0, 21, std::string("\x14") + "DenVisc#1.01,Quorvex");
            b.replace(21, 2, Word(101));
        }
        std::vector<std::string> texts;
        const int r = Load(b, texts);
        ASSERT_LE(texts.size(), 1u) << round;
        if (r == -1) {
            ++damaged;
            EXPECT_EQ(texts.at(0), dir.File("damaged.dat") + ": file is damaged.");
            EXPECT_TRUE(Snap(held) == before) << round;
        } else if (!texts.empty()) {
            ++badVersion;
            EXPECT_EQ(r, 0);
            EXPECT_EQ(texts[0], dir.File("damaged.dat") + ": Bad Version");
            EXPECT_EQ(held.m_nFluids, 5); // records untouched
        }
        // Whatever happened, the array can be read and written.
        ASSERT_GE(held.GetSize(), 1);
        (void)Bytes(held);
        held = CFluPropArray();
        Fill(held, 4, 40);
        held.Resize(5);
        held.GetFluid(4).m_strName = "appended";
        held.m_strFileName = "/previous/DVFLUDB0.DAT";
    }
    EXPECT_GT(damaged, 50);
    EXPECT_GT(badVersion, 50);
}

} // namespace
