/*
 * Solves the document's case over a range of flows and collects the points of its pressure drop
 * curve, with the operating point and the flows at the laminar and turbulent bounds. Compute
 * checks the range, then solves each flow from FlowAt on one scratch document whose case is
 * restored every time, so doc is only read. Messages are returned as text, an empty one meaning
 * success. DefaultRange proposes a range around the flow of the case.
 */
#include "plots/SystemCurve.h"

#include "calc/StatusText.h"
#include "plots/ScratchDoc.h"

#include <cmath>
#include <limits>

namespace {

bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

} // namespace

// Leaves point untouched when it returns false. A status of zero or above counts as solved and is
// kept in the point.
bool CSystemCurve::SolveCase(const CPipeDoc& doc, CCurvePoint& point) {
    CScratchDoc copy(doc);
    const std::int16_t s = copy.Calculate();
    if (s < 0 || !Positive(copy.m_dVolumeFlow) || !std::isfinite(copy.m_dPressureDrop) ||
        !Positive(copy.m_dReynolds))
        return false;
    point = {copy.m_dVolumeFlow, copy.m_dPressureDrop, copy.m_dVelocity,
             copy.m_dReynolds,   copy.m_dFriction,     s};
    return true;
}

bool CSystemCurve::DefaultRange(const CPipeDoc& doc, double& dFrom, double& dTo) {
    CCurvePoint op{};
    // If the case cannot be solved, the flow standing in the document is used instead.
    const double q = SolveCase(doc, op) ? op.dVolumeFlow : doc.m_dVolumeFlow;
    dFrom = dTo = 0;
    // The products are tested too, as a very large or very small q could overflow or become zero.
    // On failure both ends are 0.
    if (!Positive(q) || !Positive(q * kDefaultToFactor) || !Positive(q * kDefaultFromFactor))
        return false;
    dFrom = q * kDefaultFromFactor;
    dTo = q * kDefaultToFactor;
    return true;
}

std::string CSystemCurve::CheckRange(double dFrom, double dTo, int nPoints, bool bLog) {
    if (!std::isfinite(dFrom) || !std::isfinite(dTo))
        return "The flow range must be given by two numbers.";
    // Tested ahead of the general rule, so that a logarithmic range starting at zero gets the
    // message that explains it.
    if (bLog && !(dFrom > 0))
        return "A logarithmic flow range must start above zero.";
    if (!(dFrom >= 0) || !(dTo > dFrom))
        return "The flow range must start at zero or above and end above its start.";
    if (nPoints < 2 || nPoints > kMaxPoints)
        return "The number of points must be between 2 and " + std::to_string(kMaxPoints) + ".";
    return {};
}

double CSystemCurve::FlowAt(double dFrom, double dTo, int nPoints, bool bLog, int n) {
    if (n <= 0)
        return dFrom;
    if (n >= nPoints - 1)
        return dTo;
    // The ends were returned above exactly as given, so nPoints - 1 is at least 2 here. For 1 to
    // 100 in 3 points, the middle one is 10 on the logarithmic scale and 50.5 on the linear one.
    const double t = static_cast<double>(n) / (nPoints - 1);
    if (bLog)
        return std::exp(std::log(dFrom) + t * (std::log(dTo) - std::log(dFrom)));
    return dFrom + t * (dTo - dFrom);
}

std::string CSystemCurve::Compute(const CPipeDoc& doc, double dFrom, double dTo, int nPoints,
                                  bool bLog) {
    m_aPoints.clear();
    m_nFirstError = 0;
    m_bOverflow = false;
    m_dLaminarFlow = m_dTurbulentFlow = 0;
    CCurvePoint op{};
    // Solved before the range is checked, so the operating point is there even when the range is
    // refused.
    m_bOperatingPoint = SolveCase(doc, op);
    m_dOperatingFlow = m_bOperatingPoint ? op.dVolumeFlow : 0;
    m_dOperatingPressureDrop = m_bOperatingPoint ? op.dPressureDrop : 0;
    m_dOperatingReynolds = m_bOperatingPoint ? op.dReynolds : 0;

    std::string message = CheckRange(dFrom, dTo, nPoints, bLog);
    if (!message.empty())
        return message;

    m_aPoints.reserve(static_cast<std::size_t>(nPoints));
    CScratchDoc point(doc);
    for (int n = 0; n < nPoints; ++n) {
        // The case afresh for each point: Calculate writes its results (and
        // may move T and P to a range limit) into the document it solves.
        point.CopyCase(doc);
        // Has to follow CopyCase, which overwrites both the input mode and the flow.
        point.m_nInputMode = CPipeDoc::InputVolumeFlow;
        point.m_dVolumeFlow = FlowAt(dFrom, dTo, nPoints, bLog, n);
        // A linear range may start at zero. That point is entered without solving, and its
        // friction factor is NaN because there is no flow to have one.
        if (point.m_dVolumeFlow == 0) {
            m_aPoints.push_back({0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0});
            continue;
        }
        const std::int16_t s = point.Calculate();
        // Results the calculator cannot show are left out like overflows.
        if (s == CPipeDoc::kResultOutOfRange) {
            m_bOverflow = true;
            continue;
        }
        if (s < 0) {
            // Only the first error is kept, and its text is returned only if no point at all was
            // obtained.
            if (m_nFirstError == 0)
                m_nFirstError = s;
            continue;
        }
        if (!std::isfinite(point.m_dPressureDrop) || !std::isfinite(point.m_dReynolds) ||
            !std::isfinite(point.m_dVelocity)) {
            m_bOverflow = true;
            continue;
        }
        m_aPoints.push_back({point.m_dVolumeFlow, point.m_dPressureDrop, point.m_dVelocity,
                             point.m_dReynolds, point.m_dFriction, s});
    }
    if (m_aPoints.empty())
        return m_nFirstError != 0 ? StatusMessageText(m_nFirstError)
                                  : "No flow of the range gives numbers that can be drawn.";

    // Re = rho/mu * D * Q/A: one solved point gives the proportion.
    const CCurvePoint& p = m_aPoints.back();
    // If the point at zero flow is the only one, 0 / 0 gives NaN, Positive refuses it and both
    // bounds stay 0.
    const double flowPerReynolds = p.dVolumeFlow / p.dReynolds;
    if (Positive(flowPerReynolds)) {
        m_dLaminarFlow = kLaminarBound * flowPerReynolds;
        m_dTurbulentFlow = kTurbulentBound * flowPerReynolds;
    }
    return {};
}
