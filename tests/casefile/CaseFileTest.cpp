// Case files on disk: writing through a temporary file, symbolic links,
// and a case written and read back.
#include "casefile/CaseFile.h"
#include "batch/CaseTable.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Checks the case file code against real files in a temporary folder made by the test. A duct case
// with a given mass flow is written and read back through the table reader, while other tests
// write plain text through links, onto a folder and into a folder that does not exist. Writing and
// reading report failure by a returned text, so an empty string stands for success throughout.
CFlowCase Duct() {
    CFlowCase c;
    c.m_nConduit = CFlowCase::Duct;
    // The float widens to 0.10000000149..., not 0.1, so text rounded to a few digits would read
    // back as another double.
    c.m_dDim[0] = 0.1f;
    c.m_dDim[1] = 0.05f;
    c.m_strMaterial = "CS";
    c.m_dDensity = 998;
    c.m_dViscosity = 1e-3;
    c.m_dTemperature = 293.15;
    c.m_dPressure = 101325;
    c.m_dLength = 12.5;
    c.m_dKFactor = 0.75;
    // A third has no finite decimal. Six written digits would give 0.333333 and fail the exact
    // comparison after reading.
    c.SetGiven(CFlowCase::GivenMassFlow, 1.0 / 3.0);
    return c;
}

TEST(CaseFile, ACaseWrittenReadsBackEqual) {
    CTempDir dir;
    const std::string path = dir.File("duct.csv");
    ASSERT_EQ(CCaseFile::WriteCase(path, Duct()), "");
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    ASSERT_EQ(CCaseFile::Read(path, table, rows), "");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].strError, "");
    const CFlowCase& c = rows[0].flowCase;
    EXPECT_EQ(c.m_nConduit, CFlowCase::Duct);
    EXPECT_EQ(c.m_dDim[0], static_cast<double>(0.1f)); // every bit of the float
    EXPECT_EQ(c.m_dDim[1], static_cast<double>(0.05f));
    EXPECT_EQ(c.m_strMaterial, "CS");
    EXPECT_EQ(c.m_nInputMode, CFlowCase::GivenMassFlow);
    EXPECT_EQ(c.m_dGiven, 1.0 / 3.0);
    EXPECT_EQ(c.m_dKFactor, 0.75);
    // No temporary file stays behind.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(CaseFile, WritingThroughASymbolicLinkReplacesTheFileItNames) {
    CTempDir dir;
    fs::create_directory(dir.File("cases"));
    const std::string target = dir.File("cases/real.csv"), link = dir.File("link.csv");
    CTempDir::Write(target, "old\n");
    fs::create_symlink(target, link);
    ASSERT_EQ(CCaseFile::WriteText(link, "new\n"), "");
    // Renaming a finished temporary file onto the link's own name would replace the link and leave
    // the target old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(CTempDir::Read(target), "new\n");
}

TEST(CaseFile, AWriteThatCannotHappenLeavesTheOldFileAndSaysWhy) {
    CTempDir dir;
    fs::create_directory(dir.File("folder.csv"));
    EXPECT_EQ(CCaseFile::WriteText(dir.File("folder.csv"), "x"), "not a file");
    EXPECT_NE(CCaseFile::WriteText(dir.File("no/such/folder/case.csv"), "x"), "");
    const std::string loop = dir.File("loop.csv");
    // The two links name each other, so following them never reaches a file.
    fs::create_symlink(loop + ".b", loop);
    fs::create_symlink(loop, loop + ".b");
    EXPECT_NE(CCaseFile::WriteText(loop, "x"), "");
    EXPECT_TRUE(fs::is_symlink(loop)); // the links are left as they were
}

TEST(CaseFile, FileNameIsTheLastPartOfThePath) {
    EXPECT_EQ(CCaseFile::FileName("/a/b/c.csv"), "c.csv");
    EXPECT_EQ(CCaseFile::FileName("c.csv"), "c.csv");
    EXPECT_EQ(CCaseFile::FileName("/a/b/"), "");
}

} // namespace
