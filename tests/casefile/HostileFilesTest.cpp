// Damaged and hostile case files: each gives one message box that names the
// file and says what is wrong, and the calculator stays exactly as it was.
#include "CaseFixture.h"

#include "calc/PipeDoc.h"
#include "support/ScriptedFileNames.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the File Open command of the running program with one bad file after another and checks
// that each is refused without touching the open case. A table pairs a function that creates the
// bad path with a fragment the message must contain. The test first calculates and saves a good
// case, then records document values, window title and field texts as a baseline. Each pass
// scripts the file name and the box answer before pressing Ctrl+O, then compares everything with
// that baseline, so a change left by one file also shows up in later passes.
class HostileFiles : public CCaseFixture {
  protected:
    CScriptedFileNames m_files;
};

struct Hostile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason; // a part of the message
};

// Reserves the full size first, so a large n does not reallocate repeatedly: "length," a million
// times is 7,000,000 bytes. With n zero the result is empty.
std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST_F(HostileFiles, GiveAClearMessageAndChangeNothing) {
    namespace fs = std::filesystem;
    const Hostile files[] = {
        {"empty", [](const std::string& p) { CTempDir::Write(p, ""); }, "empty"},
        {"binary",
         [](const std::string& p) {
             std::string bytes;
             // 37 is odd, so the low byte runs through all 256 values before repeating: 0, 37, 74
             // and so on. The 4096 bytes hold each value 16 times, zero bytes and line breaks
             // included.
             for (int i = 0; i < 4096; ++i)
                 bytes += static_cast<char>((i * 37) & 0xFF);
             CTempDir::Write(p, bytes);
         },
         ""},
        {"header only",
         [](const std::string& p) { CTempDir::Write(p, "length [m],diameter [m],velocity\n"); },
         "no rows"},
        {"a million columns",
         [](const std::string& p) { CTempDir::Write(p, Repeat("length,", 1000000) + "k\n"); }, ""},
        {"unknown unit",
         [](const std::string& p) {
             CTempDir::Write(p, "length [lightyear],diameter,velocity\n1,0.05,1\n");
         },
         "lightyear"},
        {"a row of 10 MB",
         [](const std::string& p) {
             // 10 << 20 is 10,485,760 digits, all in the length cell under a valid header.
             CTempDir::Write(p, "length,diameter,velocity\n" + std::string(10 << 20, '1') +
                                    ",0.05,1\n");
         },
         ""},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "folder"},
        {"missing", [](const std::string&) {}, ""},
        // Opening a pipe would wait for a writer for ever.
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a file"},
        {"a loop of symbolic links",
         [](const std::string& p) {
             // A link may be created before its target exists; the second link then closes the
             // circle.
             fs::create_symlink(p + ".b", p);
             fs::create_symlink(p, p + ".b");
         },
         ""},
        {"unreadable",
         [](const std::string& p) {
             // The content is a plain case, which leaves the permissions as the obstacle.
             CTempDir::Write(p, "length,diameter,velocity\n1,0.05,1\n");
             fs::permissions(p, fs::perms::none);
         },
         ""},
    };
    CopyShippedData();
    Start();
    // A case of the user's own in the calculator.
    CFlowView* calc = ShowCalculator();
    ASSERT_NE(calc, nullptr);
    Type(calc, CFlowView::IDC_LENGTH, "7");
    Calculate();
    m_boxes.Clear();
    // Saved, so that opening another file asks nothing.
    m_files.Expect(CFileNameService::SaveCase, m_dir.File("mine.csv"));
    ChooseMenuItem("&File", ID_FILE_SAVE);
    // Taken after the save, since saving may change the title read below. The order must match the
    // array read after each open.
    const double before[] = {Doc()->m_dLength,       Doc()->m_dDiameter, Doc()->m_dVolumeFlow,
                             Doc()->m_dPressureDrop, Doc()->m_dReynolds, Doc()->m_dDensity,
                             Doc()->m_dTemperature,  Doc()->m_dFlowArea};
    const std::string title = Frame()->windowTitle().toStdString();
    const std::string length = ui::Text(*calc, CFlowView::IDC_LENGTH);
    const std::string caption = ui::Text(*calc, CFlowView::IDC_CALCULATE);

    int n = 0;
    for (const Hostile& h : files) {
        if (std::string(h.name) == "unreadable" && ::geteuid() == 0)
            continue; // the superuser reads any file
        const std::string path = m_dir.File("hostile" + std::to_string(++n) + ".csv");
        h.make(path);
        // Dropping earlier boxes makes the count below belong to this file alone.
        m_boxes.Clear();
        m_boxes.Expect(IDOK);
        m_files.Expect(CFileNameService::OpenCase, path);
        Key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u) << h.name;
        const std::string& text = m_boxes.Boxes()[0].text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("The case file \"" + path + "\" cannot be opened:\n", 0), 0u)
            << h.name << ": " << text;
        // The limit catches a message that quotes a huge cell or header whole.
        EXPECT_LT(text.size(), 600u) << h.name;
        EXPECT_NE(text.find(h.reason), std::string::npos) << h.name << ": " << text;
        const double after[] = {Doc()->m_dLength,       Doc()->m_dDiameter, Doc()->m_dVolumeFlow,
                                Doc()->m_dPressureDrop, Doc()->m_dReynolds, Doc()->m_dDensity,
                                Doc()->m_dTemperature,  Doc()->m_dFlowArea};
        for (std::size_t i = 0; i < std::size(before); ++i)
            EXPECT_EQ(after[i], before[i]) << h.name << ", value " << i;
        EXPECT_EQ(Frame()->windowTitle().toStdString(), title) << h.name;
        EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_LENGTH), length) << h.name;
        EXPECT_EQ(ui::Text(*calc, CFlowView::IDC_CALCULATE), caption) << h.name;
        // The recent list still starts with the case that stays.
        EXPECT_EQ(Frame()->FindMenuItem(ID_FILE_RECENT_FIRST)->text().toStdString(), "&1 mine.csv")
            << h.name;
        // The error code overload does not throw where there is nothing to change, as for the
        // missing file.
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
    }
}

} // namespace
