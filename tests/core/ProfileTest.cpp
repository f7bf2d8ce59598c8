#include "framework/Profile.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ProfileTest : public ::testing::Test {
  protected:
    CTempDir dir;
    std::string ini = dir.File("DRAVIK.INI");
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesDefault) {
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", "dflt"), "dflt");
    EXPECT_EQ(CProfile::GetInt(ini, "OPTIONS", "FFAVG", 1), 1);
    CTempDir::Write(ini, "[OTHER]\nVALUES=1\n[OPTIONS]\nUNITS=2\n");
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", "dflt"), "dflt");
    EXPECT_EQ(CProfile::GetString(ini, "NOWHERE", "UNITS", "x"), "x");
}

TEST_F(ProfileTest, NamesAreCaseInsensitiveAndValuesTrimmed) {
    CTempDir::Write(ini, "; comment\r\n[Options]\r\n  ffAvg = 0 \r\nvalues=\"quoted\"\r\n");
    EXPECT_EQ(CProfile::GetInt(ini, "OPTIONS", "FFAVG", 1), 0);
    EXPECT_EQ(CProfile::GetString(ini, "options", "VALUES", ""), "quoted");
}

TEST_F(ProfileTest, IntegersReadTheirLeadingNumber) {
    CTempDir::Write(ini, "[S]\na=42xyz\nb=-7\nc=abc\nd=\n");
    EXPECT_EQ(CProfile::GetInt(ini, "S", "a", 1), 42);
    EXPECT_EQ(CProfile::GetInt(ini, "S", "b", 1), -7);
    EXPECT_EQ(CProfile::GetInt(ini, "S", "c", 1), 0);
    EXPECT_EQ(CProfile::GetInt(ini, "S", "d", 1), 0);
}

TEST_F(ProfileTest, LongValuesAreCutTo259Bytes) {
    CTempDir::Write(ini, "[S]\nk=" + std::string(400, 'v') + "\n");
    EXPECT_EQ(CProfile::GetString(ini, "S", "k", "").size(), 259u);
}

TEST_F(ProfileTest, WriteCreatesFileSectionAndKey) {
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "VALUES", "1,2"));
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=1,2\n");
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "UNITS", "0,1"));
    ASSERT_TRUE(CProfile::WriteString(ini, "PIPES", "Pipe1", "a,0.1"));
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
    expected.replace(expected.find("Values=old"), 10, "VALUES=new");
    expected.insert(expected.find("\r\n\r\n[MATERIALS]") + 2, "UNITS=0,0\r\n");
    EXPECT_EQ(CTempDir::Read(ini), expected);
}

TEST_F(ProfileTest, WriteReplacesTheFileInOneStepAndLeavesNoTemporary) {
    CTempDir::Write(ini, "[S]\nk=1\n");
    ::chmod(ini.c_str(), 0640);
    ASSERT_TRUE(CProfile::WriteString(ini, "S", "k", "2"));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
        EXPECT_EQ(e.path().filename(), "DRAVIK.INI");
    }
    EXPECT_EQ(files, 1);
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, WriteThatCannotCreateItsFileFails) {
    const std::string nowhere = dir.File("missing/DRAVIK.INI");
    EXPECT_FALSE(CProfile::WriteString(nowhere, "S", "k", "2"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    // A folder in place of the file cannot be replaced either.
    std::filesystem::create_directory(ini);
    EXPECT_FALSE(CProfile::WriteString(ini, "S", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_directory(ini));
}

TEST_F(ProfileTest, CommaDecimalLocaleChangesNothing) {
    CCommaLocale german(dir.Path());
    ASSERT_TRUE(german.Active()) << "could not build a de_DE locale (package locales)";
    ASSERT_TRUE(CProfile::WriteString(ini, "OPTIONS", "VALUES", "0.01,1e-05"));
    EXPECT_EQ(CProfile::GetString(ini, "OPTIONS", "VALUES", ""), "0.01,1e-05");
    EXPECT_EQ(CTempDir::Read(ini), "[OPTIONS]\nVALUES=0.01,1e-05\n");
}

} // namespace
