#pragma once

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli fluids: the records of the fluids database (number, name,
// state, valid range, methods, source), as text or JSON.
class CFluidsCommand {
  public:
    explicit CFluidsCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    bool m_bJson;
};
