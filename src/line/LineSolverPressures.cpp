// The given-pressures solve of CLineSolver: the flow whose line loss uses up
// the given pressure difference.
//
// The loss dP(Q) = static head + constant fixed losses + R(Q), with R the
// friction, fittings and scaled losses, which grow with Q from zero. The
// flow is the root of g(Q) = sqrt(R(Q)) - sqrt(target - static - constant):
// nearly linear in Q where the flow is turbulent, so a safeguarded regula
// falsi on it (the Illinois variant) settles in a few solves; the root stays
// bracketed between lo (g < 0) and hi (g > 0).
#include "line/LineSolver.h"

#include "batch/QuantityText.h"
#include "line/LineWarnings.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Number(double v) {
    return CQuantityText::FormatNumber(v, 6);
}

} // namespace

bool CLineSolver::TrySolve(const CLine& line, SSearch& s, SLineResult& r) {
    SolveFlow(line, CFlowCase::GivenVolumeFlow, s.dFlow, s.dInlet, r);
    ++s.nSolves;
    r.nSolves = s.nSolves;
    if (r.Solved()) {
        const double rest = r.dPressureDrop - s.dFixedPart;
        s.dG = std::sqrt(rest > 0 ? rest : 0) - s.dRoot;
        return true;
    }
    r.strMessage = "searching the flow at " + Number(s.dFlow) + " m3/s: " + r.strMessage;
    r.dOutletPressure = r.dPressureDrop = 0;
    return false;
}

bool CLineSolver::Met(const SSearch& s, const SLineResult& r) const {
    return std::fabs(r.dPressureDrop - s.dTarget) <= s.dTolerance;
}

void CLineSolver::SolvePressures(const CLine& line, double pIn, double pOut, SLineResult& r) {
    if (!std::isfinite(pIn) || !std::isfinite(pOut) || !(pIn > 0)) {
        r = SLineResult();
        r.nStatus = kBadGiven;
        r.strMessage = CLineWarnings::StatusText(kBadGiven) +
                       ": the inlet pressure must be above zero and both pressures finite";
        r.dInletPressure = pIn; // as given, as a refused flow keeps it
        return;
    }
    if (!std::isfinite(pIn - pOut)) {
        // Both finite, but so far apart that no double holds the
        // difference: the search's tolerance would be infinite too, and any
        // first trial flow would pass for the answer.
        r = SLineResult();
        r.nStatus = kBadGiven;
        r.strMessage = CLineWarnings::StatusText(kBadGiven) +
                       ": the difference of the inlet and outlet pressures is past any number";
        r.dInletPressure = pIn;
        return;
    }
    SSearch s;
    s.dInlet = pIn;
    s.dTarget = pIn - pOut;
    double constantLoss = 0;
    for (const CLineSegment& seg : line.m_aSegments)
        for (const CFixedLoss& f : seg.m_aFixedLosses)
            if (!f.Scaled())
                constantLoss += f.m_dPressureDrop;
    // Any flow first, to learn the line's density and so its static head.
    s.dFlow = 1e-3; // m3/s
    if (!TrySolve(line, s, r))
        return;
    s.dFixedPart = r.dStaticHead + constantLoss;
    const double available = s.dTarget - s.dFixedPart;
    if (!(available > 0)) {
        r.nStatus = kNoFlowReachesOutlet;
        r.strMessage = CLineWarnings::StatusText(kNoFlowReachesOutlet) +
                       ": the pressure difference " + Number(s.dTarget) +
                       " Pa does not exceed the static head and constant losses " +
                       Number(s.dFixedPart) + " Pa";
        r.dOutletPressure = r.dPressureDrop = 0;
        return;
    }
    if (!std::isfinite(available)) {
        // A fall deep enough to give back nearly 1e308 Pa beside a given
        // difference as large: what friction must use up is past any
        // double, and so would be the search's tolerance.
        FailOutOfRange("the pressure difference less the static head and constant losses", r);
        return;
    }
    s.dRoot = std::sqrt(available);
    s.dTolerance = kPressureTolerance * available + kPressureFloor;
    const double rest = r.dPressureDrop - s.dFixedPart;
    s.dG = std::sqrt(rest > 0 ? rest : 0) - s.dRoot;
    if (Met(s, r))
        return;
    if (Bracket(line, s, r))
        SearchFlow(line, s, r);
}

bool CLineSolver::Bracket(const CLine& line, SSearch& s, SLineResult& r) {
    // Scale the trial flow by the square-root law until the loss passes
    // the target; below it lies zero flow, where g = -root.
    s.dLo = 0;
    s.dGLo = -s.dRoot;
    for (int k = 0; s.dG <= 0 && k < 60; ++k) {
        s.dLo = s.dFlow;
        s.dGLo = s.dG;
        const double rest = r.dPressureDrop - s.dFixedPart;
        const double grow = rest > 0 ? std::sqrt((s.dTarget - s.dFixedPart) / rest) : 2.0;
        s.dFlow *= std::min(std::max(grow * 1.2, 1.5), 1e3);
        if (!TrySolve(line, s, r) || Met(s, r))
            return false;
    }
    if (s.dG <= 0) {
        r.nStatus = kSearchNotConverged;
        r.strMessage = CLineWarnings::StatusText(kSearchNotConverged) + ": no flow up to " +
                       Number(s.dFlow) + " m3/s uses up the pressure difference";
        return false;
    }
    s.dHi = s.dFlow;
    s.dGHi = s.dG;
    return true;
}

void CLineSolver::SearchFlow(const CLine& line, SSearch& s, SLineResult& r) {
    int side = 0; // which end moved last: the other end's g is halved on a repeat
    while (s.nSolves < kMaxSolves) {
        double next = (s.dLo * s.dGHi - s.dHi * s.dGLo) / (s.dGHi - s.dGLo);
        if (!(next > s.dLo && next < s.dHi))
            next = 0.5 * (s.dLo + s.dHi);
        s.dFlow = next;
        if (!TrySolve(line, s, r) || Met(s, r))
            return;
        if (s.dG < 0) {
            s.dLo = s.dFlow;
            s.dGLo = s.dG;
            if (side == -1)
                s.dGHi *= 0.5;
            side = -1;
        } else {
            s.dHi = s.dFlow;
            s.dGHi = s.dG;
            if (side == 1)
                s.dGLo *= 0.5;
            side = 1;
        }
        if (s.dHi - s.dLo <= kFlowTolerance * s.dHi) {
            r.nStatus = kSearchNotConverged;
            r.strMessage =
                CLineWarnings::StatusText(kSearchNotConverged) + ": the flow is pinned to " +
                Number(s.dFlow) + " m3/s but the loss there misses the pressure difference by " +
                Number(r.dPressureDrop - s.dTarget) + " Pa (a jump of the friction factor?)";
            return;
        }
    }
    r.nStatus = kSearchNotConverged;
    r.strMessage = CLineWarnings::StatusText(kSearchNotConverged) + ": " +
                   std::to_string(kMaxSolves) + " solves without meeting the pressure difference";
}
