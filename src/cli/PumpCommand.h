#pragma once
#include "line/LineTable.h"
#include "line/PumpCurve.h"
#include "line/PumpOperation.h"

#include <string>

namespace CLI {
class App;
}
class CCliContext;
class CLineSolver;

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
    // The curve from --curve or --points, at --speed and --trim; false
    // after the message.
    bool LoadCurve(CPumpCurve& pump) const;
    // The HTML pump check of one line into --report; false after the message.
    bool WriteReport(const CPumpCurve& pump, const CLineTable::SLineRead& read,
                     const CPumpOperation::SResult& result, CLineSolver& solver) const;

    CCliContext& m_context;
    CLI::App* m_pApp;
    std::string m_strLineFile;
    std::string m_strCurve;
    std::string m_strPoints;
    std::string m_strTag;
    std::string m_strReport;
    int m_nAt;
    std::string m_strSpeed; // read locale-free, as every number of the program
    std::string m_strTrim;
    bool m_bJson;
};
