/*
 * Solves a line by marching from inlet to outlet: each segment's conduit is calculated at the
 * line's flow, its losses and static head are added, and its outlet pressure becomes the next
 * segment's inlet. Solve picks the route by the given quantity, SolveFlow resets the result and
 * runs the march, and SolveSegment with FittingsLoss fills one segment. CheckAlongLine then
 * compares the finished profile with the limits and sets the status. The case, the calculation's
 * result, the gas-like flag and the table of conduit terms are members reused from solve to solve,
 * so one solver must not run two solves at once.
 */
#include "line/LineSolver.h"

#include "batch/CaseChecks.h"
#include "batch/CaseSolver.h"
#include "calc/PipeDoc.h"
#include "calc/StatusText.h"
#include "flowcheck/CompressibilityCheck.h"
#include "flowcheck/IapwsSaturation.h"
#include "fluids/FluProp.h"
#include "line/LineText.h"
#include "line/LineWarnings.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The fluid's name in a line says water.
bool IsWaterName(const std::string& name) {
    // Case and anything from " {" on are ignored, so "Water {x}" counts as water. The prefix test
    // includes the space: "water vapour" matches, "waterglass" does not.
    std::string n = CLineText::Lower(name);
    const std::size_t brace = n.find(" {");
    if (brace != std::string::npos)
        n.resize(brace);
    return n == "water" || n == "h2o" || n == "steam" || n.rfind("water ", 0) == 0;
}

// Messages count segments from 1, while nFailedSegment and nWhere count from 0.
std::string SegmentName(const CLine& line, std::size_t i) {
    std::string s = "segment " + std::to_string(i + 1);
    const std::string& label = line.m_aSegments[i].m_strLabel;
    if (!label.empty())
        s += " \"" + label + "\"";
    return s;
}

} // namespace

CLineSolver::CLineSolver(const CCaseSolver& solver)
    : m_solver(solver), m_worker(solver), m_bGasLike(false) {}

SLineResult CLineSolver::Solve(const CLine& line) {
    SLineResult r;
    Solve(line, r);
    return r;
}

void CLineSolver::Solve(const CLine& line, SLineResult& r) {
    // m_dGiven is a volume flow, a mass flow or an outlet pressure depending on m_nGiven, so it
    // must not be read without this switch.
    switch (line.m_nGiven) {
    case CLine::GivenVolumeFlow:
        SolveVolumeFlow(line, line.m_dGiven, r);
        return;
    case CLine::GivenMassFlow:
        SolveMassFlow(line, line.m_dGiven, r);
        return;
    case CLine::GivenOutletPressure:
        SolvePressures(line, line.m_dPressure, line.m_dGiven, r);
        return;
    default:
        // A full reset, so that nothing from an earlier solve stays in a result the caller reuses.
        r = SLineResult();
        r.nStatus = kBadGiven;
        r.strMessage = "no given quantity: give one of volume_flow, mass_flow, outlet_pressure";
        return;
    }
}

void CLineSolver::SolveVolumeFlow(const CLine& line, double q, SLineResult& r) {
    SolveFlow(line, CFlowCase::GivenVolumeFlow, q, line.m_dPressure, r);
}

void CLineSolver::SolveMassFlow(const CLine& line, double m, SLineResult& r) {
    SolveFlow(line, CFlowCase::GivenMassFlow, m, line.m_dPressure, r);
}

