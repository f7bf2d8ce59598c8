#pragma once
#include "batch/CaseSolver.h"

#include <memory>
#include <string>

// The solver behind the module's functions: the pipe catalogue and the
// fluids database, read once on first use from the files a command-line
// program takes (the working folder's DRAVIK.INI and the database it names,
// else the shipped files found from the module's own place: the build
// tree's data folder, or share/dravik of the installation prefix), or from
// the files named to load(). Holders keep their solver alive while another
// load replaces it.
class CModuleSolver {
  public:
    using Ptr = std::shared_ptr<const CCaseSolver>;

    // The folder the module was loaded from (set once at import).
    static void SetModuleDir(const std::string& dir);
    static std::string GetModuleDir();
    // The current solver, loading the default files first when none is
    // loaded. Throws std::runtime_error with the loader's message.
    static Ptr Get();
    // Loads settings (empty: the default search) and database (empty: the
    // one the settings name) and makes them current. Throws on failure,
    // leaving the current solver as it was.
    static Ptr Load(const std::string& settings, const std::string& database);
    // The settings file the default search finds; "" when none.
    static std::string DefaultSettings();
};
