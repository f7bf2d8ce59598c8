#pragma once

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli units: every quantity with its SI unit (what a bare number
// means) and the units it accepts.
class CUnitsCommand {
  public:
    explicit CUnitsCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
};
