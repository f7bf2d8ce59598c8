#pragma once
#include "batch/Sweep.h"
#include "cli/CaseOptions.h"

#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli sweep: one case with one input varied over a range, written
// as a results table (the system curve when the flow is varied).
class CSweepCommand {
  public:
    explicit CSweepCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();
    // The sweep as a line list: the case's options with the varied column
    // last, one row per point (exposed for tests of the points).
    static std::string TableText(const CCaseOptions& options, const CSweep& sweep);

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    CCaseOptions m_options;
    std::string m_strVary;
    std::string m_strOutput;
    std::string m_strUnits;
    int m_nSteps;
    bool m_bLog;
    int m_nThreads;
    int m_nDigits;
    bool m_bJson;
    bool m_bStrict;
};