void CLineSolver::SolveFlow(const CLine& line, std::int16_t mode, double value, double pIn,
                            SLineResult& r) {
    // The result is reset field by field instead of being replaced, so its vectors and texts keep
    // their storage when a search solves the same line at many flows.
    const std::size_t n = line.m_aSegments.size();
    r.nStatus = 0;
    r.strMessage.clear();
    r.nFailedSegment = -1;
    r.dVolumeFlow = r.dMassFlow = r.dDensity = r.dViscosity = 0;
    r.dTemperature = line.m_dTemperature;
    r.dVapourPressure = 0;
    r.dInletPressure = pIn;
    r.dOutletPressure = r.dPressureDrop = 0;
    r.dFrictionLoss = r.dFittingsLoss = r.dFixedLoss = r.dStaticHead = 0;
    r.aWarnings.clear();
    // Resizing does not clear entries already there. After a failure, segments behind the failing
    // one have not been solved and must not be read.
    r.aSegments.resize(n);
    r.adBoundaryPressure.assign(n + 1, 0.0);
    // Both vectors are emptied, so that a result without segments does not show a lone inlet
    // pressure.
    if (n == 0) {
        r.nStatus = kNoSegments;
        r.strMessage = CLineWarnings::StatusText(kNoSegments);
        r.aSegments.clear();
        r.adBoundaryPressure.clear();
        return;
    }
    // The negated comparison also refuses NaN, and the second test refuses infinity.
    if (!(value > 0) || !std::isfinite(value)) {
        r.nStatus = kBadGiven;
        r.strMessage = CLineWarnings::StatusText(kBadGiven) + ": the flow must be above zero";
        return;
    }
    // The line's fluid and flow, the same for every segment's case.
    m_case.m_strFluid = line.m_strFluid;
    m_case.m_dDensity = line.m_dDensity;
    m_case.m_dViscosity = line.m_dViscosity;
    m_case.m_dTemperature = line.m_dTemperature;
    m_case.m_dPressure = pIn;
    m_case.m_bTestState = line.m_bTestState;
    m_case.m_bDisableJst = line.m_bDisableJst;
    // Fittings are kept out of the calculation because their K can depend on the segment's
    // Reynolds number and diameter, known once the conduit is solved. FittingsLoss adds them
    // afterwards.
    m_case.m_dKFactor = 0.0;
    m_case.SetGiven(static_cast<CFlowCase::Given>(mode), value);

    // SolveSegment reads boundary i as its inlet, so the first must be set before the loop and
    // each outlet stored before the next segment.
    r.adBoundaryPressure[0] = pIn;
    for (std::size_t i = 0; i < n; ++i) {
        if (!SolveSegment(line, i, r)) {
            r.nFailedSegment = static_cast<int>(i);
            // The sums so far cover part of the line, so they are cleared and not left to pass for
            // totals.
            r.dOutletPressure = r.dPressureDrop = 0;
            r.dFrictionLoss = r.dFittingsLoss = r.dFixedLoss = r.dStaticHead = 0;
            return;
        }
        const SSegmentResult& s = r.aSegments[i];
        r.adBoundaryPressure[i + 1] = s.dOutletPressure;
        r.dFrictionLoss += s.dFrictionLoss;
        r.dFittingsLoss += s.dFittingsLoss;
        r.dFixedLoss += s.dFixedLoss;
        r.dStaticHead += s.dStaticHead;
    }
    r.dOutletPressure = r.adBoundaryPressure[n];
    // From 500 kPa, a segment losing 20 kPa and one gaining 5 kPa by a fall give an outlet of 485
    // kPa and a drop of 15 kPa. The drop is negative when the line gains pressure.
    r.dPressureDrop = pIn - r.dOutletPressure;
    // Every segment's pressures are finite, yet the line's sums need not
    // be: losses of 1e308 Pa in two segments, each given back by a fall as
    // deep, keep every boundary finite while the summed fixed loss and
    // static head pass any double; so does the drop from a huge inlet
    // pressure to a huge negative outlet one. Such a line has no totals to
    // report.
    for (const double total :
         {r.dPressureDrop, r.dFrictionLoss, r.dFittingsLoss, r.dFixedLoss, r.dStaticHead})
        if (!std::isfinite(total)) {
            // No single segment is to blame, so nFailedSegment stays -1.
            FailOutOfRange("the line's totals", r);
            return;
        }
    // Comes last because it needs every boundary pressure and the line's total drop.
    CheckAlongLine(line, r);
}

// Clears the totals but leaves the segments and boundary pressures, which were finite when this is
// called.
void CLineSolver::FailOutOfRange(const std::string& what, SLineResult& r) {
    r.nStatus = CPipeDoc::kResultOutOfRange;
    r.strMessage = what + ": " + CCaseChecks::Sentence(r.nStatus) + " (status " +
                   std::to_string(r.nStatus) + ")";
    r.dOutletPressure = r.dPressureDrop = 0;
    r.dFrictionLoss = r.dFittingsLoss = r.dFixedLoss = r.dStaticHead = 0;
}

