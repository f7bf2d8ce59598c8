/*
 * Holds the services the subcommands lean on: finding and loading the solver's files, turning unit
 * names into choices, and opening and committing the results output. The options only fill
 * m_strIni and m_strDb, so LoadSolver has to come after parsing and before m_solver is used.
 * Methods that can fail print their own message through Error and return false or null, which
 * leaves the caller just the exit code to choose; ParseUnits returns its message instead.
 */
#include "cli/CliContext.h"

#include "batch/CaseTable.h"
#include "framework/SafeFile.h"

#include <CLI/CLI.hpp>
#include <ostream>

CCliContext::CCliContext(std::string exeDir, std::ostream& out, std::ostream& err)
    : m_strExeDir(std::move(exeDir)), m_out(out), m_err(err) {}

void CCliContext::AddFileOptions(CLI::App& app) {
    app.add_option("--ini", m_strIni,
                   "Settings file with the pipe and material catalogue (default: DRAVIK.INI of "
                   "the working folder, else the shipped one)");
    app.add_option("--db", m_strDb,
                   "Fluids database (default: the one the settings file names, else "
                   "DVFLUDB0.DAT beside it)");
}

bool CCliContext::LoadSolver() {
    std::string ini = m_strIni;
    if (ini.empty())
        ini = CCaseSolver::FindSettingsFile(m_strExeDir);
    if (ini.empty()) {
        Error("no settings file: neither DRAVIK.INI in the working folder nor a shipped one; "
              "name one with --ini");
        return false;
    }
    const std::string message = m_solver.Load(ini, m_strDb);
    if (message.empty())
        return true;
    // A database that cannot be read only matters when it was named or
    // when a case needs a fluid record; the catalogue alone still serves.
    if (!m_strIni.empty() && message.find("settings file") == 0) {
        Error(message);
        return false;
    }
    if (!m_strDb.empty()) {
        Error(message);
        return false;
    }
    // The run goes on without the database here, so a command that needs fluid records checks for
    // them itself.
    Error("warning: " + message);
    return true;
}

std::string CCliContext::ParseUnits(const std::string& list, CQuantityText::UnitChoice& units) {
    const std::string unknown = CQuantityText::ChooseUnits(list, units);
    if (unknown.empty())
        return {};
    return "--units: unknown unit \"" + unknown +
           "\"; accepted: the units of length, density, viscosity, temperature, "
           "pressure, velocity, volume flow, mass flow (e.g. m, mm, in, kg/m3, cP, degC, "
           "kPa, psi, m/s, L/s, gpm, kg/hr)";
}

void CCliContext::Error(const std::string& message) const {
    m_err << "dravik-cli: " << message << '\n';
}

void CCliContext::SetOutput(CCaseTable& table, const CQuantityText::UnitChoice& units, int digits) {
    // Kinds with an empty slot are passed over, which leaves the table's own unit for them in
    // force.
    for (int k = 0; k < CQuantityText::KindCount; ++k)
        if (!units[static_cast<std::size_t>(k)].empty())
            table.SetOutputUnit(static_cast<CQuantityText::Kind>(k),
                                units[static_cast<std::size_t>(k)]);
    table.SetDigits(digits);
}

// The stream belongs to this context or to file, never to the caller; file has to outlive all
// writing.
std::ostream* CCliContext::OpenOutput(const std::string& path, CSafeFile& file) const {
    if (path.empty())
        return &m_out;
    const std::string reason = file.Open(path);
    if (!reason.empty()) {
        Error(CSafeFile::Message(path, reason));
        return nullptr;
    }
    return &file.Stream();
}

// Takes the same path as OpenOutput did: an empty one means nothing was opened, so there is
// nothing to rename.
bool CCliContext::CommitOutput(const std::string& path, CSafeFile& file) const {
    if (path.empty())
        return true;
    const std::string reason = file.Commit();
    if (reason.empty())
        return true;
    Error(CSafeFile::Message(path, reason));
    return false;
}
