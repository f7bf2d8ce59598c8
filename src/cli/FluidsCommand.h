#pragma once
#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli fluids: the records of the fluids database (number, name with
// its state tag where names repeat, state, valid range, methods by number and
// name, source), as text, CSV or JSON; a filter word keeps the records whose
// name holds it.
class CFluidsCommand {
  public:
    explicit CFluidsCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    bool Matches(const std::string& name) const;

    CCliContext& m_context;
    CLI::App* m_pApp;
    std::string m_strFilter;
    bool m_bJson;
    bool m_bCsv;
};
