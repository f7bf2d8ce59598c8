// The document loads the fluids database named in the settings file.
#include "DatabaseSamples.h"

#include "calc/PipeDoc.h"
#include "framework/DocObserver.h"
#include "settings/Settings.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace samples;

namespace {

// Runs CPipeDoc::LoadFluids against files in a temporary working folder, with message boxes
// scripted and an observer counting the updates the document sends. The fixture plants a selection
// (fluid 3 of 7, named "Earlier") that no test database would produce, so a replaced selection can
// be told from a kept one. A successful load moves to record 0, takes over its name and the record
// count and notifies the view once. The failure cases must leave all of that untouched.
class CountingView : public CDocObserver {
  public:
    void OnDocUpdate(CDocObserver*) override { ++updates; }
    int updates = 0;
};

class LoadFluids : public ::testing::Test {
  protected:
    void SetUp() override {
        // The working folder belongs to the whole process and relative names such as
        // "DVFLUDB0.DAT" resolve against it, so TearDown has to put it back.
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        // No settings file exists at this path yet, so a test that writes none gets the default
        // database name.
        CSettings::SetPath(dir.File("DRAVIK.INI"));
        doc = std::make_unique<CPipeDoc>();
        doc->OnNewDocument();
        // Attached after OnNewDocument, so the count covers what happens from here on.
        doc->AddView(&view);
        doc->m_nFluid = 3;
        doc->m_nFluidCount = 7;
        doc->m_strFluidName = "Earlier";
    }
    void TearDown() override {
        // The view is detached while the document still exists; the reset on the next line
        // destroys the document.
        doc->RemoveView(&view);
        doc.reset();
        CSettings::SetPath(CSettings::kFileName);
        std::filesystem::current_path(old);
    }
    void WriteDatabase(const std::string& path, int records) {
        CFluPropArray db;
        Fill(db, records);
        // Fill leaves record 0 as Resize made it. A name of its own shows that the selection came
        // from the file.
        db.GetFluid(0).m_strName = "First record";
        CTempDir::Write(path, Bytes(db));
    }
    void ExpectSelectionKept() {
        EXPECT_EQ(doc->m_nFluid, 3);
        EXPECT_EQ(doc->m_nFluidCount, 7);
        EXPECT_EQ(doc->m_strFluidName, "Earlier");
        EXPECT_EQ(view.updates, 0);
    }

    std::filesystem::path old;
    CTempDir dir;
    CScriptedMessageBox boxes;
    CountingView view;
    std::unique_ptr<CPipeDoc> doc;
};

TEST_F(LoadFluids, DefaultFileInTheWorkingFolder) {
    WriteDatabase("DVFLUDB0.DAT", 4);
    ASSERT_TRUE(doc->LoadFluids());
    EXPECT_EQ(doc->m_nFluid, 0);
    EXPECT_EQ(doc->m_nFluidCount, 4);
    EXPECT_EQ(doc->m_strFluidName, "First record");
    // The file was found by its bare name, but the array records the full path.
    EXPECT_EQ(doc->m_Fluids.m_strFileName, dir.File("DVFLUDB0.DAT"));
    EXPECT_EQ(view.updates, 1);
}

TEST_F(LoadFluids, SettingsKeyNamesTheFileEveryTime) {
    WriteDatabase(dir.File("mine.dat"), 3);
    // The two files differ in record count, so a count of 3 rather than 5 proves which one was
    // read.
    WriteDatabase("DVFLUDB0.DAT", 5);
    CTempDir::Write(dir.File("DRAVIK.INI"), "[OPTIONS]\nFLUIDB=" + dir.File("mine.dat") + "\n");
    ASSERT_TRUE(doc->LoadFluids());
    EXPECT_EQ(doc->m_nFluidCount, 3);
    ASSERT_TRUE(doc->LoadFluids());
    EXPECT_EQ(doc->m_Fluids.m_strFileName, dir.File("mine.dat"));
}

TEST_F(LoadFluids, FailuresKeepTheSelection) {
    // Not found.
    boxes.Expect(IDOK);
    EXPECT_FALSE(doc->LoadFluids());
    // The message shows the bare default name here, whereas the damaged file further down is
    // reported with its full path.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"DVFLUDB0.DAT: not found."});
    ExpectSelectionKept();
    // Bad version.
    CFluPropArray db;
    Fill(db, 3);
    std::string b = Bytes(db);
    // Word(100) is the two bytes 64 00, so the length stays the same and only the word at offset
    // 21 changes.
    b.replace(21, 2, Word(100));
    CTempDir::Write("DVFLUDB0.DAT", b);
    boxes.Clear();
    boxes.Expect(IDOK);
    EXPECT_FALSE(doc->LoadFluids());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"DVFLUDB0.DAT: Bad Version"});
    ExpectSelectionKept();
    // An empty database: no message, but no fluid to choose either.
    std::filesystem::remove("DVFLUDB0.DAT");
    CFluPropArray empty;
    // One record is held but the stored count is 0, which makes a well-formed file without a
    // stored fluid.
    empty.Resize(1);
    empty.m_nStored = 0;
    CTempDir::Write("DVFLUDB0.DAT", Bytes(empty));
    boxes.Clear();
    EXPECT_FALSE(doc->LoadFluids());
    EXPECT_TRUE(boxes.Boxes().empty());
    ExpectSelectionKept();
    EXPECT_GE(doc->m_Fluids.GetSize(), 1);
    // Damaged.
    std::filesystem::remove("DVFLUDB0.DAT");
    // The bytes come from db, which is still valid because the bad version went into the copy b;
    // cutting at 60 ends the file early.
    CTempDir::Write("DVFLUDB0.DAT", Bytes(db).substr(0, 60));
    boxes.Clear();
    boxes.Expect(IDOK);
    EXPECT_FALSE(doc->LoadFluids());
    // The bad-version load recorded the full path, and an empty FLUIDB goes back to it.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{dir.File("DVFLUDB0.DAT") + ": file is damaged."});
    ExpectSelectionKept();
}

TEST_F(LoadFluids, AnEmptiedArrayGetsItsRecordBack) {
    // Starts from an array without even record 0, a state the load has to recover from.
    doc->m_Fluids.Resize(0);
    WriteDatabase("DVFLUDB0.DAT", 2);
    EXPECT_TRUE(doc->LoadFluids());
    EXPECT_EQ(doc->m_Fluids.GetSize(), 2);
}

} // namespace