// Needs m_case filled with the line's fluid and flow, boundary i set, and the segments before i
// solved. Returns false with the line's status and message set; its caller then fills
// nFailedSegment and clears the totals.
bool CLineSolver::SolveSegment(const CLine& line, std::size_t i, SLineResult& r) {
    const CLineSegment& seg = line.m_aSegments[i];
    m_case.TakeConduit(seg.m_Conduit);
    m_worker.Solve(m_case, m_calc);

    SSegmentResult& s = r.aSegments[i];
    s.nStatus = m_calc.m_nStatus;
    s.strMessage.assign(m_calc.m_strMessage);
    if (!m_calc.Solved()) {
        s.astrWarnings.clear();
        // An input error keeps its own status. Any other failure becomes kSegmentFailed for the
        // line, with the calculator's number in the text and in the segment's nStatus.
        r.nStatus = m_calc.m_nStatus == CCaseResult::kInputError ? SLineResult::kInputError
                                                                 : kSegmentFailed;
        r.strMessage = SegmentName(line, i) + ": " + m_calc.m_strMessage;
        if (m_calc.m_nStatus != CCaseResult::kInputError)
            r.strMessage += " (status " + std::to_string(m_calc.m_nStatus) + ")";
        return false;
    }
    // The calculation judges compressibility at the line's inlet pressure;
    // the line judges each segment at its own inlet instead. Its note that
    // the fluid's density does not depend on the pressure is no warning in
    // a line: every segment is given the pressure at its inlet by the line
    // itself, and a liquid whose density ignores it is the usual case.
    // The texts keep their storage from solve to solve.
    std::size_t k = 0;
    for (const std::string& w : m_calc.m_astrWarnings) {
        // The note is recognised by its exact text, so the two strings must stay identical.
        if (w == m_calc.m_strCompressibility)
            continue;
        // The text is matched by its first nine characters, and the flag must agree, so another
        // warning with the same start is kept while the flag is off.
        if (m_calc.m_bPressureIgnored && w.compare(0, 9, "P ignored") == 0)
            continue;
        if (k < s.astrWarnings.size())
            s.astrWarnings[k].assign(w);
        else
            s.astrWarnings.push_back(w);
        ++k;
    }
    // Drops what an earlier solve left behind: with three old texts and one kept now, the first
    // was overwritten and the other two go.
    s.astrWarnings.resize(k);
    // Fluid and flow are the same in every segment's case, so the first segment speaks for the
    // line. A given mass flow gets its volume flow here, and the other way round.
    if (i == 0) {
        r.dDensity = m_calc.m_dDensity;
        r.dViscosity = m_calc.m_dViscosity;
        r.dTemperature = m_calc.m_dTemperature;
        r.dVolumeFlow = m_calc.m_dVolumeFlow;
        r.dMassFlow = m_calc.m_dMassFlow;
        // The calculation's saturation-pressure estimate (state test only).
        r.dVapourPressure = m_calc.m_dPsatEstimate > 0 ? m_calc.m_dPsatEstimate : 0;
        // A fluid record that says gas or saturated vapour decides at once, and a liquid one rules
        // it out. A record in any other state, or a fluid with no record, is judged by its
        // density.
        m_bGasLike = m_calc.m_nFluidRecord > 0
                         ? (m_solver.Fluid(m_calc.m_nFluidRecord).m_nState == CFluProp::gas ||
                            m_solver.Fluid(m_calc.m_nFluidRecord).m_nState == CFluProp::satVapour)
                         : false;
        if (m_calc.m_nFluidRecord > 0) {
            const int state = m_solver.Fluid(m_calc.m_nFluidRecord).m_nState;
            if (state != CFluProp::liquid && state != CFluProp::satLiquid && !m_bGasLike)
                m_bGasLike = m_calc.m_dDensity < CCompressibilityCheck::kGasLikeDensity;
        } else {
            m_bGasLike = m_calc.m_dDensity < CCompressibilityCheck::kGasLikeDensity;
        }
    }
    s.dDiameter = m_calc.m_dDiameter;
    s.dFlowArea = m_calc.m_dFlowArea;
    s.dRoughness = m_calc.m_dRoughness;
    s.dLength = seg.m_Conduit.m_dLength;
    s.dElevation = seg.m_dElevation;
    s.dVelocity = m_calc.m_dVelocity;
    s.dReynolds = m_calc.m_dReynolds;
    s.strRegime.assign(m_calc.m_strRegime);
    s.dFanning = m_calc.m_dFanning;
    if (m_aTerms.size() < line.m_aSegments.size())
        m_aTerms.resize(line.m_aSegments.size());
    // The fully turbulent factor depends on diameter and roughness, not on flow, so it is
    // remembered per segment position. Comparing both values exactly makes a changed conduit, or
    // another line in the same solver, compute it anew.
    SConduitTerms& terms = m_aTerms[i];
    if (terms.dDiameter != s.dDiameter || terms.dRoughness != s.dRoughness) {
        terms.dDiameter = s.dDiameter;
        terms.dRoughness = s.dRoughness;
        terms.dTurbulentDarcy = CFitting::FullyTurbulentDarcy(s.dDiameter, s.dRoughness);
    }
    s.dTurbulentDarcy = terms.dTurbulentDarcy;
    s.dFrictionLoss = m_calc.m_dPressureDrop; // K = 0: the conduit's own friction
    // Must follow the velocity, Reynolds number, flow area and turbulent factor above, which it
    // reads from the segment. It sets the line's status itself when it fails.
    if (!FittingsLoss(line, i, r))
        return false;
    double fixed = 0;
    // Each fixed loss is evaluated at the solved volume flow, so one that varies with flow follows
    // the search.
    for (const CFixedLoss& f : seg.m_aFixedLosses)
        fixed += f.At(m_calc.m_dVolumeFlow);
    s.dFixedLoss = fixed;
    // At 1000 kg/m3 a rise of 10 m costs about 98 kPa, and a fall of 10 m gives as much back.
    s.dStaticHead = m_calc.m_dDensity * kGravity * seg.m_dElevation;
    s.dPressureDrop = s.dFrictionLoss + s.dFittingsLoss + s.dFixedLoss + s.dStaticHead;
    s.dInletPressure = r.adBoundaryPressure[i];
    // This may be zero or negative. The march goes on regardless, and CheckAlongLine warns about
    // it, so a pressure search still gets a number to work with.
    s.dOutletPressure = s.dInletPressure - s.dPressureDrop;
    if (!std::isfinite(s.dOutletPressure)) {
        // An elevation or a loss past any number: no pressure to carry on with.
        s.nStatus = CPipeDoc::kResultOutOfRange;
        s.strMessage = StatusMessageText(s.nStatus);
        r.nStatus = kSegmentFailed;
        r.strMessage = SegmentName(line, i) + ": " + s.strMessage + " (status " +
                       std::to_string(s.nStatus) + ")";
        return false;
    }
    return true;
}

