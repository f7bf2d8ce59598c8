// The pipe and material catalogue read from the settings file.
#include "conduits/PipeCatalogue.h"
#include "calc/PipeDoc.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Feeds settings text to CPipeCatalogue::Load and checks the pipe and material lists it leaves in
// the document. Load in the fixture writes the text to a temporary file, builds a new document and
// fills it, so entries from an earlier call cannot linger in the lists. Pipe 0 is the built-in
// user-defined pipe and file entries follow from index 1. Materials 0 to 5 are built in, and up to
// two user materials take slots 6 and 7.
class PipeCatalogue : public ::testing::Test {
  protected:
    void SetUp() override { CSettings::SetPath(dir.File("DRAVIK.INI")); }
    void TearDown() override {
        doc.reset();
        CSettings::SetPath(CSettings::kFileName);
    }
    // Writes the settings file and loads the catalogue into a fresh document.
    CPipeDoc& Load(const std::string& ini) {
        // Empty text writes nothing, so a first call with "" runs without a settings file.
        if (!ini.empty())
            CTempDir::Write(dir.File("DRAVIK.INI"), ini);
        // This destroys the previous document, so a reference returned by an earlier Load must not
        // be used afterwards.
        doc = std::make_unique<CPipeDoc>();
        doc->OnNewDocument();
        CPipeCatalogue::Load(*doc);
        return *doc;
    }
    // at() throws std::out_of_range for a bad index, a negative one included, since the cast turns
    // that into a huge value.
    std::string Name(int i) const { return doc->m_astrPipeNames.at(static_cast<std::size_t>(i)); }
    float Diameter(int i) const { return doc->m_pPipeDiameters[static_cast<std::size_t>(i)]; }

    CTempDir dir;
    std::unique_ptr<CPipeDoc> doc;
};

TEST_F(PipeCatalogue, WithoutSettingsFileOnlyTheBuiltIns) {
    CPipeDoc& d = Load("");
    EXPECT_EQ(d.m_nPipeCount, 1);
    EXPECT_EQ(Name(0), "User defined full pipe");
    EXPECT_EQ(Diameter(0), 0.0254f);
    EXPECT_EQ(d.m_nMaterialCount, 6);
    // The defaults go through the same conversion as file values.
    EXPECT_EQ(d.m_fMaterialRoughness[1], 4.571e-5f);
    EXPECT_EQ(d.m_fMaterialRoughness[2], 2.541e-4f);
    EXPECT_EQ(d.m_fMaterialRoughness[3], 1.523e-6f);
    EXPECT_EQ(d.m_fMaterialRoughness[4], 1.523e-4f);
    EXPECT_EQ(d.m_fMaterialRoughness[5], 3.047e-3f);
    // Material 0 follows the document's own roughness, a double, so the expected value is narrowed
    // to float before the exact comparison.
    EXPECT_EQ(d.m_fMaterialRoughness[0], static_cast<float>(d.m_dRoughness));
}

TEST_F(PipeCatalogue, EntriesSplitAtTheLastComma) {
    // "Sch 40, 2 in,0.0525" keeps its first comma in the name. Spaces before the separating comma
    // stay ("DN50 "), those after it are skipped, and a missing or unreadable number still yields
    // an entry, with diameter 0.
    Load("[PIPES]\nPipe1=Sch 40, 2 in,0.0525\nPipe2=DN50 ,0.05\nPipe3=2 in Sch 40,0.0525\n"
         "Pipe4=no comma at all\nPipe5=odd,  7.5e-2xyz\nPipe6=bad,abc\nPipe7=2 in Sch 40,0.0525\n");
    // Seven file entries plus the built-in pipe; the loop below indexes up to 7, so a shorter list
    // must stop the test here.
    ASSERT_EQ(doc->m_nPipeCount, 8);
    struct Row {
        int i;
        const char* name;
        float d;
    } rows[] = {{1, "Sch 40, 2 in", 0.0525f}, {2, "DN50 ", 0.05f}, {3, "2 in Sch 40", 0.0525f},
                {4, "no comma at all", 0.0f}, {5, "odd", 0.075f},  {6, "bad", 0.0f},
                {7, "2 in Sch 40", 0.0525f}}; // names may repeat
    for (const auto& r : rows) {
        EXPECT_EQ(Name(r.i), r.name) << r.i;
        EXPECT_EQ(Diameter(r.i), r.d) << r.i;
    }
}

TEST_F(PipeCatalogue, ListEndsAtTheFirstMissingKeyAndAt127) {
    // Pipe3 is missing, so Pipe4 is not reached: the built-in pipe, a and b make 3.
    Load("[PIPES]\nPipe1=a,1\nPipe2=b,2\nPipe4=d,4\n");
    EXPECT_EQ(doc->m_nPipeCount, 3);
    std::string ini = "[PIPES]\n";
    // Entry 127 reads "P127,127e-3", which gives 0.127; entries 128 to 130 lie past the limit.
    for (int i = 1; i <= 130; ++i)
        ini += "Pipe" + std::to_string(i) + "=P" + std::to_string(i) + "," + std::to_string(i) +
               "e-3\n";
    Load(ini);
    // The built-in pipe plus 127 from the file.
    ASSERT_EQ(doc->m_nPipeCount, 128);
    EXPECT_EQ(doc->m_astrPipeNames.size(), 128u);
    EXPECT_EQ(Name(127), "P127");
    EXPECT_EQ(Diameter(127), 0.127f);
}

TEST_F(PipeCatalogue, UserMaterials) {
    struct Case {
        const char* ini;
        int count;
        float user1, user2;
    } cases[] = {
        {"[MATERIALS]\nUser1=2e-5\nUser2=3e-5\n", 8, 2e-5f, 3e-5f},
        {"[MATERIALS]\nUser1=2e-5\n", 7, 2e-5f, 1e-5f},
        {"[MATERIALS]\nUser2=3e-5\n", 6, 1e-5f, 1e-5f}, // User2 needs User1
    };
    for (const auto& c : cases) {
        Load(c.ini);
        EXPECT_EQ(doc->m_nMaterialCount, c.count) << c.ini;
        // Slots 6 and 7 can be read even when the count leaves them out; an unused one holds 1e-5.
        EXPECT_EQ(doc->m_fMaterialRoughness[6], c.user1) << c.ini;
        EXPECT_EQ(doc->m_fMaterialRoughness[7], c.user2) << c.ini;
    }
    // A key that is present but has no number gives 0, not the built-in default. Leading spaces
    // and trailing text are ignored.
    Load("[MATERIALS]\nCS=steel\nCI=  3e-4 rough\n");
    EXPECT_EQ(doc->m_fMaterialRoughness[1], 0.0f);
    EXPECT_EQ(doc->m_fMaterialRoughness[2], 3e-4f);
}

TEST_F(PipeCatalogue, LenientNumbers) {
    // Parsing takes the longest leading decimal number: "7x" gives 7 and "1e" gives 1, as the
    // exponent has no digits. "0x10" stops at the x and gives 0. Infinity, NaN and the overflowing
    // "1e999" also become 0, so no non-finite value comes out of these texts.
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"0.0525", 0.0525f}, {"  1e-3", 1e-3f}, {"+2.5", 2.5f}, {"-1", -1.0f},
        {".5", 0.5f},        {"5.", 5.0f},      {"7x", 7.0f},   {"1e", 1.0f},
        {"", 0.0f},          {"abc", 0.0f},     {"inf", 0.0f},  {"nan", 0.0f},
        {"0x10", 0.0f},      {"1e999", 0.0f},   {"-", 0.0f},    {"4.571e-5", 4.571e-5f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPipeCatalogue::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
