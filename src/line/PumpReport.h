#pragma once
#include "line/PumpCurve.h"
#include "line/PumpOperation.h"

#include <string>
#include <vector>

// The pump check of a line as a self-contained HTML page (inline style and
// picture, no scripts, UTF-8): the status and warnings, the operating point
// (flow, head, efficiency, powers), the NPSH available, required and the
// margin against its limit, the pressure at every segment boundary with the
// pump, the pump's points beside the line's head at the same flows, and a
// picture of the pump curve, the system curve and the operating point.
class CPumpReport {
  public:
    struct SInput {
        std::string m_strTitle;                  // the line's tag
        std::vector<std::string> m_astrBoundary; // a label per boundary 0..n
        std::vector<double> m_adSystemFlow;      // m3/s, the system curve's points
        std::vector<double> m_adSystemHead;      // m
        int m_nBoundary = 0;                     // the pump's
    };
    static std::string Html(const CPumpCurve& pump, const CPumpOperation::SResult& result,
                            const SInput& input);
    // The picture alone: an SVG of head against flow (L/s).
    static std::string Svg(const CPumpCurve& pump, const CPumpOperation::SResult& result,
                           const SInput& input);
};
