#pragma once
#include "cli/PumpCommand.h"
#include "cli/SizeCommand.h"

namespace CLI {
class App;
}
class CCliContext;

// The subcommands of the pump on a line and of pipe sizing (pump, size),
// added to the program together so its main routine names them once.
class CPumpCommands {
  public:
    CPumpCommands(CCliContext& context, CLI::App& app);
    bool Chosen() const;
    int Run();

  private:
    CPumpCommand m_pump;
    CSizeCommand m_size;
};
