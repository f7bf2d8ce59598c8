// Where dravik-cli's results go: a file that takes its final name only when
// complete, the input file itself, a standard output that cannot be
// written, a killed run; and inputs that are damaged or no file at all.
#include "CliRunner.h"
#include "batch/CaseTable.h"
#include "batch/QuantityText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A final newline adds no empty string at the end, so a table whose lines are all terminated gives
// one entry for the header and one for each row.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The cells of one results line under the header's names.
std::map<std::string, std::string> Row(const std::string& header, const std::string& line) {
    std::vector<std::string> names, cells;
    EXPECT_EQ(CCaseTable::SplitRecord(header, names, 1000), "");
    EXPECT_EQ(CCaseTable::SplitRecord(line, cells, 1000), "");
    std::map<std::string, std::string> row;
    // The shorter list ends the loop, so a line with too few cells leaves its last columns out of
    // the map. A later at() on such a column throws, and gtest reports that as a failure of the
    // test.
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
        row[names[i]] = cells[i];
    return row;
}

// Files of the folder other than the runner's own (.stdin, .stdout, .stderr).
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name[0] != '.')
            names.push_back(name);
    }
    // The order of a directory iteration is unspecified, so the names are sorted to make them
    // comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class CliOutput : public ::testing::Test {
  protected:
    CTempDir dir;
    // Declared after dir because members are initialised in order of declaration and this one
    // reads the folder's path.
    CCliRunner cli{dir.Path().string()};
    // Laminar rows: the pressure drop is Hagen-Poiseuille's.
    static constexpr double kLength = 10, kDiameter = 0.05, kViscosity = 0.1;
    // Row i carries 1e-4 * i m3/s at a Reynolds number of about 25.4 * i: row 3 is at 76, but from
    // row 79 on the rows pass 2000 and are no longer a case for HagenPoiseuille. The length,
    // diameter and viscosity stand here as text and must be changed together with the constants
    // above.
    static std::string LaminarList(int rows) {
        std::string text = "line,length,diameter,roughness,density,viscosity,volume_flow\n";
        for (int i = 1; i <= rows; ++i)
            text += "L" + std::to_string(i) + ",10,0.05,1e-6,998,0.1," +
                    CQuantityText::FormatNumber(1e-4 * i) + "\n";
        return text;
    }
    // For q = 1e-4 this is 128 * 0.1 * 10 * 1e-4 / (pi * 0.05^4), about 651.9 Pa, and it grows in
    // proportion to q.
    static double HagenPoiseuille(double q) {
        // dp = 128 mu L Q / (pi d^4)
        return 128 * kViscosity * kLength * q / (M_PI * std::pow(kDiameter, 4));
    }
};

