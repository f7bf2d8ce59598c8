/*
 * Checks how CProfile reads and writes INI settings, using real files in a temporary folder. A
 * typical test plants exact bytes, calls GetString, GetInt or WriteString, and compares the result
 * or the whole file, so damage to an unrelated line shows up too. Write tests also look at modes,
 * links and leftover folder entries, because a write goes through a temporary beside the file. Two
 * parameterized suites run one body over a table of permission modes and a table of before and
 * after contents. The source of temporary names outlives a test, so whoever sets it must reset it
 * to nullptr.
 */
#include "framework/Profile.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProfileTest : public ::testing::Test {
  protected:
    CTempDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this path is
    // built from dir. The file itself does not exist until a test writes it.
    std::string ini = dir.File("DRAVIK.INI");
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesDefault) {
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", "dflt"), "dflt");
    EXPECT_EQ(CProfile::GetInt(ini, "OPTIONS", "FFAVG", 1), 1);
    // VALUES exists, but only under [OTHER], so a lookup that ignored sections would return 1
    // instead of the default.
    CTempDir::Write(ini, "[OTHER]\nVALUES=1\n[OPTIONS]\nUNITS=2\n");
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", "dflt"), "dflt");
    EXPECT_EQ(CProfile::GetString(ini, "NOWHERE", "UNITS", "x"), "x");
}

TEST_F(ProfileTest, NamesAreCaseInsensitiveAndValuesTrimmed) {
    // One file covers several rules: a comment line, CRLF endings, blanks around the key and the
    // value, and a quoted value whose quotes are dropped on reading.
    CTempDir::Write(ini, "; comment\r\n[Options]\r\n  ffAvg = 0 \r\nvalues=\"quoted\"\r\n");
    EXPECT_EQ(CProfile::GetInt(ini, "OPTIONS", "FFAVG", 1), 0);
    EXPECT_EQ(CProfile::GetString(ini, "options", "VALUES", ""), "quoted");
}

TEST_F(ProfileTest, IntegersReadTheirLeadingNumber) {
    CTempDir::Write(ini, "[S]\na=42xyz\nb=-7\nc=abc\nd=\n");
    EXPECT_EQ(CProfile::GetInt(ini, "S", "a", 1), 42);
    EXPECT_EQ(CProfile::GetInt(ini, "S", "b", 1), -7);
    // The default stands in only for a key that is absent. A key that is present without a leading
    // number, such as c=abc or the empty d=, gives 0 and not the default 1.
    EXPECT_EQ(CProfile::GetInt(ini, "S", "c", 1), 0);
    EXPECT_EQ(CProfile::GetInt(ini, "S", "d", 1), 0);
}

TEST_F(ProfileTest, LongValuesAreCutTo259Bytes) {
    CTempDir::Write(ini, "[S]\nk=" + std::string(400, 'v') + "\n");
    // The 400 bytes come back as 259 without an error, so a caller cannot tell a cut value from
    // one that was exactly that long.
    EXPECT_EQ(CProfile::GetString(ini, "S", "k", "").size(), 259u);
}

TEST_F(ProfileTest, WriteCreatesFileSectionAndKey) {
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "VALUES", "1,2"));
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=1,2\n");
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "UNITS", "0,1"));
    ASSERT_TRUE(CProfile::WriteString(ini, "PIPES", "Pipe1", "a,0.1"));
    // UNITS joins the end of the existing section, while the new section goes to the end of the
    // file with one blank line before it.
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=1,2\nUNITS=0,1\n\n[PIPES]\nPipe1=a,0.1\n");
}

