#pragma once
#include "batch/CaseSolver.h"
#include "batch/QuantityText.h"

#include <iosfwd>
#include <string>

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

    // Prints "dravik-cli: " + message on the error stream.
    void Error(const std::string& message) const;

    CCaseSolver m_solver;
    std::string m_strIni;
    std::string m_strDb;
    std::string m_strExeDir;
    std::ostream& m_out;
    std::ostream& m_err;
};
