// Each writer of the programs against a disk that is full, a target the
// user may not write and a target only the user may read: the old file
// stays byte for byte (or is replaced whole), the failure is told in the
// usual words, and the file keeps its mode.
#include "../cli/CliRunner.h"
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"
#include "casefile/CaseFile.h"
#include "framework/SafeFile.h"
#include "line/FittingLibrary.h"
#include "line/LineTable.h"
#include "plots/ChartExport.h"
#include "report/ReportWindow.h"
#include "support/ScriptedMessageBox.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <QChartView>
#include <QWidget>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// What one attempt to write gave: whether it said it succeeded, and the
// message the user was shown (a box, a returned message, the error output).
struct SOutcome {
    // Stays false unless a writer reports success, so an outcome nobody filled in counts as a
    // failed write.
    bool bOk = false;
    std::string strMessage;
};

// No writer produces this text itself, so comparing against it answers both questions of the test:
// unchanged after a refusal, different after a successful replacement.
const char kOld[] = "the old file, byte for byte\n";

// Builds the case from table text, the same way a line list is read, rather than field by field.
// If the text is refused, the failed expectation is recorded and a default case comes back, so
// rows[0] is not touched on an empty list.
CFlowCase UserFluidCase() {
    CFlowCase c;
    std::vector<CCaseTable::SRow> rows;
    CCaseTable table;
    const std::string message =
        table.ReadText("length,diameter,roughness,density,viscosity,volume_flow\n"
                       "10,0.05,1e-5,998,0.001,0.001\n",
                       rows);
    EXPECT_EQ(message, "");
    if (!rows.empty())
        c = rows[0].flowCase;
    return c;
}

// The shell's environment assignment that makes the command-line program's
// file writes fail as on a full disk.
std::string g_strCliEnv;

