// The keys of section CASE and the recent-case list, on a settings file of
// the test's own.
#include "casefile/CaseMemory.h"
#include "calc/PipeDoc.h"
#include "casefile/RecentCases.h"
#include "casefile/SettingsValue.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks what the program remembers between runs: the chosen fluid, pipe, material, input mode and
// conduit shape, and the recent files. Each fixture test points the settings at a file in its own
// temporary folder, writes through the code or by hand, and reads back with a fresh object, so
// that a value can only have come from the file. The later tests apply a remembered shape to a
// document and derive it from the document again.
class CaseKeys : public ::testing::Test {
  protected:
    // The settings path and the remembered shape belong to the whole process, not to an object.
    // The old path is kept and both are put back afterwards, or a later test would start from this
    // one's state.
    void SetUp() override {
        m_old = CSettings::Path();
        CSettings::SetPath(m_dir.File("DRAVIK.INI"));
        CConduitShape::ResetRemembered();
    }
    void TearDown() override {
        CSettings::SetPath(m_old);
        CConduitShape::ResetRemembered();
    }
    std::string File() const { return CTempDir::Read(m_dir.File("DRAVIK.INI")); }
    void SetFile(const std::string& s) { CTempDir::Write(m_dir.File("DRAVIK.INI"), s); }

    CTempDir m_dir;
    std::string m_old;
};

// Names and paths written by the rule come back from the settings file as
// they were, whatever blanks, tabs or quotes stand at their ends.
TEST_F(CaseKeys, StoredNamesReadBackAsTheyWere) {
    // The last name, with 257 characters, is the longest that can be stored; 258 is refused below.
    for (const std::string& name : std::vector<std::string>{
             "Water", " lead", "trail ", "\tcase.csv", "case.csv\t", "\"quoted\"", "a \"b\" c",
             "/tmp/with space/case.csv", std::string(257, 'x')}) {
        ASSERT_TRUE(CSettingsValue::Storable(name)) << name;
        ASSERT_TRUE(CSettings::WriteProfileString("CASE", "NAME", CSettingsValue::Quoted(name)));
        EXPECT_EQ(CSettings::GetProfileString("CASE", "NAME"), name) << "[" << name << "]";
    }
    // Too long for the reader's buffer, or more than one line: not storable.
    for (const std::string& name :
         {std::string(258, 'x'), std::string("a\nb"), std::string("a\rb")})
        EXPECT_FALSE(CSettingsValue::Storable(name));
}

TEST_F(CaseKeys, NothingChosenAddsNothingToAFileWithoutTheKeys) {
    SetFile("[OPTIONS]\nFFAVG=1\n");
    CCaseMemory m;
    m.m_nMode = CPipeDoc::InputVolumeFlow;
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_TRUE(m.Write());
    // The text is unchanged to the last character, so not even an empty section was added.
    EXPECT_EQ(File(), "[OPTIONS]\nFFAVG=1\n");
}

TEST_F(CaseKeys, NothingChosenClearsKeysAnEarlierRunWrote) {
    SetFile("[CASE]\nFLUID=Water{l}\nMODE=304\n");
    CCaseMemory m;
    m.m_nMode = CPipeDoc::InputVolumeFlow;
    ASSERT_TRUE(m.Write());
    const CCaseMemory back = CCaseMemory::Read();
    EXPECT_TRUE(back.m_strFluid.empty());
    // Volume flow is also what a new document starts with, so a cleared mode and the default mean
    // the same.
    EXPECT_EQ(back.m_nMode, CPipeDoc::InputVolumeFlow);
}

TEST_F(CaseKeys, NamesWithBlanksAtTheEndsAndShapesRoundTrip) {
    CCaseMemory m;
    m.m_nMode = CPipeDoc::InputMassFlow;
    m.m_strFluid = " Odd fluid {l}";
    m.m_strPipe = "DN50 ";
    m.m_strMaterial = "User1";
    m.m_bShape = true;
    m.m_shape.nShape = CConduitShape::Trough;
    m.m_shape.nUnit = 2;
    m.m_shape.fFirst = 0.1f; // no short decimal in binary: needs all its digits
    m.m_shape.fSecond = 1.0f / 3.0f;
    m.m_shape.fTroughAngle = 45.0f;
    ASSERT_TRUE(m.Write());
    const CCaseMemory back = CCaseMemory::Read();
    EXPECT_EQ(back.m_nMode, CPipeDoc::InputMassFlow);
    EXPECT_EQ(back.m_strFluid, " Odd fluid {l}");
    EXPECT_EQ(back.m_strPipe, "DN50 ");
    EXPECT_EQ(back.m_strMaterial, "User1");
    ASSERT_TRUE(back.m_bShape);
    EXPECT_EQ(back.m_shape.nShape, CConduitShape::Trough);
    EXPECT_EQ(back.m_shape.nUnit, 2);
    EXPECT_EQ(back.m_shape.fFirst, 0.1f);
    EXPECT_EQ(back.m_shape.fSecond, 1.0f / 3.0f);
    EXPECT_EQ(back.m_shape.fTroughAngle, 45.0f);
}