TEST_F(CliOutput, ABatchMayWriteItsResultsOverItsOwnInput) {
    const std::string list = dir.File("same.csv");
    CTempDir::Write(list, LaminarList(3));
    ::chmod(list.c_str(), 0600);
    // The relative names work because Run changes into the folder first. With one file as input
    // and output, the rows must not be lost before they are read.
    const auto r = cli.Run({"batch", "same.csv", "-o", "same.csv"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const std::vector<std::string> lines = Lines(CTempDir::Read(list));
    ASSERT_EQ(lines.size(), 4u) << "header and three results";
    for (int i = 1; i <= 3; ++i) {
        const auto row = Row(lines[0], lines[static_cast<std::size_t>(i)]);
        EXPECT_EQ(row.at("line"), "L" + std::to_string(i));
        EXPECT_EQ(row.at("status"), "0");
        double dp = 0;
        ASSERT_TRUE(CQuantityText::ParseNumber(row.at("out_pressure_drop [Pa]"), dp));
        // The tolerance is relative to the result, about 6.5e-7 Pa for the first row, so the three
        // rows are held to the same number of digits.
        EXPECT_NEAR(dp, HagenPoiseuille(1e-4 * i), 1e-9 * dp);
    }
    struct stat st {};
    ASSERT_EQ(::stat(list.c_str(), &st), 0);
    // The mask drops the file type bits. A newly created file would take its mode from the umask,
    // so 0600 shows that the results took over the mode of the file they replaced.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Files(dir.Path()), std::vector<std::string>{"same.csv"}) << "a partial file stays";
}

TEST_F(CliOutput, AFailedRunLeavesTheOldResults) {
    const std::string good = dir.File("good-results.csv");
    CTempDir::Write(good, "the results of yesterday\n");
    CTempDir::Write(dir.File("empty.csv"), "");
    CTempDir::Write(dir.File("header-only.csv"), "length,diameter\n");
    // A header the reader refuses (a column named twice) fails the run
    // before any row.
    CTempDir::Write(dir.File("bad-header.csv"), "length,diameter,length\n");
    // Three failures at different points: an input with no header, a header that is refused and a
    // file that cannot be opened. Each must end with code 2 before the named results file is
    // touched.
    for (const char* input : {"empty.csv", "bad-header.csv", "no-such.csv"}) {
        const auto r = cli.Run({"batch", input, "-o", "good-results.csv"});
        EXPECT_EQ(r.nExit, 2) << input;
        EXPECT_EQ(CTempDir::Read(good), "the results of yesterday\n") << input;
    }
    // A header alone is an empty line list, not a failure: its results are a
    // header too, written whole over the old file.
    const std::string empty = dir.File("empty-results.csv");
    CTempDir::Write(empty, "the results of yesterday\n");
    const auto h = cli.Run({"batch", "header-only.csv", "-o", "empty-results.csv"});
    EXPECT_EQ(h.nExit, 0) << h.strErr;
    const std::string header = CTempDir::Read(empty);
    // rfind with position 0 can match at the start alone, so this is a test for a prefix. The
    // input columns come first in the results header.
    EXPECT_EQ(header.rfind("length,diameter,", 0), 0u) << header;
    EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 1) << header;
    // The sweep keeps the same promise as the batch: a run that ends with code 2 leaves the old
    // results as they were.
    const auto r = cli.Run({"sweep", "--vary", "volume_flow=1..2", "--steps", "0", "--length", "10",
                            "-o", "good-results.csv"});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_EQ(CTempDir::Read(good), "the results of yesterday\n");
    // The full listing also shows that no partial file is left by the failed runs. The names stand
    // in byte order, as Files sorts them: '-' comes before '.', so empty-results.csv precedes
    // empty.csv.
    EXPECT_EQ(Files(dir.Path()),
              (std::vector<std::string>{"bad-header.csv", "empty-results.csv", "empty.csv",
                                        "good-results.csv", "header-only.csv"}));
}

// A batch reading a pipe that is kept open is killed while it runs: the
// results never had their final name, and what is left says it is partial.
TEST_F(CliOutput, AKilledBatchLeavesNoFileUnderTheFinalName) {
    // The order of the two rounds matters. The first ends with a completed out.csv in the folder,
    // so a round that expects no such file can only come before it.
    for (bool existed : {false, true}) {
        const std::string out = dir.File("out.csv");
        if (existed)
            CTempDir::Write(out, "old results\n");
        int in[2];
        ASSERT_EQ(::pipe(in), 0);
        // Started by hand and not through the runner, which waits for the process to end: this
        // test needs the process id for the kill and an input that stays open.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit when it cannot start the program, so that it does not run
        // the exit handlers it inherited from the test process.
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::close(in[1]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            if (::chdir(dir.Path().c_str()) != 0)
                ::_exit(127);
            ::execl(DRAVIK_CLI_PATH, DRAVIK_CLI_PATH, "batch", "-", "-o", "out.csv",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        // Rows enough for part of the results to reach the disk.
        const std::string rows = LaminarList(20000);
        // The text is far larger than a pipe usually buffers, so this call blocks until the batch
        // has read most of it. The write end stays open afterwards: at the end of its input the
        // batch could finish and take the final name before the kill.
        ASSERT_EQ(::write(in[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
        std::string partial;
        // Polls at most 400 times with 25 ms between, ten seconds in all. A file counts once it
        // has bytes in it, and the dot at the end of the prefix keeps out.csv itself from
        // matching.
        for (int i = 0; i < 400 && partial.empty(); ++i) {
            for (const std::string& name : Files(dir.Path()))
                if (name.rfind("out.csv.", 0) == 0 && fs::file_size(dir.File(name)) > 0)
                    partial = name;
            if (partial.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ::kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so the batch gets no chance to tidy up. The process is killed
        // and reaped before the assertion below, which would otherwise leave the test with the
        // child still running.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(in[1]);
        ASSERT_FALSE(partial.empty()) << "the batch wrote nothing in ten seconds";
        // The suffix is 8 characters long, and so is the prefix the name was found by, so substr
        // cannot start before the beginning.
        EXPECT_EQ(partial.substr(partial.size() - 8), ".partial") << partial;
        if (existed)
            EXPECT_EQ(CTempDir::Read(out), "old results\n");
        else
            EXPECT_FALSE(fs::exists(out));
        // The next run completes and takes the final name.
        CTempDir::Write(dir.File("in.csv"), LaminarList(2));
        // Run while the partial file of the killed batch still lies in the folder, which must not
        // stand in its way.
        const auto r = cli.Run({"batch", "in.csv", "-o", "out.csv"});
        EXPECT_EQ(r.nExit, 0) << r.strErr;
        EXPECT_EQ(Lines(CTempDir::Read(out)).size(), 3u);
        // Without this the second round would find the partial file of the first at once and kill
        // its batch before that had written anything.
        for (const std::string& name : Files(dir.Path()))
            if (name != "in.csv" && name != "out.csv")
                fs::remove(dir.File(name));
    }
}

TEST_F(CliOutput, AStandardOutputThatCannotBeWrittenFailsEveryCommand) {
    CTempDir::Write(dir.File("in.csv"), LaminarList(2));
    // Each command that prints results is listed with arguments that are valid, so that the output
    // is the one thing that can fail.
    const std::vector<std::vector<std::string>> commands = {
        {"solve", "--length", "10", "--diameter", "0.05", "--roughness", "1e-6", "--density", "998",
         "--viscosity", "0.1", "--volume-flow", "1e-4"},
        {"fluids"},
        {"pipes"},
        {"batch", "in.csv"},
        {"sweep", "--vary", "volume_flow=1e-4..2e-4", "--steps", "3", "--length", "10",
         "--diameter", "0.05", "--roughness", "1e-6", "--density", "998", "--viscosity", "0.1"}};
    for (const auto& args : commands) {
        // The runner sends standard output to a file, so the command is built here instead. On
        // Linux a write to /dev/full fails for want of space, often not before the buffer is
        // flushed, so a command that ignores the flush would end with 0.
        std::string cmd = "cd " + CCliRunner::Quote(dir.Path().string()) + " && " +
                          CCliRunner::Quote(DRAVIK_CLI_PATH);
        for (const std::string& a : args)
            cmd += " " + CCliRunner::Quote(a);
        cmd += " </dev/null >/dev/full 2>" + CCliRunner::Quote(dir.File(".err"));
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << args[0];
        EXPECT_NE(CTempDir::Read(dir.File(".err")).find("could not write"), std::string::npos)
            << args[0] << ": " << CTempDir::Read(dir.File(".err"));
    }
}

TEST_F(CliOutput, AnUnclosedQuoteNamesItsLineAndLosesNoRow) {
    // 5,000 rows; the second opens a quote it never closes.
    std::string text = LaminarList(5000);
    const std::size_t second = text.find("\nL2,") + 1;
    // The line now starts with "L2,10,0.05,1e-6,998,0.1 and those 24 characters, the quote
    // included, are what the message below must show.
    text.insert(second, "\"");
    CTempDir::Write(dir.File("damaged.csv"), text);
    const auto r = cli.Run({"batch", "damaged.csv", "-o", "out.csv"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_NE(r.strErr.find("1 of 5000 rows failed"), std::string::npos) << r.strErr;
    const std::vector<std::string> lines = Lines(CTempDir::Read(dir.File("out.csv")));
    ASSERT_EQ(lines.size(), 5001u);
    const auto bad = Row(lines[0], lines[2]);
    EXPECT_NE(bad.at("status"), "0");
    // The message shows the quote and what follows it on its line, cut short.
    EXPECT_EQ(bad.at("message"), "line 3: the quote that opens cell 1 (" + text.substr(second, 24) +
                                     "...) is never closed");
    int solved = 0;
    // Starts behind the header. A quote that ran on to the end of the file would swallow the rows
    // after it, so 5000 - 1 solved rows prove that the damage stays on its line.
    for (std::size_t i = 1; i < lines.size(); ++i)
        solved += Row(lines[0], lines[i]).at("status") == "0" ? 1 : 0;
    EXPECT_EQ(solved, 4999);
    EXPECT_EQ(Row(lines[0], lines[3]).at("line"), "L3") << "the row after the quote is read";
    EXPECT_EQ(Row(lines[0], lines[5000]).at("line"), "L5000");
}

TEST_F(CliOutput, AFolderGivenAsInputIsSaidToBeOne) {
    fs::create_directory(dir.File("lists"));
    const auto r = cli.Run({"batch", "lists"});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_NE(r.strErr.find("\"lists\" is a folder, not a line list"), std::string::npos)
        << r.strErr;
    // No input is named here, so the batch reads the one row from standard input and the folder is
    // met as the output.
    const auto w = cli.Run({"batch", "-o", "lists"}, LaminarList(1));
    EXPECT_EQ(w.nExit, 2);
    EXPECT_NE(w.strErr.find("lists: could not write (it is a folder)"), std::string::npos)
        << w.strErr;
}

} // namespace