// Runs the command-line program in folder and takes exit code 0 as success and the error output as
// the message. With g_strCliEnv set it builds the shell line itself, because the assignment has to
// stand before the program's name; otherwise the runner does the work. The .out and .err files go
// into the work folder, not into the target's folder, whose listing the test compares.
SOutcome RunCli(const std::string& folder, std::vector<std::string> args) {
    std::vector<std::string> all;
    CCliRunner::SResult r;
    if (!g_strCliEnv.empty()) {
        // The runner quotes every word; the assignment goes first, through env.
        all = {"env", g_strCliEnv, DRAVIK_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::string cmd = "cd " + CCliRunner::Quote(folder) + " &&";
        for (const std::string& a : all)
            cmd += " " + CCliRunner::Quote(a);
        // Input comes from /dev/null, so a program that tries to read it gets end of file instead
        // of waiting.
        cmd += " </dev/null >" + CCliRunner::Quote(folder + "/.out") + " 2>" +
               CCliRunner::Quote(folder + "/.err");
        // std::system returns a wait status, not an exit code: exit code 1 is commonly stored as
        // 256. The macros unpack it, and an end by a signal becomes -1, which counts as failure.
        const int status = std::system(cmd.c_str());
        r.nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.strErr = CTempDir::Read(folder + "/.err");
    } else {
        r = CCliRunner(folder).Run(args);
    }
    return {r.nExit == 0, r.strErr};
}

// One way of writing a file. path is the target under test; work is the folder around it, where
// in.csv lies. The lambdas in kWriters capture nothing, which is what lets them convert to this
// plain function pointer.
struct SWriter {
    const char* name;
    SOutcome (*write)(const std::string& path, const std::string& work);
};

// Takes the text of the last box raised, or an empty message if there was none. An empty message
// cannot pass ToldAsNotWritten, so a silent failure is caught.
SOutcome Boxed(bool ok, const CScriptedMessageBox& boxes) {
    return {ok, boxes.Boxes().empty() ? std::string() : boxes.Boxes().back().text};
}

// Each entry sets up valid input, so that only the write itself should fail. The name becomes part
// of the test's name, and one starting with "Cli" also gets the check that the program can be
// reached by the unprivileged user. A new entry is run under every condition without further
// changes.
const SWriter kWriters[] = {
    {"GraphPng",
     [](const std::string& path, const std::string&) {
         CScriptedMessageBox boxes;
         boxes.AllowUnexpected();
         QChartView view;
         view.resize(320, 240);
         const bool ok = ExportChartPng(view, QString::fromStdString(path), QSize(320, 240),
                                        QStringLiteral("Test chart"));
         return Boxed(ok, boxes);
     }},
    {"GraphCsv",
     [](const std::string& path, const std::string&) {
         CScriptedMessageBox boxes;
         boxes.AllowUnexpected();
         const bool ok = ExportTextFile(QString::fromStdString(path), "x [m],y [Pa]\n1,2\n");
         return Boxed(ok, boxes);
     }},
    {"ReportPdf",
     [](const std::string& path, const std::string&) {
         CScriptedMessageBox boxes;
         boxes.AllowUnexpected();
         QWidget owner;
         CReportWindow* w =
             CReportWindow::Show(&owner, "<html><body><h1>Report</h1></body></html>");
         const bool ok = w->SaveAsPdf(path);
         return Boxed(ok, boxes);
     }},
    {"ReportHtml",
     [](const std::string& path, const std::string&) {
         CScriptedMessageBox boxes;
         boxes.AllowUnexpected();
         QWidget owner;
         CReportWindow* w =
             CReportWindow::Show(&owner, "<html><body><h1>Report</h1></body></html>");
         const bool ok = w->SaveAsHtml(path);
         return Boxed(ok, boxes);
     }},
    {"CaseFile",
     [](const std::string& path, const std::string&) {
         // The writers that return a message use an empty one for success, so bOk is derived from
         // it.
         const std::string message = CCaseFile::WriteCase(path, UserFluidCase());
         return SOutcome{message.empty(), message};
     }},
    {"LineListResults",
     [](const std::string& path, const std::string&) {
         CCaseTable table;
         std::vector<CCaseTable::SRow> rows;
         table.ReadText("length,diameter,roughness,density,viscosity,volume_flow\n"
                        "10,0.05,1e-5,998,0.001,0.001\n20,0.05,1e-5,998,0.001,0.002\n",
                        rows);
         CCaseSolver solver;
         const std::string message = CCaseFile::WriteResults(path, table, rows, solver);
         return SOutcome{message.empty(), message};
     }},
    {"LineFile",
     [](const std::string& path, const std::string&) {
         CLine line;
         line.m_strTag = "P-1";
         line.m_dDensity = 998;
         line.m_dViscosity = 0.001;
         line.m_dPressure = 2e5;
         line.m_nGiven = CLine::GivenVolumeFlow;
         line.m_dGiven = 0.001;
         CLineSegment segment;
         segment.m_Conduit = UserFluidCase();
         line.m_aSegments.push_back(segment);
         const std::string message = CLineTable::WriteFile(path, {line});
         return SOutcome{message.empty(), message};
     }},
    {"UserFittings",
     [](const std::string& path, const std::string&) {
         CFittingLibrary library;
         // The fitting must really be added, otherwise the file would be written without the entry
         // it is meant to hold.
         EXPECT_EQ(library.AddUser(CFitting("my-strainer", CFitting::PlainK, 2.5)), "");
         const std::string message = library.SaveUser(path);
         return SOutcome{message.empty(), message};
     }},
    {"CliBatch",
     [](const std::string& path, const std::string& work) {
         return RunCli(work, {"batch", work + "/in.csv", "-o", path});
     }},
    {"CliSweep",
     [](const std::string& path, const std::string& work) {
         return RunCli(work, {"sweep", "--vary", "volume_flow=0.001..0.002", "--steps", "5",
                              "--length", "10", "--diameter", "0.05", "--roughness", "1e-5",
                              "--density", "998", "--viscosity", "0.001", "-o", path});
     }},
    {"CliReport",
     [](const std::string& path, const std::string& work) {
         // The solve itself succeeds here; the exit code must still be nonzero when only the
         // report cannot be written.
         return RunCli(work, {"solve", "--length", "10", "--diameter", "0.05", "--roughness",
                              "1e-5", "--density", "998", "--viscosity", "0.001", "--volume-flow",
                              "0.001", "--report", path});
     }},
};

// The two full-disk conditions run as the test's own user and expect a told failure. The two
// permission conditions run as an unprivileged user: the read-only target must be refused, the
// private one replaced.
enum class ECondition { FullDiskSeam, FullDiskTmpfs, ReadOnlyTarget, PrivateTarget };

const char* ConditionName(ECondition c) {
    switch (c) {
    case ECondition::FullDiskSeam:
        return "FullDiskSeam";
    case ECondition::FullDiskTmpfs:
        return "FullDiskTmpfs";
    case ECondition::ReadOnlyTarget:
        return "ReadOnlyTarget";
    case ECondition::PrivateTarget:
        return "PrivateTarget";
    }
    return "";
}

// GoogleTest finds these overloads through the argument's namespace, so they must stay beside the
// types. Without this one a failing SWriter parameter would be printed as raw bytes.
void PrintTo(const SWriter& w, std::ostream* os) {
    *os << w.name;
}
void PrintTo(ECondition c, std::ostream* os) {
    *os << ConditionName(c);
}

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A missing
// file gives 0, which equals none of the modes the test sets, so a lost target fails the
// comparison too.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Directory iteration has no defined order; sorting makes two listings comparable with ==.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Needs both a reported failure and the usual words, in any letter case: "Could not write x"
// passes, an empty message does not. The cast matters because tolower is undefined for negative
// char values, which bytes of UTF-8 text can be.
bool ToldAsNotWritten(const SOutcome& o) {
    std::string lower = o.strMessage;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !o.bOk && lower.find("could not write") != std::string::npos;
}

class Writers : public ::testing::TestWithParam<std::tuple<SWriter, ECondition>> {
  protected:
    void SetUp() override {
        CTempDir::Write(m_dir.File("in.csv"),
                        "length,diameter,roughness,density,viscosity,volume_flow\n"
                        "10,0.05,1e-5,998,0.001,0.001\n");
    }
    // Both settings outlive a single test, so they are cleared here, which also happens after a
    // skip or a failed ASSERT. Left set, they would make the next test's writes fail.
    void TearDown() override {
        CSafeFile::SetWriteFault(0, 0);
        g_strCliEnv.clear();
    }
    CTempDir m_dir;
};

TEST_P(Writers, KeepTheOldFileOrReplaceItWholeAndKeepItsMode) {
    const SWriter& writer = std::get<0>(GetParam());
    const ECondition condition = std::get<1>(GetParam());
    const std::string work = m_dir.Path().string();
    fs::path folder = m_dir.Path() / "out";
    // Declared outside the if so that the small disk lasts until the end of the test, past the
    // final checks on the target.
    std::unique_ptr<CSmallTmpfs> disk;
    if (condition == ECondition::FullDiskTmpfs) {
        disk = std::make_unique<CSmallTmpfs>(folder, 64 * 1024);
        if (!disk->Active())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root): FullDiskSeam stands in";
    } else {
        fs::create_directory(folder);
    }
    const std::string target = (folder / "target").string();
    CTempDir::Write(target, kOld);
    // Under the common umask 022 a newly made file gets 0644, which is none of these modes, so a
    // replacement that forgets to carry the mode over is noticed.
    const mode_t mode = condition == ECondition::ReadOnlyTarget  ? 0444
                        : condition == ECondition::PrivateTarget ? 0600
                                                                 : 0640;
    ::chmod(target.c_str(), mode);
    std::vector<std::string> before = Names(folder);

    if (condition == ECondition::FullDiskSeam || condition == ECondition::FullDiskTmpfs) {
        if (condition == ECondition::FullDiskSeam) {
            // The fault set here acts in this process only; the command-line writers start another
            // process and get theirs through the environment.
            CSafeFile::SetWriteFault(ENOSPC, 0);
            g_strCliEnv = "DRAVIK_TEST_DISK_FULL_AFTER=0";
        } else {
            ASSERT_TRUE(disk->Fill());
            // Filling the disk may add files of its own, so the listing is taken again to keep
            // them from looking like leftovers.
            before = Names(folder);
        }
        const SOutcome o = writer.write(target, work);
        EXPECT_TRUE(ToldAsNotWritten(o)) << "ok " << o.bOk << ": " << o.strMessage;
        EXPECT_EQ(CTempDir::Read(target), kOld);
    } else {
        // Replacing a file by rename needs write permission on the folder, not on the file, so a
        // writer has to respect the target's own mode to refuse here.
        const bool refused = condition == ECondition::ReadOnlyTarget;
        // The command line runs as that user too: its program (in the build
        // tree, inside a folder that may be private to the owner) must be
        // reachable for it.
        if (std::string_view(writer.name).rfind("Cli", 0) == 0 &&
            RunUnprivileged(m_dir.Path(), [] { return ::access(DRAVIK_CLI_PATH, X_OK); }) != 0)
            GTEST_SKIP() << "the unprivileged user cannot reach " << DRAVIK_CLI_PATH;
        // Root is not held back by permission bits, hence the other user. The lambda's result
        // comes back as the code: 0 as expected, 1 a refusal not told, 2 a failed write; a
        // negative code means that nothing could be run as that user.
        const int code = RunUnprivileged(m_dir.Path(), [&] {
            const SOutcome o = writer.write(target, work);
            if (refused)
                return ToldAsNotWritten(o) ? 0 : 1;
            return o.bOk ? 0 : 2;
        });
        if (code < 0)
            GTEST_SKIP() << "no unprivileged user to run as: permissions cannot be tested here";
        EXPECT_EQ(code, 0) << (refused ? "the refusal was not told" : "the write failed");
        if (refused)
            EXPECT_EQ(CTempDir::Read(target), kOld);
        else
            EXPECT_NE(CTempDir::Read(target), kOld) << "the file was not written";
    }
    // These two checks hold for every condition, whether the file was kept or replaced.
    EXPECT_EQ(ModeOf(target), mode);
    EXPECT_EQ(Names(folder), before) << "a temporary was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, Writers,
    ::testing::Combine(::testing::ValuesIn(kWriters),
                       ::testing::Values(ECondition::FullDiskSeam, ECondition::FullDiskTmpfs,
                                         ECondition::ReadOnlyTarget, ECondition::PrivateTarget)),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must be
        // unique. The first writer gives GraphPng_FullDiskSeam.
        return std::string(std::get<0>(info.param).name) + "_" +
               ConditionName(std::get<1>(info.param));
    });

} // namespace
