/*
 * Finds where a pump and a line work together by letting the pump search solve the line at any
 * flow it tries, from the line's own inlet pressure and with no pump in it. Input packs the line
 * into that search's terms, Solve runs the search and then checks the raised pressures boundary by
 * boundary, and NpshAvailable answers for one flow without any search. The probe solve and the
 * search's solves share one scratch result, so each overwrites the one before.
 */
#include "line/LinePump.h"

#include "calc/StatusText.h"
#include "line/LineSolver.h"
#include "line/NpshAvailable.h"
#include "resources/StringTable.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Falls count negative: 10 m up and then 4 m down give a lift of 6 m.
double Lift(const CLine& line) {
    double dz = 0.0;
    for (const CLineSegment& s : line.m_aSegments)
        dz += s.m_dElevation;
    return dz;
}

std::string LineWarningText(int code) {
    // Warning texts sit in the string table at 10000 plus the code, so 3020 is read from 13020.
    return LoadResString(static_cast<unsigned>(10000 + code));
}

} // namespace

CPumpOperation::SInput CLinePump::Input(CLineSolver& solver, const CLine& line, int boundary,
                                        double destinationPressure, double probeFlow,
                                        SLineResult& scratch) {
    CPumpOperation::SInput in;
    in.m_nSegments = static_cast<int>(line.m_aSegments.size());
    in.m_nBoundary = boundary;
    in.m_dSourcePressure = line.m_dPressure;
    in.m_dDestinationPressure = destinationPressure;
    in.m_dLift = Lift(line);
    // What the search needs is copied out of scratch, because the next flow overwrites it. After a
    // failed solve the pressures past the failing segment are still the zeros of the reset, so the
    // status has to be read first.
    in.m_solve = [&solver, &line, &scratch](double q, CPumpOperation::SLineAtFlow& out) {
        solver.SolveVolumeFlow(line, q, scratch);
        out.m_nStatus = scratch.nStatus;
        out.m_strMessage = scratch.strMessage;
        out.m_dDensity = scratch.dDensity;
        out.m_adPressure = scratch.adBoundaryPressure;
    };
    // The vapour pressure can depend on the solved temperature or the calculation's estimate, so
    // one solve must come first. A failed probe is not reported here; it leaves the vapour
    // pressure unknown.
    solver.SolveVolumeFlow(line, probeFlow, scratch);
    const double pv = scratch.Solved() ? CLineSolver::VapourPressure(line, scratch) : 0.0;
    in.m_dVapourPressure = pv > 0.0 ? pv : kNaN;
    return in;
}

CPumpOperation::SResult CLinePump::Solve(CLineSolver& solver, const CLine& line,
                                         const CPumpCurve& pump, int boundary) {
    // Any other given quantity leaves m_dGiven holding a flow, which must not be taken for a
    // pressure.
    if (line.m_nGiven != CLine::GivenOutletPressure) {
        CPumpOperation::SResult r;
        r.m_nStatus = SLineResult::kInputError;
        r.m_strMessage = "the pump's line needs outlet_pressure (the destination's surface "
                         "pressure) instead of a flow";
        r.m_dFlow = r.m_dHead = kNaN;
        return r;
    }
    return Solve(solver, line, pump, boundary, line.m_dGiven);
}

CPumpOperation::SResult CLinePump::Solve(CLineSolver& solver, const CLine& line,
                                         const CPumpCurve& pump, int boundary,
                                         double destinationPressure) {
    SLineResult scratch;
    // An empty curve has no largest flow to probe at, and the line refuses a flow of zero, hence
    // the small positive one.
    const CPumpOperation::SInput in = Input(solver, line, boundary, destinationPressure,
                                            pump.Empty() ? 1e-3 : pump.MaxFlow(), scratch);
    CPumpOperation::SResult r = CPumpOperation::Solve(pump, in);
    if (!r.Solved())
        return r;
    // The pressures with the pump, checked as the line checks its own.
    const double pv = std::isnan(in.m_dVapourPressure) ? 0.0 : in.m_dVapourPressure;
    for (std::size_t k = 0; k < r.m_adPressure.size(); ++k) {
        const double p = r.m_adPressure[k];
        int code = 0;
        // Zero is tested first so that a boundary gets one code: with a vapour pressure of 2300
        // Pa, -100 Pa is reported as not positive and 1500 Pa as below vapour pressure.
        if (p <= 0.0)
            code = CLineSolver::kPressureNotPositive;
        else if (pv > 0.0 && p < pv)
            code = CLineSolver::kBelowVapourPressure;
        if (code == 0)
            continue;
        r.m_anWarnings.push_back(code);
        r.m_astrWarnings.push_back(LineWarningText(code) + " at boundary " + std::to_string(k));
        // The first warning sets the status, and one already set by the search stays. Later
        // warnings still reach both lists.
        if (r.m_nStatus == 0) {
            r.m_nStatus = code;
            r.m_strMessage = StatusMessageText(code);
        }
    }
    return r;
}

double CLinePump::NpshAvailable(CLineSolver& solver, const CLine& line, int boundary,
                                double volumeFlow, double vapourPressure, int& status,
                                std::string& message) {
    status = 0;
    message.clear();
    // A line of n segments has n + 1 boundaries, so n itself, the destination, is valid.
    if (boundary < 0 || boundary > static_cast<int>(line.m_aSegments.size())) {
        status = CPumpOperation::kBadBoundary;
        message = StatusMessageText(status);
        return kNaN;
    }
    SLineResult r;
    solver.SolveVolumeFlow(line, volumeFlow, r);
    if (!r.Solved()) {
        status = r.nStatus;
        message = r.strMessage;
        return kNaN;
    }
    const double pv = vapourPressure > 0.0 ? vapourPressure : CLineSolver::VapourPressure(line, r);
    // Written as a negation so that NaN is refused along with zero and below.
    if (!(pv > 0.0)) {
        status = CPumpOperation::kVapourPressureUnknown;
        message = StatusMessageText(status);
        return kNaN;
    }
    return CNpshAvailable::FromSuctionPressure(
        r.adBoundaryPressure[static_cast<std::size_t>(boundary)], pv, r.dDensity);
}

std::vector<std::string> CLinePump::BoundaryLabels(const CLine& line) {
    std::vector<std::string> labels = {"inlet (source)"};
    // Label k belongs to boundary k. Two unlabelled segments give "inlet (source)", "after segment
    // 1" and "after segment 2 (destination)".
    for (std::size_t i = 0; i < line.m_aSegments.size(); ++i) {
        std::string s = "after segment " + std::to_string(i + 1);
        if (!line.m_aSegments[i].m_strLabel.empty())
            s += " \"" + line.m_aSegments[i].m_strLabel + "\"";
        if (i + 1 == line.m_aSegments.size())
            s += " (destination)";
        labels.push_back(s);
    }
    return labels;
}
