#pragma once
#include "cli/CaseOptions.h"

#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli solve: one case from the options, every quantity printed with
// its unit (or one JSON object), optionally the HTML report.
class CSolveCommand {
  public:
    explicit CSolveCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    CCaseOptions m_options;
    std::string m_strUnits;
    std::string m_strReport;
    bool m_bJson;
    bool m_bStrict;
};