// Sums the K of the segment's fittings, all referred to the velocity in this segment, and turns
// the sum into one loss. Stops at the first fitting that cannot be used, before dFittingsK and
// dFittingsLoss are written.
bool CLineSolver::FittingsLoss(const CLine& line, std::size_t i, SLineResult& r) {
    SSegmentResult& s = r.aSegments[i];
    const double v = s.dVelocity;
    double K = 0;
    for (const CFittingUse& u : line.m_aSegments[i].m_aFittings) {
        const CFitting& f = u.m_Fitting;
        double k = 0;
        if (f.IsAreaChange()) {
            // Between the segment before and this one, referred to the
            // velocity in the smaller of the two, then to this segment's.
            const char* what = f.m_nMethod == CFitting::Contraction ? "contraction" : "expansion";
            if (i == 0) {
                r.nStatus = kBadAreaChange;
                r.strMessage = SegmentName(line, i) + ": " + f.m_strName + ": a " + what +
                               " joins the segment before to this one; the first segment has "
                               "none before it";
                return false;
            }
            // The area before comes from the result of the segment already solved, which is why
            // segments must run in order. Equal areas fail both kinds of change.
            const double aBefore = r.aSegments[i - 1].dFlowArea, aHere = s.dFlowArea;
            const bool ok =
                f.m_nMethod == CFitting::Contraction ? aBefore > aHere : aBefore < aHere;
            if (!ok) {
                r.nStatus = kBadAreaChange;
                r.strMessage = SegmentName(line, i) + ": " + f.m_strName + ": a " + what +
                               " needs a conduit " +
                               (f.m_nMethod == CFitting::Contraction ? "larger" : "smaller") +
                               " before this one";
                return false;
            }
            const double aSmall = std::min(aBefore, aHere), aLarge = std::max(aBefore, aHere);
            // For a contraction this segment is the smaller one and the ratio is 1. For an
            // expansion from 0.01 to 0.02 m2 it is 2: the velocity before was twice this one, so K
            // grows by 2 x 2 = 4.
            const double ratio = aHere / aSmall; // V_small / V_here
            k = f.AreaChangeK(aSmall, aLarge) * ratio * ratio;
        } else {
            k = f.K(s.dReynolds, s.dDiameter, s.dFlowArea, s.dTurbulentDarcy);
        }
        // A negative K would give pressure back, and NaN would spread into every later boundary,
        // so both stop the line here.
        if (!std::isfinite(k) || k < 0) {
            r.nStatus = kBadFitting;
            r.strMessage = SegmentName(line, i) + ": " + f.m_strName + ": its K is not finite";
            return false;
        }
        K += u.m_nCount * k;
    }
    s.dFittingsK = K;
    // The calculator's own form of the fitting term: (K/4) 2 rho V^2.
    s.dFittingsLoss = (K * 0.25) * m_calc.m_dDensity * v * v * 2.0;
    return true;
}

