#pragma once
#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli pipes: the pipe catalogue (name, inside diameter) and the
// materials with their roughness, as text, CSV or JSON; a filter word keeps
// the names that hold it.
class CPipesCommand {
  public:
    explicit CPipesCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    std::string m_strUnit;
    std::string m_strFilter;
    bool m_bJson;
    bool m_bCsv;
};
