// The help file and window, the version record, and the number texts.
#include "framework/widgets/HelpFile.h"
#include "framework/widgets/HelpWindow.h"
#include "framework/widgets/TextFormat.h"
#include "framework/widgets/VersionInfo.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Gives an empty string when DRAVIK_BINARY_DIR is not set, since building a std::string from a
// null pointer is undefined. The tests pass that on to Load, which refuses an empty path, so a
// missing variable shows up as a failed assertion rather than a crash.
std::string BuiltHelpFile() {
    const char* bin = std::getenv("DRAVIK_BINARY_DIR");
    return bin ? std::string(bin) + "/src/app/dravik.HLP" : std::string();
}
std::string BuiltProgram() {
    const char* bin = std::getenv("DRAVIK_BINARY_DIR");
    return bin ? std::string(bin) + "/src/app/dravik" : std::string();
}

// The line ends are mixed on purpose: topic 7 has CR LF on its heading and first paragraph, while
// the other lines have a bare LF. The parser test expects topic 7 back with LF alone.
const char kSmallHelp[] = "DRAVIK-HELP 1\n"
                          "@@topic 0 Contents\n"
                          "<p>See <a href=\"topic:7\">seven</a>.</p>\n"
                          "@@topic 7 Seven\r\n"
                          "<p>Line one</p>\r\n"
                          "<p>Line two</p>\n";

} // namespace

// One object is used throughout, so the order matters. The failed Parse of foreign text must also
// drop the two topics read before it, which the check for an empty topic list proves. A heading
// whose context is not a number makes the whole parse fail.
TEST(HelpFileTest, ParsesTopicsByContextNumber) {
    CHelpFile f;
    ASSERT_TRUE(f.Parse(kSmallHelp));
    ASSERT_EQ(f.Topics().size(), 2u);
    ASSERT_NE(f.Find(7), nullptr);
    EXPECT_EQ(f.Find(7)->title, "Seven");
    EXPECT_EQ(f.Find(7)->html, "<p>Line one</p>\n<p>Line two</p>\n");
    EXPECT_EQ(f.Find(0)->title, "Contents");
    EXPECT_EQ(f.Find(8), nullptr);
    EXPECT_FALSE(f.Parse("<html>not ours</html>"));
    EXPECT_TRUE(f.Topics().empty());
    EXPECT_FALSE(f.Parse("DRAVIK-HELP 1\n@@topic x Bad\n"));
    EXPECT_FALSE(f.Load(""));
}

