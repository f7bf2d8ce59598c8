// The given-pressures solve of CLineSolver: the flow whose line loss uses up
// the given pressure difference.
#include "line/LineSolver.h"

#include "batch/QuantityText.h"
#include "line/LineWarnings.h"

#include <cmath>

namespace {

std::string Number(double v) {
    return CQuantityText::FormatNumber(v, 6);
}

} // namespace

void CLineSolver::SolvePressures(const CLine& line, double pIn, double pOut, SLineResult& r) {
    const double target = pIn - pOut;
    if (!std::isfinite(pIn) || !std::isfinite(pOut) || !(pIn > 0)) {
        r = SLineResult();
        r.nStatus = kBadGiven;
        r.strMessage = CLineWarnings::StatusText(kBadGiven) +
                       ": the inlet pressure must be above zero and both pressures finite";
        r.dInletPressure = pIn; // as given, as a refused flow keeps it
        return;
    }
    // The loss dP(Q) = static head + constant fixed losses + R(Q), with R
    // the friction, fittings and scaled losses, which grow with Q from zero.
    // The flow is the root of g(Q) = sqrt(R(Q)) - sqrt(target - static -
    // constant): nearly linear in Q where the flow is turbulent, so a
    // safeguarded regula falsi on it (the Illinois variant) settles in a
    // few solves; the root stays bracketed between lo (g < 0) and hi (g > 0).
    double constantLoss = 0;
    for (const CLineSegment& s : line.m_aSegments)
        for (const CFixedLoss& f : s.m_aFixedLosses)
            if (!f.Scaled())
                constantLoss += f.m_dPressureDrop;

    int solves = 0;
    double q = 1e-3; // m3/s: any flow to learn the line's density and sizes
    SolveFlow(line, CFlowCase::GivenVolumeFlow, q, pIn, r);
    ++solves;
    if (!r.Solved() && r.nFailedSegment < 0) {
        r.nSolves = solves;
        return;
    }
    auto failed = [&]() {
        r.nSolves = solves;
        r.strMessage = "searching the flow at " + Number(q) + " m3/s: " + r.strMessage;
        r.dOutletPressure = r.dPressureDrop = 0;
    };
    if (!r.Solved()) {
        failed();
        return;
    }
    const double fixedPart = r.dStaticHead + constantLoss;
    const double available = target - fixedPart;
    if (!(available > 0)) {
        r.nStatus = kNoFlowReachesOutlet;
        r.strMessage = CLineWarnings::StatusText(kNoFlowReachesOutlet) +
                       ": the pressure difference " + Number(target) +
                       " Pa does not exceed the static head and constant losses " +
                       Number(fixedPart) + " Pa";
        r.nSolves = solves;
        r.dOutletPressure = r.dPressureDrop = 0;
        return;
    }
    const double root = std::sqrt(available);
    const double tolerance = kPressureTolerance * available + kPressureFloor;
    // g at the flow of the last solve in r.
    auto g = [&]() -> double {
        const double rest = r.dPressureDrop - fixedPart;
        return std::sqrt(rest > 0 ? rest : 0) - root;
    };

    double lo = 0, glo = -root, hi = 0, ghi = 0;
    double gq = g();
    // Bracket: scale the trial flow by the square-root law until the loss
    // passes the target.
    for (int k = 0; gq <= 0 && k < 60; ++k) {
        lo = q;
        glo = gq;
        const double rest = r.dPressureDrop - fixedPart;
        const double grow = rest > 0 ? std::sqrt(available / rest) : 2.0;
        q *= std::min(std::max(grow * 1.2, 1.5), 1e3);
        SolveFlow(line, CFlowCase::GivenVolumeFlow, q, pIn, r);
        ++solves;
        if (!r.Solved()) {
            failed();
            return;
        }
        gq = g();
        if (std::fabs(r.dPressureDrop - target) <= tolerance) {
            r.nSolves = solves;
            return;
        }
    }
    if (gq <= 0) {
        r.nStatus = kSearchNotConverged;
        r.strMessage = CLineWarnings::StatusText(kSearchNotConverged) + ": no flow up to " +
                       Number(q) + " m3/s uses up the pressure difference";
        r.nSolves = solves;
        return;
    }
    hi = q;
    ghi = gq;
    int side = 0;
    while (solves < kMaxSolves) {
        double next = (lo * ghi - hi * glo) / (ghi - glo);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        q = next;
        SolveFlow(line, CFlowCase::GivenVolumeFlow, q, pIn, r);
        ++solves;
        if (!r.Solved()) {
            failed();
            return;
        }
        const double residual = r.dPressureDrop - target;
        if (std::fabs(residual) <= tolerance) {
            r.nSolves = solves;
            return;
        }
        gq = g();
        if (gq < 0) {
            lo = q;
            glo = gq;
            if (side == -1)
                ghi *= 0.5;
            side = -1;
        } else {
            hi = q;
            ghi = gq;
            if (side == 1)
                glo *= 0.5;
            side = 1;
        }
        if (hi - lo <= kFlowTolerance * hi) {
            r.nStatus = kSearchNotConverged;
            r.strMessage = CLineWarnings::StatusText(kSearchNotConverged) +
                           ": the flow is pinned to " + Number(q) +
                           " m3/s but the loss there misses the pressure difference by " +
                           Number(residual) + " Pa (a jump of the friction factor?)";
            r.nSolves = solves;
            return;
        }
    }
    r.nStatus = kSearchNotConverged;
    r.strMessage = CLineWarnings::StatusText(kSearchNotConverged) + ": " +
                   std::to_string(kMaxSolves) + " solves without meeting the pressure difference";
    r.nSolves = solves;
}
