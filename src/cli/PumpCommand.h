#pragma once
#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli pump: where a pump runs on the lines of a line file (source
// pressure, destination outlet_pressure, static lift from the elevations),
// its head, efficiency and shaft power there, the pressures along the line
// and the NPSH available against the NPSH required; one JSON object a line
// with --json; the HTML pump check with --report.
class CPumpCommand {
  public:
    explicit CPumpCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    CCliContext& m_context;
    CLI::App* m_pApp;
    std::string m_strLineFile;
    std::string m_strCurve;
    std::string m_strTag;
    std::string m_strReport;
    int m_nAt;
    double m_dSpeed;
    double m_dTrim;
    bool m_bJson;
};