// The extension is looked for in the last path component alone, so the dots in "/dir.with.dots"
// stay. A name that begins with its single dot has no extension and gets ".HLP" added, and an
// empty program path gives an empty help path rather than a bare ".HLP".
TEST(HelpFileTest, HelpFileIsTheProgramPathWithHlp) {
    const struct {
        const char* exe;
        const char* help;
    } rows[] = {{"/opt/dravik/bin/dravik", "/opt/dravik/bin/dravik.HLP"},
                {"/a/b/DRAVIK.EXE", "/a/b/DRAVIK.HLP"},
                {"/dir.with.dots/prog", "/dir.with.dots/prog.HLP"},
                {"/home/u/.hidden", "/home/u/.hidden.HLP"},
                {"", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(CHelpFile::HelpPathFor(r.exe), r.help) << r.exe;
}

TEST(HelpFileTest, BuiltHelpFileHasTheProgramsTopics) {
    CHelpFile f;
    ASSERT_TRUE(f.Load(BuiltHelpFile())) << BuiltHelpFile();
    for (unsigned long ctx : {0ul, 1ul, 131173ul, 98319ul})
        EXPECT_NE(f.Find(ctx), nullptr) << ctx;
    EXPECT_EQ(f.Find(98319)->title, "Author's Note");
    // The calculator page speaks of every field and option of the form.
    const std::string& page = f.Find(131173)->html;
    for (const char* word :
         {"Length",       "Diameter",      "Roughness", "K Factor",   "Volume Flow", "Mass Flow",
          "Velocity",     "Pressure Drop", "Density",   "Viscosity",  "Temperature", "Abs.Pressure",
          "Input",        "Fanning",       "Re = ",     "Test State", "Avg fanning", "Disable JST",
          "No JST Error", "16/Re",         "Calculate"})
        EXPECT_NE(page.find(word), std::string::npos) << word;
    // Every link leads to a topic of the file.
    for (const auto& [ctx, topic] : f.Topics()) {
        std::size_t pos = 0;
        while ((pos = topic.html.find("href=\"topic:", pos)) != std::string::npos) {
            // Steps over the 12 characters of href="topic: so that pos stands on the first digit.
            // stoul reads up to the closing quote, and the next search goes on from here. A link
            // without a number would make stoul throw and so fail the test.
            pos += 12;
            const unsigned long target = std::stoul(topic.html.substr(pos));
            EXPECT_NE(f.Find(target), nullptr) << "topic " << ctx << " links to " << target;
        }
    }
}

// Menu items and buttons are named as the user sees them, without the
// ampersand that marks their access key ("Fluids Editor", ">Next>").
TEST(HelpFileTest, TopicsNameLabelsWithoutAccessKeyMarks) {
    CHelpFile f;
    ASSERT_TRUE(f.Load(BuiltHelpFile())) << BuiltHelpFile();
    for (const auto& [ctx, topic] : f.Topics()) {
        QTextDocument page;
        page.setHtml(QString::fromStdString(topic.html));
        // The check needs the plain text: in the raw HTML an entity such as "&gt;" would itself
        // look like an ampersand before a letter. Here it has become ">", and "&amp;" has become a
        // single "&".
        const QString text = page.toPlainText();
        // An ampersand followed by a space, as in "A & B", is ordinary text and passes; "&File"
        // fails. The size test comes first so that an ampersand at the very end does not read past
        // the text.
        for (qsizetype i = text.indexOf('&'); i >= 0; i = text.indexOf('&', i + 1))
            EXPECT_FALSE(i + 1 < text.size() && text[i + 1].isLetterOrNumber())
                << "topic " << ctx << ": "
                << text.mid(std::max<qsizetype>(0, i - 20), 40).toStdString();
    }
    const std::string& editor = f.Find(131186)->html;
    // These are searched in the raw HTML, unlike the loop above, so the angle brackets of the
    // buttons are written as entities and the bold tags belong to the match.
    for (const char* label :
         {"<b>&gt;Next&gt;</b>", "<b>&lt;Back&lt;</b>", "<b>Done</b>", "<b>Fluids Editor</b>"})
        EXPECT_NE(editor.find(label), std::string::npos) << label;
}

TEST(HelpWindowTest, ShowsTopicsFollowsLinksAndGoesBack) {
    CTempDir dir;
    const std::string path = dir.File("small.HLP");
    CTempDir::Write(path, kSmallHelp);
    CHelpWindow w;
    ASSERT_TRUE(w.ShowTopic(path, 0));
    w.show();
    EXPECT_EQ(w.CurrentContext(), 0u);
    EXPECT_EQ(w.windowTitle().toStdString(), "Dravik - Incompressible Pipe Flow Help - Contents");
    auto* browser = w.findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // Emits the browser's own signal in place of a mouse click on the link, so the test does not
    // depend on where the text is laid out. This visit to topic 7 is also what gives the Back
    // button somewhere to return from.
    emit browser->anchorClicked(QUrl(QStringLiteral("topic:7")));
    EXPECT_EQ(w.CurrentContext(), 7u);
    EXPECT_NE(w.CurrentText().find("Line two"), std::string::npos);
    for (auto* b : w.findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("&Back"))
            QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(w.CurrentContext(), 0u);
    EXPECT_FALSE(w.ShowTopic(path, 12345)) << "no such topic";
    EXPECT_FALSE(w.ShowTopic(dir.File("missing.HLP"), 0));
    EXPECT_NE(w.CurrentText().find("could not be opened"), std::string::npos);
}

TEST(VersionInfoTest, ReadsNamedValuesOfARecord) {
    // The explicit length is needed because the record holds NUL bytes, at which a plain C string
    // would end. It counts 11 for the magic, 3 for "k1", 3 for "v1", 37 for the long key and 6 for
    // "9.8.7", each with its NUL: 60.
    const std::string rec("DVVERSION1\0k1\0v1\0\\StringFileInfo\\040904E4\\FileVersion\0"
                          "9.8.7\0\0",
                          60);
    EXPECT_EQ(CVersionInfo::QueryRecord(rec, "k1"), "v1");
    EXPECT_EQ(CVersionInfo::QueryRecord(rec, CVersionInfo::kFileVersionKey), "9.8.7");
    EXPECT_EQ(CVersionInfo::QueryRecord(rec, "k2"), "");
    EXPECT_EQ(CVersionInfo::QueryRecord(std::string("XXVERSION1\0k1\0v1\0", 18), "k1"), "")
        << "a record must start with its magic";
    // Length 16 is 11 + 3 + 2 and stops just before the NUL that would end "v1". The 18 in the
    // check above takes in the literal's closing NUL as well.
    EXPECT_EQ(CVersionInfo::QueryRecord(std::string("DVVERSION1\0k1\0v1", 16), "k1"), "")
        << "an unterminated value is not read";
}

TEST(VersionInfoTest, TheProgramCarriesItsVersionInItsOwnFile) {
    EXPECT_EQ(CVersionInfo::QueryValue(BuiltProgram(), CVersionInfo::kFileVersionKey), "1.02.01");
    EXPECT_EQ(CVersionInfo::QueryValue(BuiltProgram(), "\\StringFileInfo\\040904E4\\ProductName"),
              "Dravik");
    // A program without a record, a file that is no program, no file at all.
    EXPECT_EQ(CVersionInfo::QueryValue("/proc/self/exe", CVersionInfo::kFileVersionKey), "");
    CTempDir dir;
    // The text begins with the record's magic, so finding those letters is not enough for
    // QueryValue: the file must also be a program.
    CTempDir::Write(dir.File("text.exe"), "DVVERSION1 is only text here");
    EXPECT_EQ(CVersionInfo::QueryValue(dir.File("text.exe"), CVersionInfo::kFileVersionKey), "");
    EXPECT_EQ(CVersionInfo::QueryValue(dir.File("none"), CVersionInfo::kFileVersionKey), "");
}

TEST(TextFormatTest, PrintfFormsWithoutTheLocale) {
    // The rows cover the edges of the printf forms: a negative value that rounds to zero keeps its
    // sign, the general form drops trailing zeros and changes to an exponent at 1e-05 and at
    // 1.23457e+08 with six digits. "0.0042389" already fills its 9 places, so PadLeft adds
    // nothing.
    const struct {
        std::string got, want;
    } rows[] = {
        {FormatFixed(1.5, 3), "1.500"},
        {FormatFixed(-0.0004, 3), "-0.000"},
        {FormatFixed(101.3249969, 3), "101.325"},
        {FormatGeneral(0.0254, 5), "0.0254"},
        {FormatGeneral(0.0250004, 5), "0.025"},
        {FormatGeneral(123456789, 6), "1.23457e+08"},
        {FormatGeneral(1e-5, 6), "1e-05"},
        {FormatGeneral(36, 6), "36"},
        {FormatExponent(12345, 6), "1.234500e+04"},
        {FormatExponent(501275.3125, 6), "5.012753e+05"},
        {PadLeft(FormatFixed(0.00423887, 7), 9), "0.0042389"},
        {PadLeft("1", 3), "  1"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.got, r.want);
}

TEST(TextFormatTest, LeadingNumberReadsLikeAtof) {
    // Reading stops at the first character that does not fit: "1e" has no exponent digits and
    // gives 1, and "0x10" ends at the x and gives 0. Text without a number gives 0, too large a
    // number gives infinity and too small a one 0. The comparison is exact, so 0.7 must be the
    // nearest double.
    const struct {
        const char* text;
        double value;
    } rows[] = {{"12abc", 12},  {"  -3.5", -3.5},    {".5", 0.5},   {"+2e3x", 2000},
                {"1e", 1},      {"abc", 0},          {"", 0},       {"-", 0},
                {"7.e-1", 0.7}, {"1e999", HUGE_VAL}, {"1e-999", 0}, {"0x10", 0}};
    for (const auto& r : rows)
        EXPECT_EQ(LeadingNumber(r.text), r.value) << r.text;
}