// Needs a solved result, since water is looked up at the solved temperature and other fluids use
// the estimate stored there. The user's value wins over both, and 0 means not known.
double CLineSolver::VapourPressure(const CLine& line, const SLineResult& solved) {
    if (line.m_dVapourPressure > 0)
        return line.m_dVapourPressure;
    if (line.m_strFluid.empty())
        return 0;
    if (IsWaterName(line.m_strFluid))
        return CIapwsSaturation::Pressure(solved.dTemperature);
    return solved.dVapourPressure;
}

void CLineSolver::CheckAlongLine(const CLine& line, SLineResult& r) const {
    const std::size_t n = r.aSegments.size();
    // The call reads the calculation's estimate from the very field it then replaces, so the field
    // must not be cleared first. For a gas-like fluid 0 switches the flashing check off.
    r.dVapourPressure = m_bGasLike ? 0 : VapourPressure(line, r);
    for (std::size_t b = 0; b <= n; ++b) {
        const double p = r.adBoundaryPressure[b];
        // Also true for NaN. A boundary that fails here skips the vapour test, so it gets one
        // warning and not two.
        if (!(p > 0))
            CLineWarnings::Add(r, kPressureNotPositive, static_cast<int>(b), line, p, 0);
        else if (r.dVapourPressure > 0 && p < r.dVapourPressure)
            CLineWarnings::Add(r, kBelowVapourPressure, static_cast<int>(b), line, p,
                               r.dVapourPressure);
    }
    // Warnings are added for boundaries first, then segments, then the whole line. The order
    // matters, because the first one can become the line's status.
    for (std::size_t i = 0; i < n; ++i) {
        const SSegmentResult& s = r.aSegments[i];
        if (m_bGasLike) {
            // Judged against the segment's own inlet: a drop of 10 kPa is 2% of 500 kPa but 20% of
            // 50 kPa, so a segment far down the line can warn where an equal one near the inlet
            // does not.
            const CCompressibilityCheck check(s.dInletPressure - s.dOutletPressure,
                                              s.dInletPressure, true);
            if (check.m_nVerdict == CCompressibilityCheck::UseMeanDensity)
                CLineWarnings::Add(r, kSegmentMeanDensity, static_cast<int>(i), line,
                                   check.m_dRatio, 0);
            else if (check.m_nVerdict == CCompressibilityCheck::Compressible)
                CLineWarnings::Add(r, kSegmentCompressible, static_cast<int>(i), line,
                                   check.m_dRatio, 0);
        }
        // A limit of zero or less turns the check off, and a velocity equal to the limit passes.
        if (line.m_dVelocityLimit > 0 && s.dVelocity > line.m_dVelocityLimit)
            CLineWarnings::Add(r, kVelocityAboveLimit, static_cast<int>(i), line, s.dVelocity,
                               line.m_dVelocityLimit);
    }
    if (m_bGasLike) {
        // The whole line is judged as well, since many small drops can add up to a large share of
        // the inlet pressure with no single segment standing out.
        const CCompressibilityCheck check(r.dPressureDrop, r.dInletPressure, true);
        if (check.m_nVerdict == CCompressibilityCheck::UseMeanDensity)
            CLineWarnings::Add(r, kLineMeanDensity, -1, line, check.m_dRatio, 0);
        else if (check.m_nVerdict == CCompressibilityCheck::Compressible)
            CLineWarnings::Add(r, kLineCompressible, -1, line, check.m_dRatio, 0);
    }
    // The line's status: the first warning of a segment's calculation, else
    // the first found along the line.
    for (const SSegmentResult& s : r.aSegments)
        if (s.nStatus > 0 && r.nStatus == 0) {
            r.nStatus = s.nStatus;
            r.strMessage = s.strMessage;
        }
    // Used when no calculation warned. The status is then a positive warning code, and the line
    // still counts as solved.
    if (r.nStatus == 0 && !r.aWarnings.empty()) {
        r.nStatus = r.aWarnings.front().nCode;
        r.strMessage = r.aWarnings.front().strText;
    }
}
