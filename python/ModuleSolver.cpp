/*
 * Keeps one current solver for the process, with the folder the module came from, both guarded by
 * one mutex. Get returns the current solver or calls Load with empty names, which makes
 * DefaultSettings search from the module's folder.
 */
#include "ModuleSolver.h"

#include <mutex>
#include <stdexcept>

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::string& ModuleDir() {
    static std::string dir;
    return dir;
}
CModuleSolver::Ptr& Current() {
    static CModuleSolver::Ptr solver;
    return solver;
}

} // namespace

void CModuleSolver::SetModuleDir(const std::string& dir) {
    std::lock_guard<std::mutex> guard(Lock());
    ModuleDir() = dir;
}

std::string CModuleSolver::GetModuleDir() {
    std::lock_guard<std::mutex> guard(Lock());
    return ModuleDir();
}

std::string CModuleSolver::DefaultSettings() {
    std::string dir(1, '.');
    {
        // The lock covers only the copy of the folder, so the file search runs without it.
        std::lock_guard<std::mutex> guard(Lock());
        if (!ModuleDir().empty())
            dir = ModuleDir();
    }
    // Build tree: <build>/python/ beside <build>/data/. Installed:
    // <prefix>/lib/python3/dist-packages/ and <prefix>/share/dravik/, which
    // the search finds from <prefix>/bin as it does for the programs.
    std::string found = CCaseSolver::FindSettingsFile(dir);
    if (found.empty())
        found = CCaseSolver::FindSettingsFile(dir + "/../../../bin");
    return found;
}

CModuleSolver::Ptr CModuleSolver::Load(const std::string& settings, const std::string& database) {
    const std::string ini = settings.empty() ? DefaultSettings() : settings;
    if (ini.empty())
        throw std::runtime_error("no settings file: neither DRAVIK.INI in the working folder "
                                 "nor the shipped one beside the module was found");
    auto solver = std::make_shared<CCaseSolver>();
    const std::string message = solver->Load(ini, database);
    if (!message.empty())
        throw std::runtime_error(message);
    // The lock is taken only after loading succeeded: a throw above leaves the current solver in
    // place, and readers do not wait for the files.
    std::lock_guard<std::mutex> guard(Lock());
    Current() = solver;
    return solver;
}

CModuleSolver::Ptr CModuleSolver::Get() {
    {
        // This block must end before Load is called, because Load takes the same non-recursive
        // mutex and would deadlock.
        std::lock_guard<std::mutex> guard(Lock());
        if (Current())
            return Current();
    }
    return Load({}, {});
}
