#pragma once
#include "batch/CaseSolver.h"
#include "batch/QuantityText.h"

#include <iosfwd>
#include <string>

class CCaseTable;
class CSafeFile;

namespace CLI {
class App;
}

// What every subcommand shares: the --ini and --db options, the solver
// loaded from them, where the program lives, and the output streams.
class CCliContext {
  public:
    // Exit codes: every case solved; some rows failed (output complete);
    // the command line or an input file was wrong.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailedRows = 1;
    static constexpr int kExitUsage = 2;

    CCliContext(std::string exeDir, std::ostream& out, std::ostream& err);

    // Adds --ini and --db to the application (taken before or after the
    // subcommand).
    void AddFileOptions(CLI::App& app);
    // Loads the settings file and fluids database: the named ones, else the
    // working folder's DRAVIK.INI and the database it names, else the
    // shipped ones beside the executable. Returns false (after the message)
    // when a file that was named cannot be read or no settings file exists.
    bool LoadSolver();

    // Reads a list of output units ("L/s,kPa,degC"): each goes to the
    // quantity kind that knows it (pressure drop and pressure share theirs).
    // Returns "" or the message naming the unit.
    static std::string ParseUnits(const std::string& list, CQuantityText::UnitChoice& units);

    // The results table's output units (a kind without one stays in SI) and
    // significant digits.
    static void SetOutput(CCaseTable& table, const CQuantityText::UnitChoice& units, int digits);
    // Where results go: the file at path, or the output stream when path is
    // empty; nullptr (after the message) when the file cannot be written.
    // The file is streamed into a temporary beside path and takes its final
    // name only at CommitOutput, so an interrupted or failed run leaves the
    // old file (and at most a temporary named "....partial"); the input may
    // be the output file itself.
    std::ostream* OpenOutput(const std::string& path, CSafeFile& file) const;
    // Puts a file opened by OpenOutput under its final name; false (after
    // the message) when that failed.
    bool CommitOutput(const std::string& path, CSafeFile& file) const;

    // Prints "dravik-cli: " + message on the error stream.
    void Error(const std::string& message) const;

    CCaseSolver m_solver;
    std::string m_strIni;
    std::string m_strDb;
    std::string m_strExeDir;
    std::ostream& m_out;
    std::ostream& m_err;
};
