// Fuzz target: the line-file reader and the line solver. Whatever the bytes,
// reading ends without fault; the lines read without error write as a file
// that reads back without error into lines that write the same text again
// and solve to the same bits; a solved line carries only finite numbers and,
// when it was given both pressures, ends at the outlet pressure given; a line
// that does not solve says why.
#include "DatabaseInvariants.h"
#include "ShippedData.h"

#include "batch/CaseSolver.h"
#include "line/FittingLibrary.h"
#include "line/LineSolver.h"
#include "line/LineTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each segment is one calculation, and a line given both pressures takes up
// to CLineSolver::kMaxSolves of them for every segment: lines longer than
// kMaxSolvedSegments are read and written but not solved, and an input
// solves no more than kSegmentBudget segments in all, so that every input
// stays cheap.
constexpr std::size_t kMaxSolvedSegments = 12;
constexpr std::size_t kSegmentBudget = 48;

using fuzzdata::Shipped;
using fuzzdata::SShipped;

bool Finite(const SSegmentResult& s) {
    for (const double v :
         {s.dDiameter, s.dFlowArea, s.dRoughness, s.dLength, s.dElevation, s.dVelocity, s.dReynolds,
          s.dFanning, s.dTurbulentDarcy, s.dFittingsK, s.dFrictionLoss, s.dFittingsLoss,
          s.dFixedLoss, s.dStaticHead, s.dPressureDrop, s.dInletPressure, s.dOutletPressure})
        if (!std::isfinite(v))
            return false;
    return true;
}

bool Finite(const SLineResult& r) {
    for (const double v : {r.dVolumeFlow, r.dMassFlow, r.dDensity, r.dViscosity, r.dTemperature,
                           r.dVapourPressure, r.dInletPressure, r.dOutletPressure, r.dPressureDrop,
                           r.dFrictionLoss, r.dFittingsLoss, r.dFixedLoss, r.dStaticHead})
        if (!std::isfinite(v))
            return false;
    for (const double p : r.adBoundaryPressure)
        if (!std::isfinite(p))
            return false;
    for (const SSegmentResult& s : r.aSegments)
        if (!Finite(s))
            return false;
    return true;
}

// A line given both pressures that solves ends at the outlet pressure given,
// to the search's tolerance: a part of the frictional difference (which is
// no more than the sum of the magnitudes of the two pressures, the static
// head and the constant losses) and a floor, with the rounding of the
// pressures themselves.
void CheckOutletMet(const CLine& line, const SLineResult& r) {
    const double pIn = line.m_dPressure, pOut = line.m_dGiven;
    double constant = 0;
    for (const CLineSegment& seg : line.m_aSegments)
        for (const CFixedLoss& f : seg.m_aFixedLosses)
            if (!f.Scaled())
                constant += f.m_dPressureDrop;
    const double largest =
        std::max({std::fabs(pIn), std::fabs(pOut), std::fabs(r.dStaticHead), constant});
    const double rounding = 8 * std::numeric_limits<double>::epsilon() *
                            std::max(largest, std::fabs(r.dOutletPressure));
    const double tolerance =
        (4 * CLineSolver::kPressureTolerance) * largest + CLineSolver::kPressureFloor + rounding;
    fuzzcheck::Require(r.dInletPressure == pIn, "a solved line starts at another pressure");
    fuzzcheck::Require(std::fabs(r.dOutletPressure - pOut) <= tolerance,
                       "a line given both pressures solves to another outlet pressure");
}

// A solved line (status 0 or a warning) is a whole answer: every segment
// and boundary, no failed segment, every number finite. One that is not
// solved names its reason.
void CheckResult(const CLine& line, const SLineResult& r) {
    if (r.nStatus != 0)
        fuzzcheck::Require(!r.strMessage.empty(), "a status without its message");
    if (!r.Solved())
        return;
    fuzzcheck::Require(r.nFailedSegment == -1, "a solved line with a failed segment");
    fuzzcheck::Require(r.aSegments.size() == line.m_aSegments.size(), "segments solved");
    fuzzcheck::Require(r.adBoundaryPressure.size() == line.m_aSegments.size() + 1,
                       "boundary pressures");
    fuzzcheck::Require(Finite(r), "a number not finite in a solved line");
    if (line.m_nGiven == CLine::GivenOutletPressure)
        CheckOutletMet(line, r);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same line read again from its own text solves to the same bits.
void CheckSameSolve(const SLineResult& a, const SLineResult& b) {
    fuzzcheck::Require(a.nStatus == b.nStatus && a.strMessage == b.strMessage,
                       "a line read back solves to another status");
    fuzzcheck::Require(SameBits(a.dVolumeFlow, b.dVolumeFlow) &&
                           SameBits(a.dOutletPressure, b.dOutletPressure) &&
                           a.adBoundaryPressure.size() == b.adBoundaryPressure.size(),
                       "a line read back solves to other numbers");
    for (std::size_t i = 0; i < a.adBoundaryPressure.size(); ++i)
        fuzzcheck::Require(SameBits(a.adBoundaryPressure[i], b.adBoundaryPressure[i]),
                           "a line read back solves to other pressures");
}

std::vector<CLine> Read(std::string_view text, const CFittingLibrary& library, bool& clean) {
    std::vector<CLineTable::SLineRead> read;
    clean = CLineTable::ReadText(text, library, read).empty();
    std::vector<CLine> lines;
    for (CLineTable::SLineRead& l : read) {
        if (l.strError.empty())
            lines.push_back(std::move(l.line));
        else
            clean = false;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SShipped& shipped = Shipped();
    static CLineSolver solver(shipped.solver);

    bool clean = false;
    const std::vector<CLine> lines =
        Read(std::string_view(reinterpret_cast<const char*>(data), size), shipped.library, clean);
    if (lines.empty())
        return 0;

    const std::string written = CLineTable::WriteText(lines);
    const std::vector<CLine> again = Read(written, shipped.library, clean);
    fuzzcheck::Require(clean, "written lines do not read back without error");
    fuzzcheck::Require(again.size() == lines.size(), "written lines read back as other lines");
    fuzzcheck::Require(CLineTable::WriteText(again) == written, "lines read back write otherwise");

    SLineResult first, second;
    std::size_t budget = kSegmentBudget;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t n = lines[i].m_aSegments.size();
        fuzzcheck::Require(again[i].m_aSegments.size() == n, "a line read back has other segments");
        if (n > kMaxSolvedSegments || n > budget)
            continue;
        budget -= n;
        solver.Solve(lines[i], first);
        CheckResult(lines[i], first);
        solver.Solve(again[i], second);
        CheckSameSolve(first, second);
    }
    return 0;
}
