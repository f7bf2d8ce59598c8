#pragma once
#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli line FILE: solves every line of a line file (segments in
// series), one CSV row per segment and a total row per line, or JSON Lines.
class CLineCommand {
  public:
    explicit CLineCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    std::string m_strFile;
    std::string m_strOutput;
    bool m_bJson;
    int m_nThreads;
};
