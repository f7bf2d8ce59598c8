/*
 * Checks that CSafeFile replaces a file completely or leaves it as it was. Bytes go to a temporary
 * beside the target and take the final name at Commit; WriteFile and WriteNewFile do the whole job
 * in one call. An empty string means success and any other is the reason for failure, so tests
 * compare texts. Failures come from a simulated write fault, a small filled filesystem, device
 * files and missing permissions, and afterwards the old contents, the mode and the number of
 * folder entries are compared.
 */
#include "framework/SafeFile.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Follows links, so a link reports the mode of its target. A failed stat gives 0, which looks the
// same as a file with mode 0000.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Counts direct entries only, without descending into folders. A link counts as one entry even if
// it dangles.
std::size_t Entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SafeFileTest : public ::testing::Test {
  protected:
    // The fault is static and would reach into the next test. TearDown also runs after a failed
    // ASSERT, so it is cleared on that path too.
    void TearDown() override { CSafeFile::SetWriteFault(0, 0); }
    CTempDir dir;
    std::string file = dir.File("results.csv");
};

TEST_F(SafeFileTest, NewFileTakesTheUsualModeAndExistingOnesKeepTheirs) {
    // Fixes the umask so that the result does not depend on the caller's: 0666 without 022 gives
    // 0644.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(CSafeFile::WriteFile(file, "new\n"), "");
    EXPECT_EQ(ModeOf(file), 0644u);
    // The umask of 022 is still in force, so 0664 is the telling case: a mode merely passed at
    // creation would come out as 0644.
    for (mode_t mode : {0600u, 0640u, 0664u}) {
        ::chmod(file.c_str(), mode);
        EXPECT_EQ(CSafeFile::WriteFile(file, "again\n"), "");
        EXPECT_EQ(ModeOf(file), mode);
        EXPECT_EQ(CTempDir::Read(file), "again\n");
    }
    ::umask(mask);
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST_F(SafeFileTest, StreamedBytesTakeTheFinalNameOnlyAtTheCommit) {
    CTempDir::Write(file, "old\n");
    std::string expected;
    {
        // The block makes the destructor run before the contents and the entry count are checked.
        CSafeFile out;
        ASSERT_EQ(out.Open(file), "");
        const std::string temp = out.TemporaryPath();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. It also shows that the temporary lies in the same folder as the target.
        EXPECT_EQ(temp.rfind(dir.File("results.csv."), 0), 0u) << temp;
        EXPECT_EQ(temp.substr(temp.size() - 8), ".partial") << "plainly partial";
        // More than the stream's buffer, so that part of it reaches the disk.
        for (int i = 0; i < 20000; ++i) {
            out.Stream() << "row " << i << '\n';
            expected += "row " + std::to_string(i) + "\n";
        }
        out.Stream().flush();
        EXPECT_TRUE(fs::exists(temp));
        EXPECT_EQ(CTempDir::Read(file), "old\n") << "replaced before the commit";
        ASSERT_EQ(out.Commit(), "");
        EXPECT_FALSE(fs::exists(temp));
    }
    EXPECT_EQ(CTempDir::Read(file), expected);
    {
        // Leaves the block without Commit, so the destructor has to discard the temporary.
        CSafeFile dropped;
        ASSERT_EQ(dropped.Open(file), "");
        dropped.Stream() << "half";
    }
    EXPECT_EQ(CTempDir::Read(file), expected) << "a file not committed changed the old one";
    EXPECT_EQ(Entries(dir.Path()), 1u) << "a temporary was left behind";
}

// A file that must not exist yet: written whole, and nothing already
// under its name (a file, a link, a dangling link) is replaced or followed.
TEST_F(SafeFileTest, ANewFileNeverReplacesWhatCarriesItsName) {
    ASSERT_EQ(CSafeFile::WriteNewFile(file, "first\n"), "");
    EXPECT_EQ(CTempDir::Read(file), "first\n");
    EXPECT_NE(CSafeFile::WriteNewFile(file, "second\n"), "");
    EXPECT_EQ(CTempDir::Read(file), "first\n");

    const std::string other = dir.File("other.csv"), link = dir.File("link.csv");
    CTempDir::Write(other, "kept\n");
    fs::create_symlink(other, link);
    EXPECT_NE(CSafeFile::WriteNewFile(link, "through\n"), "");
    EXPECT_EQ(CTempDir::Read(other), "kept\n");
    const std::string dangling = dir.File("dangling.csv");
    fs::create_symlink(dir.File("nowhere.csv"), dangling);
    // The name counts as taken although the link has no target; following it would create
    // nowhere.csv.
    EXPECT_NE(CSafeFile::WriteNewFile(dangling, "x\n"), "");
    EXPECT_FALSE(fs::exists(dir.File("nowhere.csv")));

    // A full disk leaves no file at all under the new name.
    const std::string fresh = dir.File("fresh.csv");
    // The text is 22 bytes long, so an allowance of 2 makes the write fail partway.
    CSafeFile::SetWriteFault(ENOSPC, 2);
    EXPECT_NE(CSafeFile::WriteNewFile(fresh, "too long for the disk\n"), "");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(Entries(dir.Path()), 4u) << "a temporary stayed"; // results, other and the two links
}

TEST_F(SafeFileTest, AFullDiskLeavesTheOldFileAndSaysSo) {
    CTempDir::Write(file, "old contents\n");
    ::chmod(file.c_str(), 0640);
    // Both writes below are 100000 bytes long, so the allowances make them fail at the first byte,
    // near the start, and after a large part has gone through.
    for (std::size_t allowed : {std::size_t{0}, std::size_t{5}, std::size_t{70000}}) {
        CSafeFile::SetWriteFault(ENOSPC, allowed);
        EXPECT_EQ(CSafeFile::WriteFile(file, std::string(100000, 'x')), std::strerror(ENOSPC));
        // Set again so that the streamed write starts with its own full allowance.
        CSafeFile::SetWriteFault(ENOSPC, allowed);
        CSafeFile out;
        ASSERT_EQ(out.Open(file), "");
        for (int i = 0; i < 10000; ++i)
            out.Stream() << "0123456789";
        out.Stream().flush();
        // The loop does not check the stream, so Commit has to report an error that happened
        // during earlier writes.
        EXPECT_EQ(out.Commit(), std::strerror(ENOSPC)) << allowed;
        EXPECT_EQ(CTempDir::Read(file), "old contents\n") << allowed;
        EXPECT_EQ(ModeOf(file), 0640u);
        // out is still alive here, so the failed Commit itself must have removed the temporary,
        // not the destructor.
        EXPECT_EQ(Entries(dir.Path()), 1u) << "a temporary was left behind";
    }
    CSafeFile::SetWriteFault(0, 0);
    EXPECT_EQ(CSafeFile::WriteFile(file, "written\n"), "");
    EXPECT_EQ(CTempDir::Read(file), "written\n");
}

TEST_F(SafeFileTest, ASmallFilesystemThatFillsUpLeavesTheOldFile) {
    CSmallTmpfs disk(dir.Path() / "disk", 64 * 1024);
    if (!disk.Active())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the fault seam stands in";
    const std::string target = (disk.Path() / "out.csv").string();
    // The old file has to be written before Fill, while there is still room for it.
    CTempDir::Write(target, "old contents\n");
    ASSERT_TRUE(disk.Fill());
    EXPECT_EQ(CSafeFile::WriteFile(target, std::string(3000, 'x')), std::strerror(ENOSPC));
    EXPECT_EQ(CTempDir::Read(target), "old contents\n");
    // The two entries are out.csv and the filler that takes up the space.
    EXPECT_EQ(Entries(disk.Path()), 2u) << "a temporary was left behind";
    fs::remove(disk.Path() / "filler");
    EXPECT_EQ(CSafeFile::WriteFile(target, std::string(3000, 'x')), "");
    EXPECT_EQ(CTempDir::Read(target), std::string(3000, 'x'));
}

TEST_F(SafeFileTest, WhatIsNoRegularFileIsRefusedOrWrittenDirectly) {
    fs::create_directory(dir.File("folder"));
    EXPECT_EQ(CSafeFile::WriteFile(dir.File("folder"), "x"), "it is a folder");
    EXPECT_EQ(CSafeFile::WriteFile(dir.File("missing/x.csv"), "x"), std::strerror(ENOENT));
    fs::create_symlink(dir.File("nowhere/x.csv"), dir.File("dangling.csv"));
    EXPECT_EQ(CSafeFile::WriteFile(dir.File("dangling.csv"), "x"),
              "the symbolic link leads nowhere");
    EXPECT_FALSE(fs::exists(dir.File("nowhere")));
    // A device holds nothing to keep: it is written as it is.
    EXPECT_EQ(CSafeFile::WriteFile("/dev/null", "x"), "");
    // Writes to /dev/full fail with ENOSPC, which shows that errors are reported on the direct
    // path as well.
    EXPECT_EQ(CSafeFile::WriteFile("/dev/full", "x"), std::strerror(ENOSPC));
    // Only the folder and the dangling link made above remain.
    EXPECT_EQ(Entries(dir.Path()), 2u);
}

TEST_F(SafeFileTest, ALinkIsWrittenThroughToItsTarget) {
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/out.csv");
    CTempDir::Write(target, "old\n");
    ::chmod(target.c_str(), 0600);
    fs::create_symlink("real/out.csv", file);
    ASSERT_EQ(CSafeFile::WriteFile(file, "new\n"), "");
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(CTempDir::Read(target), "new\n");
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(Entries(dir.File("real")), 1u);
}

TEST_F(SafeFileTest, AFileTheUserMayNotWriteIsLeftAsItIs) {
    CTempDir::Write(file, "old\n");
    ::chmod(file.c_str(), 0444);
    std::string reason;
    // The text is compared inside the function because only its return value comes back: 0 for the
    // expected refusal, 1 for success or another reason.
    const int code = RunUnprivileged(dir.Path(), [&] {
        return CSafeFile::WriteFile(file, "new\n") == std::strerror(EACCES) ? 0 : 1;
    });
    if (code < 0)
        GTEST_SKIP() << "no unprivileged user to run as: permissions cannot be tested here";
    EXPECT_EQ(code, 0) << "the write did not fail as refused";
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(CTempDir::Read(file), "old\n");
    EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST_F(SafeFileTest, MessageNamesTheFileAndTheReason) {
    EXPECT_EQ(CSafeFile::Message("out.csv", "No space left on device"),
              "out.csv: could not write (No space left on device)");
}

} // namespace
