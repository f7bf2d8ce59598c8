// dravik-cli: the calculator on the command line.
#include "cli/BatchCommand.h"
#include "cli/CliContext.h"
#include "cli/FittingsCommand.h"
#include "cli/FluidsCommand.h"
#include "cli/LineCommand.h"
#include "cli/PipesCommand.h"
#include "cli/PumpCommands.h"
#include "cli/SolveCommand.h"
#include "cli/SweepCommand.h"

#include <CLI/CLI.hpp>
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
} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    CCliContext context(ExeDir(argc > 0 ? argv[0] : "dravik-cli"), std::cout, std::cerr);
    CLI::App app{"Dravik: steady incompressible pipe flow on the command line", "dravik-cli"};
    app.require_subcommand(1);
    app.fallthrough();
    context.AddFileOptions(app);
    CSolveCommand solve(context);
    CBatchCommand batch(context);
    CSweepCommand sweep(context);
    CFluidsCommand fluids(context);
    CPipesCommand pipes(context);
    solve.AddTo(app);
    batch.AddTo(app);
    sweep.AddTo(app);
    fluids.AddTo(app);
    pipes.AddTo(app);
    CLineCommand line(context);
    CFittingsCommand fittings(context);
    line.AddTo(app);
    fittings.AddTo(app);
    CPumpCommands pumpCommands(context, app);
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
    else if (line.Chosen())
        code = line.Run();
    else if (fittings.Chosen())
        code = fittings.Run();
    else if (pumpCommands.Chosen())
        code = pumpCommands.Run();
    std::cout.flush();
    return code;
}
