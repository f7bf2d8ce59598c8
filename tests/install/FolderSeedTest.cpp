// The first start in a folder without settings, and where the program finds
// its shipped files, in the layouts of an installed package and of the build
// tree.
#include "install/FolderSeed.h"
#include "install/SharedData.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kTemplate = "[OPTIONS]\nFFAVG=1\n[PIPES]\nPipe1=1 in,0.0266\n";
const std::string kDatabase = std::string("DB\0\x01\xff", 5);

class FolderSeed : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(m_share);
        fs::create_directories(m_work);
        CTempDir::Write((m_share / "DRAVIK.INI").string(), kTemplate);
        CTempDir::Write((m_share / "DVFLUDB0.DAT").string(), kDatabase);
    }
    CFolderSeed::Result Seed() { return CFolderSeed::Seed(m_share.string(), m_work.string()); }
    std::string Read(const char* name) const { return CTempDir::Read((m_work / name).string()); }
    bool Has(const char* name) const { return fs::exists(fs::symlink_status(m_work / name)); }

    CTempDir m_dir;
    fs::path m_share = m_dir.Path() / "usr" / "share" / "dravik";
    fs::path m_work = m_dir.Path() / "work";
};

} // namespace

TEST_F(FolderSeed, EmptyFolderGetsTheTemplateAndTheDatabase) {
    const auto r = Seed();
    EXPECT_TRUE(r.bSettings);
    EXPECT_TRUE(r.bDatabase);
    EXPECT_EQ(Read("DRAVIK.INI"), kTemplate);
    EXPECT_EQ(Read("DVFLUDB0.DAT"), kDatabase);
    // The copies belong to the user, who writes them (settings at exit,
    // the database from the editor), even from a read-only template.
    fs::permissions(m_work / "DRAVIK.INI", fs::perms::owner_read, fs::perm_options::replace);
    fs::remove(m_work / "DRAVIK.INI");
    fs::remove(m_work / "DVFLUDB0.DAT");
    fs::permissions(m_share / "DRAVIK.INI", fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);
    ASSERT_TRUE(Seed().bSettings);
    EXPECT_TRUE((fs::status(m_work / "DRAVIK.INI").permissions() & fs::perms::owner_write) !=
                fs::perms::none);
}

TEST_F(FolderSeed, NothingThatExistsIsReplaced) {
    // Existing settings: not a first start, the folder stays as it is.
    CTempDir::Write((m_work / "DRAVIK.INI").string(), "[OPTIONS]\nFFAVG=0\n");
    auto r = Seed();
    EXPECT_FALSE(r.bSettings);
    EXPECT_FALSE(r.bDatabase);
    EXPECT_EQ(Read("DRAVIK.INI"), "[OPTIONS]\nFFAVG=0\n");
    EXPECT_FALSE(Has("DVFLUDB0.DAT"));

    // A database of the user's own is kept when the settings are seeded.
    fs::remove(m_work / "DRAVIK.INI");
    CTempDir::Write((m_work / "DVFLUDB0.DAT").string(), "mine");
    r = Seed();
    EXPECT_TRUE(r.bSettings);
    EXPECT_FALSE(r.bDatabase);
    EXPECT_EQ(Read("DVFLUDB0.DAT"), "mine");
}

TEST_F(FolderSeed, LinksAndFoldersOfTheSameNameAreLeftAlone) {
    // A dangling link: the copy must not create its target.
    const fs::path target = m_dir.Path() / "elsewhere.ini";
    fs::create_symlink(target, m_work / "DRAVIK.INI");
    EXPECT_FALSE(Seed().bSettings);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(Has("DVFLUDB0.DAT"));
    fs::remove(m_work / "DRAVIK.INI");

    fs::create_directory(m_work / "DRAVIK.INI");
    EXPECT_FALSE(Seed().bSettings);
    EXPECT_TRUE(fs::is_directory(m_work / "DRAVIK.INI"));
    fs::remove(m_work / "DRAVIK.INI");

    // A link where the database would go is not written through either.
    fs::create_symlink(target, m_work / "DVFLUDB0.DAT");
    const auto r = Seed();
    EXPECT_TRUE(r.bSettings);
    EXPECT_FALSE(r.bDatabase);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FolderSeed, WhatCannotBeCopiedLeavesNoFile) {
    // No template, a template that is a folder, no data folder at all.
    fs::remove(m_share / "DRAVIK.INI");
    EXPECT_FALSE(Seed().bSettings);
    fs::create_directory(m_share / "DRAVIK.INI");
    EXPECT_FALSE(Seed().bSettings);
    EXPECT_FALSE(CFolderSeed::Seed("", m_work.string()).bSettings);
    EXPECT_FALSE(Has("DRAVIK.INI"));
    EXPECT_FALSE(Has("DVFLUDB0.DAT"));
    fs::remove(m_share / "DRAVIK.INI");
    CTempDir::Write((m_share / "DRAVIK.INI").string(), kTemplate);

    // A "folder" that is a file cannot be written by anyone, root included.
    CTempDir::Write((m_dir.Path() / "plain").string(), "x");
    EXPECT_FALSE(CFolderSeed::Seed(m_share.string(), (m_dir.Path() / "plain").string()).bSettings);

    // A folder without write permission (root writes anyway).
    if (::geteuid() != 0) {
        fs::permissions(m_work, fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
        EXPECT_FALSE(Seed().bSettings);
        fs::permissions(m_work, fs::perms::owner_all, fs::perm_options::replace);
        EXPECT_FALSE(Has("DRAVIK.INI"));
    }
}

TEST(SharedData, TemplateFolderOfAnInstalledAndOfABuiltProgram) {
    CTempDir dir;
    const fs::path usr = dir.Path() / "usr";
    fs::create_directories(usr / "bin");
    fs::create_directories(usr / "share" / "dravik");
    const std::string exe = (usr / "bin" / "dravik").string();
    EXPECT_EQ(CSharedData::DataFolderFor(exe), "") << "a folder without the template";
    CTempDir::Write((usr / "share" / "dravik" / "DRAVIK.INI").string(), kTemplate);
    EXPECT_EQ(CSharedData::DataFolderFor(exe), (usr / "share" / "dravik").string());

    const fs::path build = dir.Path() / "build";
    fs::create_directories(build / "src" / "app");
    fs::create_directories(build / "data");
    const std::string built = (build / "src" / "app" / "dravik").string();
    EXPECT_EQ(CSharedData::DataFolderFor(built), "");
    CTempDir::Write((build / "data" / "DRAVIK.INI").string(), kTemplate);
    EXPECT_EQ(CSharedData::DataFolderFor(built), (build / "data").string());
    EXPECT_EQ(CSharedData::DataFolderFor(""), "");
}

TEST(SharedData, HelpFileBesideTheProgramElseInTheSharedFolder) {
    CTempDir dir;
    const fs::path usr = dir.Path() / "usr";
    fs::create_directories(usr / "bin");
    fs::create_directories(usr / "share" / "dravik");
    const std::string beside = (usr / "bin" / "dravik.HLP").string();
    const std::string shared = (usr / "share" / "dravik" / "dravik.HLP").string();
    EXPECT_EQ(CSharedData::HelpFileFor(beside), beside) << "none: the usual name stays";
    CTempDir::Write(shared, "DRAVIK-HELP 1\n");
    EXPECT_EQ(CSharedData::HelpFileFor(beside), shared);
    CTempDir::Write(beside, "DRAVIK-HELP 1\n");
    EXPECT_EQ(CSharedData::HelpFileFor(beside), beside) << "the file beside the program wins";
    EXPECT_EQ(CSharedData::HelpFileFor(""), "");
}