TEST_F(CaseKeys, DamagedValuesReadAsNotChosen) {
    // A valid shape is five numbers with commas between them. These have a word, a number too few
    // or too many, a fraction or a negative number for the shape, a shape or unit out of range, a
    // value beyond a float's range, a nan, other separators, or text after the end.
    const char* const shapes[] = {"0,1,abc,50,60", "4,0,1,1,60",   "0,7,1,1,60",     "0,1,1,1",
                                  "0,1,1,1,60,9",  "0.5,1,1,1,60", "0,1,1e99,1,60",  "0,1,nan,1,60",
                                  "0;1;1;1;60",    "-1,0,1,1,60",  "0,1,1,1,60 junk"};
    for (const char* shape : shapes) {
        SetFile(std::string("[CASE]\nMODE=300\nMATERIAL=Steel\nSHAPE=") + shape + "\n");
        const CCaseMemory m = CCaseMemory::Read();
        EXPECT_FALSE(m.m_bShape) << shape;
        // The mode and the material in the text above are not accepted either, and each falls back
        // on its own.
        EXPECT_EQ(m.m_nMode, 0);
        EXPECT_TRUE(m.m_strMaterial.empty());
    }
}

TEST_F(CaseKeys, AShapeTheDialogWouldRefuseLeavesTheRoundPipe) {
    CPipeDoc doc;
    doc.OnNewDocument();
    CCaseMemory m;
    m.m_bShape = true;
    m.m_shape.nShape = CConduitShape::Annulus;
    m.m_shape.fFirst = 0.05f; // outer below inner
    m.m_shape.fSecond = 0.1f;
    EXPECT_EQ(m.ApplyToDocument(doc), "Invalid annulus.");
    // A flow area of zero goes with a round pipe, and the diameter is still that of a new
    // document.
    EXPECT_EQ(doc.m_dFlowArea, 0.0);
    EXPECT_EQ(doc.m_dDiameter, 0.0254);
}

TEST_F(CaseKeys, AShapeIsRememberedOnlyWhileItIsTheDocumentsConduit) {
    CPipeDoc doc;
    doc.OnNewDocument();
    CConduitShape::SRemembered duct;
    duct.nShape = CConduitShape::Duct;
    duct.nUnit = 1;
    duct.fFirst = 100;
    duct.fSecond = 50;
    ASSERT_EQ(CCaseMemory{}.ApplyToDocument(doc), "");
    CCaseMemory m;
    m.m_bShape = true;
    m.m_shape = duct;
    ASSERT_EQ(m.ApplyToDocument(doc), "");
    // Unit 1 is millimetres here: 100 x 50 mm gives 0.1 * 0.05 = 0.005 m2. The comparison allows
    // for rounding in the conversion.
    EXPECT_FLOAT_EQ(static_cast<float>(doc.m_dFlowArea), 0.005f);
    CCaseMemory now = CCaseMemory::FromDocument(doc);
    EXPECT_TRUE(now.m_bShape);
    EXPECT_EQ(now.m_shape.fFirst, 100.0f);
    // The user typed another diameter (the calculator's conduit check then
    // makes it a round pipe).
    doc.m_dFlowArea = 0;
    doc.m_dDiameter = 0.05;
    // The duct was not forgotten explicitly; the changed document alone is enough to leave it out.
    EXPECT_FALSE(CCaseMemory::FromDocument(doc).m_bShape);
}

TEST(RecentCases, NewestFirstAtMostFourWithoutRepeats) {
    CTempDir dir;
    const std::string old = CSettings::Path();
    CSettings::SetPath(dir.File("DRAVIK.INI"));
    CRecentCases r;
    // After five files the list is e, d, c, b. Adding c again moves it to the front instead of
    // listing it twice, which gives c, e, d, b.
    for (const char* f : {"/a.csv", "/b.csv", "/c.csv", "/d.csv", "/e.csv", "/c.csv"})
        r.Add(f);
    EXPECT_EQ(r.Files(), (std::vector<std::string>{"/c.csv", "/e.csv", "/d.csv", "/b.csv"}));
    // A path the settings file cannot hold is listed but not kept.
    const std::string longPath = "/" + std::string(300, 'x') + ".csv";
    r.Add(longPath);
    r.Add("/two\nlines.csv");
    ASSERT_TRUE(r.Save());
    CRecentCases back;
    back.Load();
    // The two names that cannot be stored took the first two places and pushed out d and b, so
    // only c and e are left to write.
    EXPECT_EQ(back.Files(), (std::vector<std::string>{"/c.csv", "/e.csv"}));
    back.Remove("/c.csv");
    ASSERT_TRUE(back.Save());
    CRecentCases again;
    again.Load();
    EXPECT_EQ(again.Files(), (std::vector<std::string>{"/e.csv"}));
    // This test has no fixture, so it puts the shared path back itself.
    CSettings::SetPath(old);
}

} // namespace
