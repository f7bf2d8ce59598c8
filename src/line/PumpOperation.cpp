/*
 * Finds the flow at which a pump's head equals the head a line needs, and reports power, pressures
 * and NPSH margin there. The line is known through the caller's m_solve callback, which returns
 * density and boundary pressures for one positive flow. Solve runs it at the pump's largest flow,
 * then at the flows of ScanFlows downwards until the sign changes, lets Brent close in, and runs
 * it once more at the root. That last solve feeds AtOperatingPoint, which adds the pump's pressure
 * rise and the warnings. SystemCurve uses the same callback without a pump.
 */
#include "line/PumpOperation.h"

#include "calc/StatusText.h"
#include "line/NpshAvailable.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double g = CNpshAvailable::kGravity;

// Brent's method on [a, b] with f(a) and f(b) of opposite signs: inverse
// quadratic interpolation or the secant where they step well inside the
// bracket, bisection otherwise (Brent, "Algorithms for Minimization without
// Derivatives", 1973, ch. 4). Always converges; tol is the flow's absolute
// tolerance.
template <class F> double Brent(F&& f, double a, double b, double fa, double fb, double tol) {
    // b is the best estimate, a the previous one, and c the far end of the bracket, with f(c)
    // opposite in sign to f(b). d is the current step and e the one before it.
    double c = a, fc = fa, d = b - a, e = d;
    for (int iter = 0; iter < 200; ++iter) {
        // The last step left b and c on the same side of the root, so the previous point a, which
        // lies on the other side, becomes the far end again.
        if ((fb > 0.0) == (fc > 0.0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        // Keeps the smaller residual at b, since b is what gets returned.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double m = 0.5 * (c - b);
        // Half the requested tolerance plus a rounding allowance that grows with b. Without the
        // latter, a very small tol could ask for steps that b cannot represent.
        const double t = 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5 * tol;
        if (std::fabs(m) <= t || fb == 0.0)
            return b;
        if (std::fabs(e) >= t && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            // With a equal to c there are just two distinct points, enough for the secant; three
            // points allow the inverse quadratic.
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            // Makes p non-negative and moves the sign into q, so the test below can compare sizes.
            // The step p / q is unchanged.
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            // Interpolation is accepted if the step stays within about three quarters of the way
            // from b to c and is shorter than half the step before last. Otherwise the bracket is
            // halved, which guards against slow or wild steps.
            if (2.0 * p < std::min(3.0 * m * q - std::fabs(t * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        // A step shorter than t is stretched to t towards c, so the iteration still moves and can
        // bring the far end across the root.
        b += std::fabs(d) > t ? d : (m > 0.0 ? t : -t);
        fb = f(b);
    }
    return b;
}

void AddWarning(CPumpOperation::SResult& r, int code) {
    r.m_anWarnings.push_back(code);
    r.m_astrWarnings.push_back(StatusMessageText(code));
    // The first warning added becomes the status and message, so the order of the calls sets the
    // priority. Later ones are kept in the lists.
    if (r.m_nStatus == 0) {
        r.m_nStatus = code;
        r.m_strMessage = StatusMessageText(code);
    }
}

CPumpOperation::SResult Failed(int code, const std::string& detail = {}) {
    CPumpOperation::SResult r;
    r.m_nStatus = code;
    r.m_strMessage = StatusMessageText(code);
    if (!detail.empty())
        r.m_strMessage += "\n" + detail;
    // NaN keeps a failed result from being read as a pump at zero flow or zero power.
    r.m_dFlow = r.m_dHead = r.m_dEfficiency = r.m_dPower = r.m_dFluidPower = kNaN;
    r.m_dNpshAvailable = r.m_dNpshRequired = r.m_dNpshMargin = kNaN;
    return r;
}

// The result at the operating point q, with at the line solved there.
CPumpOperation::SResult AtOperatingPoint(const CPumpCurve& pump, const CPumpOperation::SInput& in,
                                         double q, double density,
                                         const CPumpOperation::SLineAtFlow& at, int solves) {
    using Op = CPumpOperation;
    CPumpOperation::SResult r;
    r.m_nLineSolves = solves;
    r.m_dFlow = q;
    r.m_dHead = pump.Head(q);
    r.m_dDensity = density;
    r.m_dStaticHead =
        (in.m_dDestinationPressure - in.m_dSourcePressure) / (density * g) + in.m_dLift;
    r.m_dFluidPower = density * g * q * r.m_dHead;
    r.m_dEfficiency = pump.HasEfficiency() ? pump.Efficiency(q) : kNaN;
    // An efficiency of zero would divide by zero, so the power becomes NaN and a warning is added
    // below.
    r.m_dPower =
        pump.HasEfficiency() && r.m_dEfficiency > 0.0 ? r.m_dFluidPower / r.m_dEfficiency : kNaN;
    r.m_adPressure = at.m_adPressure;
    const double rise = density * g * r.m_dHead;
    // The pump's own boundary is raised as well, so that entry holds the discharge pressure. With
    // the pump at boundary 1 and a rise of 200000 Pa, 100000, 90000, 60000 becomes 100000, 290000,
    // 260000. The suction pressure, here 90000, therefore has to come from at and not from r.
    for (std::size_t k = static_cast<std::size_t>(in.m_nBoundary); k < r.m_adPressure.size(); ++k)
        r.m_adPressure[k] += rise;
    r.m_dSuctionPressure = at.m_adPressure[static_cast<std::size_t>(in.m_nBoundary)];
    r.m_dDischargePressure = r.m_dSuctionPressure + rise;
    r.m_dVapourPressure = in.m_dVapourPressure;
    r.m_dNpshAvailable = std::isnan(in.m_dVapourPressure)
                             ? kNaN
                             : CNpshAvailable::FromSuctionPressure(r.m_dSuctionPressure,
                                                                   in.m_dVapourPressure, density);
    r.m_dNpshRequired = pump.HasNpsh() ? pump.NpshRequired(q) : kNaN;
    // NaN on either side carries through the subtraction, so the margin is unknown when one of the
    // two is.
    r.m_dNpshMargin = r.m_dNpshAvailable - r.m_dNpshRequired;
    r.m_dMarginLimit = CNpshAvailable::MarginLimit(pump.HasNpsh() ? r.m_dNpshRequired : 0.0);
    // The most serious first: it becomes the status.
    if (std::isnan(r.m_dNpshAvailable))
        AddWarning(r, Op::kNoNpsh);
    else if (!pump.HasNpsh())
        AddWarning(r, Op::kNoNpshRequired);
    else if (r.m_dNpshMargin < 0.0)
        AddWarning(r, Op::kCavitates);
    else if (r.m_dNpshMargin < r.m_dMarginLimit)
        AddWarning(r, Op::kLowMargin);
    // A curve whose efficiency reaches zero (at shut-off, as catalogues
    // draw it) gives no shaft power where it does: the answer says so.
    if (!pump.HasEfficiency())
        AddWarning(r, Op::kNoEfficiency);
    else if (!(r.m_dEfficiency > 0.0))
        AddWarning(r, Op::kZeroEfficiency);
    return r;
}

// The flows the crossing is looked for at: the curve's points, an interval
// where the head rises split in four (a hump can hide a crossing).
std::vector<double> ScanFlows(const CPumpCurve& pump) {
    std::vector<double> nodes;
    const auto& pts = pump.Points();
    // The last point is left out because Solve evaluates the largest flow itself. A head rising
    // from 30 m at zero flow to 32 m at 0.008 m3/s gives the nodes 0, 0.002, 0.004 and 0.006.
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        nodes.push_back(pts[k].m_dFlow);
        if (pts[k + 1].m_dHead > pts[k].m_dHead)
            for (int j = 1; j < 4; ++j)
                nodes.push_back(pts[k].m_dFlow + (pts[k + 1].m_dFlow - pts[k].m_dFlow) * j / 4.0);
    }
    return nodes;
}

} // namespace

std::vector<double> CPumpOperation::SystemCurve(const SInput& in,
                                                const std::vector<double>& flows) {
    std::vector<double> heads;
    SLineAtFlow at;
    double density = kNaN;
    for (double q : flows) {
        if (q > 0.0) {
            in.m_solve(q, at);
            if (at.m_nStatus < 0 || at.m_adPressure.empty()) {
                heads.push_back(kNaN);
                continue;
            }
            density = at.m_dDensity;
            // If the destination is at 300000 Pa, the line ends at 100000 Pa and density times g
            // is 10000, the line lacks 20 m of head. A negative value means it would flow without
            // a pump.
            heads.push_back((in.m_dDestinationPressure - at.m_adPressure.back()) / (density * g));
        } else {
            heads.push_back(kNaN); // filled below, once a density is known
        }
    }
    // No positive flow was solved, yet the static head needs a density. One more solve gets it, at
    // the last flow or at a small 1e-3 m3/s if that is not positive. If this fails too, the
    // density stays NaN and so do the zero-flow heads.
    if (std::isnan(density) && !flows.empty()) {
        in.m_solve(flows.back() > 0.0 ? flows.back() : 1e-3, at);
        if (at.m_nStatus >= 0)
            density = at.m_dDensity;
    }
    for (std::size_t i = 0; i < flows.size(); ++i)
        if (!(flows[i] > 0.0))
            heads[i] =
                (in.m_dDestinationPressure - in.m_dSourcePressure) / (density * g) + in.m_dLift;
    return heads;
}

CPumpOperation::SResult CPumpOperation::Solve(const CPumpCurve& pump, const SInput& in) {
    if (pump.Empty())
        return Failed(kBadCurve);
    // Both ends are allowed: 0 puts the pump before the first segment and m_nSegments after the
    // last.
    if (in.m_nBoundary < 0 || in.m_nBoundary > in.m_nSegments)
        return Failed(kBadBoundary, "boundary " + std::to_string(in.m_nBoundary) +
                                        " of a line of " + std::to_string(in.m_nSegments) +
                                        " segments");
    SLineAtFlow at;
    int solves = 0;
    std::string failure;
    double density = kNaN;
    // H_pump - H_sys at q; NaN when the line fails there (failure says why).
    auto excess = [&](double q) {
        // The line is not solved at zero flow; the static head replaces it. This needs the density
        // of an earlier solve, which is why the search starts at the largest flow.
        if (q <= 0.0)
            return pump.Head(q) -
                   ((in.m_dDestinationPressure - in.m_dSourcePressure) / (density * g) +
                    in.m_dLift);
        ++solves;
        in.m_solve(q, at);
        // One pressure per boundary is required, since the outlet is read with back() and the
        // suction is later indexed by m_nBoundary.
        if (at.m_nStatus < 0 ||
            at.m_adPressure.size() != static_cast<std::size_t>(in.m_nSegments) + 1) {
            // Keeps the message of the first failure, the one that led to the NaN.
            if (failure.empty())
                failure = at.m_strMessage;
            return kNaN;
        }
        density = at.m_dDensity;
        return pump.Head(q) - (in.m_dDestinationPressure - at.m_adPressure.back()) / (density * g);
    };

    // The largest flow first: it gives the density, and a pump that still
    // beats the line there runs off its curve.
    const double qMax = pump.MaxFlow();
    const double fMax = excess(qMax);
    if (std::isnan(fMax))
        return Failed(kLineFailed, failure);
    if (fMax > 0.0) {
        SResult r = Failed(kRunsOffCurve);
        r.m_nLineSolves = solves;
        return r;
    }
    const std::vector<double> nodes = ScanFlows(pump);
    // b holds the flow where the pump does not beat the line and a will hold the one where it
    // does. With excess heads of +5, +2, -3 and -8 m at 0, 0.01, 0.02 and 0.03 m3/s, the scan goes
    // down to 0.01 and leaves the bracket 0.01 to 0.02.
    double b = qMax, fb = fMax, a = kNaN, fa = kNaN;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const double f = excess(nodes[i]);
        if (std::isnan(f))
            return Failed(kLineFailed, failure);
        // An exact zero at a positive flow is already the answer. At zero flow it does not count,
        // as the pump would just hold the static head without delivering.
        if (f > 0.0 || (f == 0.0 && nodes[i] > 0.0)) {
            a = nodes[i];
            fa = f;
            break;
        }
        b = nodes[i];
        fb = f;
    }
    if (std::isnan(a)) {
        SResult r = Failed(kTooWeak);
        r.m_nLineSolves = solves;
        return r;
    }
    // An exact hit at either end needs no search, and Brent is given residuals of opposite sign.
    // fb can be zero here only at the curve's largest flow.
    double q = fa == 0.0 ? a : (fb == 0.0 ? b : a);
    if (fa != 0.0 && fb != 0.0) {
        // A line that fails during the search gives NaN, and the returned flow is then no root, so
        // the recorded failure is checked before q is used.
        q = Brent(excess, a, b, fa, fb, kFlowTolerance * qMax);
        if (!failure.empty())
            return Failed(kLineFailed, failure);
    }
    if (!(q > 0.0)) {
        SResult r = Failed(kTooWeak);
        r.m_nLineSolves = solves;
        return r;
    }
    // The line at the operating point itself.
    if (std::isnan(excess(q)))
        return Failed(kLineFailed, failure);

    // The call to excess just above refilled at and density for exactly q. It is needed because
    // the last flow Brent tried may differ from the one it returned.
    return AtOperatingPoint(pump, in, q, density, at, solves);
}
