// dravik-cli: the calculator on the command line.
#include "cli/BatchCommand.h"
#include "cli/CliContext.h"
#include "cli/FluidsCommand.h"
#include "cli/PipesCommand.h"
#include "cli/SolveCommand.h"
#include "cli/SweepCommand.h"
#include "cli/UnitsCommand.h"
#include "framework/SafeFile.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {
// The folder of the running executable, for the shipped data files.
std::string ExeDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        p = std::filesystem::absolute(argv0, ec);
    return p.parent_path().string();
}

// The test suite's full disk where it cannot mount a small one: writes of
// files fail with ENOSPC after this many bytes.
void SimulateFullDisk() {
    const char* after = std::getenv("DRAVIK_TEST_DISK_FULL_AFTER");
    if (!after || !*after)
        return;
    std::size_t bytes = 0;
    const char* end = after + std::strlen(after);
    if (std::from_chars(after, end, bytes).ptr == end)
        CSafeFile::SetWriteFault(ENOSPC, bytes);
}
} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    SimulateFullDisk();
    CCliContext context(ExeDir(argc > 0 ? argv[0] : "dravik-cli"), std::cout, std::cerr);
    CLI::App app{"Dravik: steady incompressible pipe flow on the command line", "dravik-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("dravik-cli ") + DRAVIK_VERSION);
    app.footer("A number without a unit is SI: K, Pa absolute, m, m/s, m3/s, kg/s, kg/m3, Pa*s.\n"
               "Write the unit after the number (20degC, 3bar, 2barg, 5L/s); gauge pressures\n"
               "(barg, kPag, psig) are taken against 1 atm. \"dravik-cli units\" lists them all.");
    app.fallthrough();
    context.AddFileOptions(app);
    CSolveCommand solve(context);
    CBatchCommand batch(context);
    CSweepCommand sweep(context);
    CFluidsCommand fluids(context);
    CPipesCommand pipes(context);
    CUnitsCommand units(context);
    solve.AddTo(app);
    batch.AddTo(app);
    sweep.AddTo(app);
    fluids.AddTo(app);
    pipes.AddTo(app);
    units.AddTo(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return CCliContext::kExitUsage;
    }
    int code = CCliContext::kExitUsage;
    if (solve.Chosen())
        code = solve.Run();
    else if (batch.Chosen())
        code = batch.Run();
    else if (sweep.Chosen())
        code = sweep.Run();
    else if (fluids.Chosen())
        code = fluids.Run();
    else if (pipes.Chosen())
        code = pipes.Run();
    else if (units.Chosen())
        code = units.Run();
    // Results that did not reach the standard output (a full disk, a closed
    // pipe, /dev/full) are a failed run, whatever the command found.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "dravik-cli: could not write the standard output\n";
        return CCliContext::kExitUsage;
    }
    return code;
}
