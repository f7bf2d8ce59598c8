#pragma once

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli fittings: the fittings library (name, method, constants,
// source), as text or JSON.
class CFittingsCommand {
  public:
    explicit CFittingsCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    bool m_bJson;
};
