#include "cli/PumpCommands.h"

CPumpCommands::CPumpCommands(CCliContext& context, CLI::App& app) : m_size(context) {
    m_size.AddTo(app);
}

bool CPumpCommands::Chosen() const {
    return m_size.Chosen();
}

int CPumpCommands::Run() {
    return m_size.Chosen() ? m_size.Run() : 2;
}
