#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI
class CCliContext;

// dravik-cli batch: a line list (CSV) from a file or standard input to the
// results table on a file or standard output, rows in input order.
class CBatchCommand {
  public:
    explicit CBatchCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    std::string m_strInput;
    std::string m_strOutput;
    std::string m_strUnits;
    int m_nThreads;
    int m_nDigits;
    bool m_bJson;
    bool m_bStrict;
    CLI::Option* m_pAdiabatic = nullptr;
    std::vector<std::string> m_astrAdiabatic;
};
