/*
 * Registers the pump and size subcommands on one parser and runs whichever was parsed, pump first;
 * with neither parsed, Run returns the usage exit code.
 */
#include "cli/PumpCommands.h"

#include "cli/CliContext.h"

CPumpCommands::CPumpCommands(CCliContext& context, CLI::App& app)
    : m_pump(context), m_size(context) {
    m_pump.AddTo(app);
    m_size.AddTo(app);
}

bool CPumpCommands::Chosen() const {
    return m_pump.Chosen() || m_size.Chosen();
}

int CPumpCommands::Run() {
    if (m_pump.Chosen())
        return m_pump.Run();
    return m_size.Chosen() ? m_size.Run() : CCliContext::kExitUsage;
}