TEST_F(ProfileTest, WriteKeepsEveryOtherLine) {
    const std::string before = "; settings of Dravik\r\n"
                               "[PIPES]\r\n"
                               "Pipe1=1 in Sch 40,0.0266446\r\n"
                               "\r\n"
                               "[options]\r\n"
                               "FLUIDB=my.dat\r\n"
                               "Values=old\r\n"
                               "FFAVG=1\r\n"
                               "\r\n"
                               "[MATERIALS]\r\n"
                               "CS=4.6e-5\r\n";
    CTempDir::Write(ini, before);
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "VALUES", "new"));
    ASSERT_TRUE(CProfile::WriteString(ini, "Options", "UNITS", "0,0"));
    std::string expected = before;
    // "Values=old" is 10 characters long. The whole line is replaced, so the key takes the
    // spelling of the call, VALUES, while the section header keeps its own [options].
    expected.replace(expected.find("Values=old"), 10, "VALUES=new");
    // The match starts at the line ending after FFAVG=1. Adding 2 steps past that CRLF, so the new
    // key lands directly below FFAVG=1 and the blank line still separates the sections.
    expected.insert(expected.find("\r\n\r\n[MATERIALS]") + 2, "UNITS=0,0\r\n");
    EXPECT_EQ(CTempDir::Read(ini), expected);
}

TEST_F(ProfileTest, WriteReplacesTheFileInOneStepAndLeavesNoTemporary) {
    CTempDir::Write(ini, "[S]\nk=1\n");
    ::chmod(ini.c_str(), 0640);
    ASSERT_TRUE(CProfile::WriteString(ini, "S", "k", "2"));
    int files = 0;
    // Listing the folder catches a leftover temporary whatever its name, since any second entry
    // fails both the name check and the count.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
        EXPECT_EQ(e.path().filename(), "DRAVIK.INI");
    }
    EXPECT_EQ(files, 1);
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    // A replacement file is a new file, so it has 0640 only if the writer carries the old mode
    // over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, WriteThatCannotCreateItsFileFails) {
    const std::string nowhere = dir.File("missing/DRAVIK.INI");
    EXPECT_FALSE(CProfile::WriteString(nowhere, "S", "k", "2"));
    // A failed write must not create the missing parent folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    // A folder in place of the file cannot be replaced either.
    std::filesystem::create_directory(ini);
    EXPECT_FALSE(CProfile::WriteString(ini, "S", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_directory(ini));
}

TEST_F(ProfileTest, CommaDecimalLocaleChangesNothing) {
    // In this locale the decimal sign is a comma, which is also what separates the fields of a
    // value. Any number formatting by locale on the way would turn 0.01,1e-05 into something that
    // splits differently.
    CCommaLocale german(dir.Path());
    ASSERT_TRUE(german.Active()) << "could not build a de_DE locale (package locales)";
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "VALUES", "0.01,1e-05"));
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", ""), "0.01,1e-05");
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=0.01,1e-05\n");
}

// Exit code 0: the write failed, as it must.
int WriteMustFail(const std::string& file) {
    return CProfile::WriteString(file, "OPTIONS", "VALUES", "1,2") ? 1 : 0;
}

struct PermissionCase {
    const char* name;
    mode_t mode;
};

class ProfilePermissionTest : public ::testing::TestWithParam<PermissionCase> {};

