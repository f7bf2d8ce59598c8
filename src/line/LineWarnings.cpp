/*
 * Turns a warning code, a place and up to two numbers into a sentence and appends it to the
 * result's warnings. The code decides the wording and also how the place is read: as a boundary,
 * as a segment, or not at all for the whole line. Codes without a sentence here take their text
 * from the string table.
 */
#include "line/LineWarnings.h"

#include "batch/QuantityText.h"
#include "line/LineSolver.h"
#include "resources/StringTable.h"

#include <cstdlib>

namespace {

std::string Number(double v) {
    return CQuantityText::FormatNumber(v, 6);
}

// Indices count from 0 and names from 1: index 2 with the label "riser" reads segment 3 "riser".
// An index outside the line still gets its number, without a label.
std::string SegmentName(const CLine& line, int i) {
    std::string s = "segment " + std::to_string(i + 1);
    if (i >= 0 && static_cast<std::size_t>(i) < line.m_aSegments.size() &&
        !line.m_aSegments[static_cast<std::size_t>(i)].m_strLabel.empty())
        s += " \"" + line.m_aSegments[static_cast<std::size_t>(i)].m_strLabel + "\"";
    return s;
}

// Boundary b: the inlet, the outlet, or between two segments.
std::string BoundaryName(const CLine& line, int b) {
    // n segments have boundaries 0 to n. With three segments, boundary 1 lies between segments 1
    // and 2, and boundary 3 is the outlet of segment 3.
    const int n = static_cast<int>(line.m_aSegments.size());
    if (b == 0)
        return "inlet";
    if (b == n)
        return "outlet (" + SegmentName(line, b - 1) + ")";
    return "boundary " + std::to_string(b) + " (between " + SegmentName(line, b - 1) + " and " +
           SegmentName(line, b) + ")";
}

} // namespace

std::string CLineWarnings::StatusText(int code) {
    // Errors are negative and warnings positive, but both map upwards: -1050 loads string 11050
    // and 3020 loads 13020.
    return LoadResString(static_cast<unsigned>(10000 + std::abs(code)));
}

void CLineWarnings::Add(SLineResult& r, int code, int where, const CLine& line, double value,
                        double limit) {
    std::string text;
    switch (code) {
    case CLineSolver::kBelowVapourPressure:
        text = BoundaryName(line, where) + ": pressure " + Number(value) +
               " Pa below the vapour pressure " + Number(limit) +
               " Pa: flashing or cavitation risk";
        break;
    case CLineSolver::kPressureNotPositive:
        text = BoundaryName(line, where) + ": pressure " + Number(value) +
               " Pa, at or below zero (absolute)";
        break;
    case CLineSolver::kSegmentMeanDensity:
    case CLineSolver::kSegmentCompressible:
        // The value is a ratio here, so 0.12 is shown as 12 %; limit is not used.
        text = SegmentName(line, where) + ": pressure drop " + Number(value * 100.0) +
               " % of its inlet pressure: " +
               (code == CLineSolver::kSegmentMeanDensity ? "use the mean density"
                                                         : "not valid: compressible flow");
        break;
    case CLineSolver::kVelocityAboveLimit:
        text = SegmentName(line, where) + ": velocity " + Number(value) + " m/s above the limit " +
               Number(limit) + " m/s";
        break;
    case CLineSolver::kLineMeanDensity:
    case CLineSolver::kLineCompressible:
        text = "line: pressure drop " + Number(value * 100.0) + " % of the inlet pressure: " +
               (code == CLineSolver::kLineMeanDensity ? "use the mean density"
                                                      : "not valid: compressible flow");
        break;
    default:
        text = StatusText(code);
        break;
    }
    r.aWarnings.push_back({code, where, "Warning " + std::to_string(code) + ": " + text});
}