// Root passes permission checks, so the write runs through RunUnprivileged, and the outcome comes
// back as an exit code. The checks after it run with the test's own rights again.
TEST_P(ProfilePermissionTest, FileTheUserMayNotReadOrWriteIsLeftByteForByte) {
    CTempDir dir;
    const std::string ini = dir.File("DRAVIK.INI");
    const std::string before = "[PIPES]\r\nPipe1=1 in,0.0266\r\n[OPTIONS]\r\nVALUES=old\r\n";
    CTempDir::Write(ini, before);
    ::chmod(ini.c_str(), GetParam().mode);
    const int code = RunUnprivileged(dir.Path(), [&] { return WriteMustFail(ini); });
    // A negative code means that the function was not run at all, which is a reason to skip and
    // not a failed write.
    if (code < 0)
        GTEST_SKIP() << "no unprivileged user to run as: permissions cannot be tested here";
    EXPECT_EQ(code, 0) << "the write reported success";
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    // The mask 07777 also covers the set-id and sticky bits. This check has to come before the
    // chmod to 0600 below, which overwrites the mode under test.
    EXPECT_EQ(st.st_mode & 07777, GetParam().mode);
    ::chmod(ini.c_str(), 0600);
    // Modes 0200 and 0000 deny reading even to the owner, which is why the mode was opened up
    // before this comparison.
    EXPECT_EQ(CTempDir::Read(ini), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary was left behind";
}

// Unreadable must fail because the other lines could not be kept without reading them. ReadOnly
// must fail although swapping in a new file needs rights on the folder only, not on the file. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Modes, ProfilePermissionTest,
                         ::testing::Values(PermissionCase{"Unreadable", 0200},
                                           PermissionCase{"ReadOnly", 0444},
                                           PermissionCase{"NoAccess", 0000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The temporary names the writer will try, chosen by the test.
int g_nSuffix = 0;
// Hands out plant0 to plant9 and then starts over, while g_nSuffix keeps counting calls. After
// four calls from 0 the last name was plant3 and the counter is 4.
std::string NextSuffix() {
    return "plant" + std::to_string(g_nSuffix++ % 10);
}

TEST_F(ProfileTest, LinksPlantedUnderTheTemporaryNamesAreNotFollowed) {
    const std::string victim = dir.File("victim.txt");
    CTempDir::Write(victim, "precious\n");
    CTempDir::Write(ini, "[OPTIONS]\nVALUES=old\n");
    // Links under the names the writer tries first, and under the name an
    // older writer used (the file name with ".tmp" and the process id).
    std::filesystem::create_symlink(victim, ini + ".plant0");
    // A dangling link looks free to a check that follows links, yet creating a file through it
    // would make absent.txt. The name has to count as taken.
    std::filesystem::create_symlink(dir.File("absent.txt"), ini + ".plant1");
    std::filesystem::create_symlink(dir.Path(), ini + ".plant2");
    std::filesystem::create_symlink(victim, ini + ".tmp" + std::to_string(::getpid()));
    // The counter is shared with other tests, so it is set back to make plant0 the first name
    // whatever ran before.
    g_nSuffix = 0;
    CProfile::SetTemporarySuffixSource(NextSuffix);
    const bool ok = CProfile::WriteString(ini, "OPTIONS", "VALUES", "new");
    // Reset before the assertion, because a failed ASSERT leaves the test at once and later tests
    // would inherit the planted names.
    CProfile::SetTemporarySuffixSource(nullptr);
    ASSERT_TRUE(ok);
    // plant0, plant1 and plant2 are taken by links and plant3 is free, which makes four calls.
    EXPECT_EQ(g_nSuffix, 4) << "the fourth name was the first free one";
    EXPECT_EQ(CTempDir::Read(victim), "precious\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent.txt")));
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=new\n");
    EXPECT_FALSE(std::filesystem::exists(ini + ".plant3"));
    EXPECT_TRUE(std::filesystem::is_symlink(ini + ".plant0"));
}

TEST_F(ProfileTest, WriteWithEveryTemporaryNameTakenFailsAndLeavesTheFile) {
    CTempDir::Write(ini, "[OPTIONS]\nVALUES=old\n");
    // Ten files cover the whole cycle of NextSuffix, so it does not matter where the counter
    // stands, and the writer must give up at some point instead of trying forever.
    for (int i = 0; i < 10; ++i)
        CTempDir::Write(ini + ".plant" + std::to_string(i), "");
    CProfile::SetTemporarySuffixSource(NextSuffix);
    const bool ok = CProfile::WriteString(ini, "OPTIONS", "VALUES", "new");
    CProfile::SetTemporarySuffixSource(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=old\n");
}

TEST_F(ProfileTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.File("real/settings.ini");
    CTempDir::Write(target, "[OPTIONS]\nVALUES=old\n");
    ::chmod(target.c_str(), 0640);
    // The link text is relative, so it has to be resolved from the folder of the link and not from
    // the working directory.
    std::filesystem::create_symlink("real/settings.ini", ini);
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "VALUES", "new"));
    // Renaming a temporary onto the link's own name would have turned it into a regular file and
    // left the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(CTempDir::Read(target), "[OPTIONS]\nVALUES=new\n");
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", ""), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The temporary was made beside the target, and is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("real")),
                            std::filesystem::directory_iterator()),
              1);
    // A link that leads nowhere is not a place to create a file.
    const std::string dangling = dir.File("dangling.ini");
    std::filesystem::create_symlink(dir.File("nowhere/x.ini"), dangling);
    EXPECT_FALSE(CProfile::WriteString(dangling, "OPTIONS", "VALUES", "new"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

// Each case: the file before, the write, the file after.
struct LineCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* after;
};

class ProfileLineTest : public ::testing::TestWithParam<LineCase> {};

// Compares whole files byte for byte, then reads the key back, so that reader and writer must
// agree on which block and line they mean.
TEST_P(ProfileLineTest, UntouchedBytesStayAndTheRightLineChanges) {
    CTempDir dir;
    const std::string ini = dir.File("DRAVIK.INI");
    CTempDir::Write(ini, GetParam().before);
    ASSERT_TRUE(CProfile::WriteString(ini, GetParam().section, GetParam().key, "new"));
    EXPECT_EQ(CTempDir::Read(ini), GetParam().after);
    EXPECT_EQ(CProfile::GetString(ini, GetParam().section, GetParam().key, "dflt"), "new");
}

// An added line copies the ending of the line before it: after FFAVG=1 with CRLF comes UNITS=new
// with CRLF, even where other lines end in LF. A last line without an ending first gets one, taken
// from the line above. With a repeated section only the first block counts, so VALUES is added
// there although the second block already has it.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileLineTest,
    ::testing::Values(
        LineCase{"MixedLineEndingsKeepTheirOwn",
                 "[PIPES]\nPipe1=a,1\r\n[OPTIONS]\r\nVALUES=old\r\nFFAVG=1\n", "OPTIONS", "VALUES",
                 "[PIPES]\nPipe1=a,1\r\n[OPTIONS]\r\nVALUES=new\r\nFFAVG=1\n"},
        LineCase{"AddedKeyTakesTheEndingOfTheLineBefore", "[OPTIONS]\nFFAVG=1\r\n\n[PIPES]\n",
                 "OPTIONS", "UNITS", "[OPTIONS]\nFFAVG=1\r\nUNITS=new\r\n\n[PIPES]\n"},
        LineCase{"LastLineWithoutEnding", "[OPTIONS]\r\nFFAVG=1", "OPTIONS", "UNITS",
                 "[OPTIONS]\r\nFFAVG=1\r\nUNITS=new\r\n"},
        LineCase{"ByteOrderMarkDoesNotHideTheFirstSection",
                 "\xEF\xBB\xBF[OPTIONS]\r\nVALUES=old\r\n", "OPTIONS", "VALUES",
                 "\xEF\xBB\xBF[OPTIONS]\r\nVALUES=new\r\n"},
        LineCase{"RepeatedSectionReadsAndWritesTheFirstBlock",
                 "[OPTIONS]\nFFAVG=1\n[PIPES]\nPipe1=a,1\n[OPTIONS]\nVALUES=second\n", "OPTIONS",
                 "VALUES",
                 "[OPTIONS]\nFFAVG=1\nVALUES=new\n[PIPES]\nPipe1=a,1\n[OPTIONS]\nVALUES=second\n"},
        LineCase{"RepeatedSectionWithTheKeyInBoth",
                 "[OPTIONS]\nVALUES=first\n[OPTIONS]\nVALUES=second\n", "OPTIONS", "VALUES",
                 "[OPTIONS]\nVALUES=new\n[OPTIONS]\nVALUES=second\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ReadsTheFirstBlockAndSeesPastAByteOrderMark) {
    CTempDir::Write(ini,
                    "\xEF\xBB\xBF[OPTIONS]\nVALUES=first\n[OPTIONS]\nVALUES=second\nUNITS=2\n");
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", ""), "first");
    // UNITS stands only in the second [OPTIONS] block, which is not searched, so the default comes
    // back.
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "UNITS", "dflt"), "dflt");
}

} // namespace
