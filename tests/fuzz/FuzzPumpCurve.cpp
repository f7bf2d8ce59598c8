// Fuzz target: a pump's curve read from a table, and where it runs on a line.
// Whatever the bytes, reading ends; a curve accepted passes through every
// point it was given, stays between the heads (and efficiencies) of each
// interval's ends, as a monotone fit must, and its affinity-law copies do the
// same. On a line whose system curve is a static head plus a term in the
// square of the flow (drawn from the input's bytes), an operating point
// reported lies on the curve and on the system curve, with every number
// finite; otherwise the status says why, and no number is given.
#include "DatabaseInvariants.h"

#include "line/PumpCurve.h"
#include "line/PumpOperation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr double kGravity = 9.80665;

// Between consecutive points the fit lies between their values (a little
// slack for rounding).
void CheckBetweenPoints(const CPumpCurve& pump) {
    const auto& pts = pump.Points();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double h = pump.Head(pts[i].m_dFlow);
        fuzzcheck::Require(std::fabs(h - pts[i].m_dHead) <= 1e-9 * std::fabs(pts[i].m_dHead),
                           "the head curve misses a point");
        if (i + 1 == pts.size())
            break;
        const double lo = std::min(pts[i].m_dHead, pts[i + 1].m_dHead);
        const double hi = std::max(pts[i].m_dHead, pts[i + 1].m_dHead);
        const double elo = std::min(pts[i].m_dEfficiency, pts[i + 1].m_dEfficiency);
        const double ehi = std::max(pts[i].m_dEfficiency, pts[i + 1].m_dEfficiency);
        for (int k = 1; k < 8; ++k) {
            const double q = pts[i].m_dFlow + (pts[i + 1].m_dFlow - pts[i].m_dFlow) * k / 8.0;
            const double head = pump.Head(q);
            fuzzcheck::Require(std::isfinite(head), "a head is not finite");
            fuzzcheck::Require(head >= lo - 1e-9 * hi && head <= hi + 1e-9 * hi,
                               "the head curve leaves its interval");
            if (pump.HasEfficiency()) {
                const double eta = pump.Efficiency(q);
                fuzzcheck::Require(eta >= elo - 1e-9 && eta <= ehi + 1e-9,
                                   "the efficiency curve leaves its interval");
            }
            if (pump.HasNpsh())
                fuzzcheck::Require(std::isfinite(pump.NpshRequired(q)),
                                   "an NPSH required is not finite");
        }
    }
}

// Two numbers from 0 to 1 drawn from the whole input, so that every curve
// the fuzzer finds meets lines of many static heads and losses.
void SystemOf(const std::uint8_t* data, std::size_t size, double& a, double& b) {
    std::uint32_t sum = 0, mix = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        sum += data[i];
        mix = (mix ^ data[i]) * 16777619u;
    }
    a = (sum % 256) / 255.0;
    b = (mix >> 24) / 255.0;
}

void CheckOperatingPoint(const CPumpCurve& pump, const std::uint8_t* data, std::size_t size) {
    constexpr double rho = 998.0;
    // A static head of -20 m to 200 m, a loss of up to four times the
    // curve's first head at its largest flow.
    double a = 0, b = 0;
    SystemOf(data, size, a, b);
    const double staticHead = -20.0 + 220.0 * a;
    const double qMax = pump.MaxFlow();
    const double k = pump.Points().front().m_dHead * 4.0 * b / (qMax * qMax);
    CPumpOperation::SInput in;
    in.m_nSegments = 1;
    in.m_nBoundary = 0;
    in.m_dSourcePressure = 2e5;
    in.m_dDestinationPressure = 2e5 + rho * kGravity * staticHead;
    in.m_dLift = 0;
    in.m_dVapourPressure = 2339.0;
    in.m_solve = [&](double q, CPumpOperation::SLineAtFlow& out) {
        out.m_nStatus = 0;
        out.m_dDensity = rho;
        out.m_adPressure = {in.m_dSourcePressure,
                            in.m_dSourcePressure - rho * kGravity * k * q * q};
    };
    const CPumpOperation::SResult r = CPumpOperation::Solve(pump, in);
    if (!r.Solved()) {
        fuzzcheck::Require(!r.m_strMessage.empty(), "a failed operating point has no message");
        return;
    }
    fuzzcheck::Require(std::isfinite(r.m_dFlow) && std::isfinite(r.m_dHead) &&
                           std::isfinite(r.m_dFluidPower) && std::isfinite(r.m_dSuctionPressure) &&
                           std::isfinite(r.m_dDischargePressure),
                       "an operating point holds a number that is not finite");
    fuzzcheck::Require(r.m_dFlow >= pump.MinFlow() && r.m_dFlow <= qMax,
                       "the operating point is off the curve's flows");
    const auto system = [&](double q) { return staticHead + k * q * q; };
    const double scale = std::max({std::fabs(system(r.m_dFlow)), std::fabs(r.m_dHead), 1.0});
    fuzzcheck::Require(std::fabs(r.m_dHead - pump.Head(r.m_dFlow)) <= 1e-9 * scale,
                       "the operating head is not the curve's");
    // The flow is closed in to kFlowTolerance of the largest flow: within
    // that step of it the curves cross, the pump's head on one side of the
    // system's at a flow there, on the other side (or equal) at another. The
    // flows looked at are the step's ends, the answer and the curve's points
    // in between (on a curve of absurd flows the step may hold several).
    const double step = 2.0 * CPumpOperation::kFlowTolerance * qMax;
    const double below = std::max(r.m_dFlow - step, pump.MinFlow());
    const double above = std::min(r.m_dFlow + step, qMax);
    const double f = r.m_dHead - system(r.m_dFlow);
    double lowest = f, highest = f;
    auto look = [&](double q) {
        const double d = pump.Head(q) - system(q);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    };
    look(below);
    look(above);
    for (const CPumpCurve::SPoint& pt : pump.Points())
        if (pt.m_dFlow >= below && pt.m_dFlow <= above)
            look(pt.m_dFlow);
    fuzzcheck::Require((lowest <= 0 && highest >= 0) || std::fabs(f) <= 1e-9 * scale,
                       "the curves do not cross at the operating point");
    // A shaft power, or a warning saying why there is none.
    const bool warned =
        std::find(r.m_anWarnings.begin(), r.m_anWarnings.end(),
                  pump.HasEfficiency() ? CPumpOperation::kZeroEfficiency
                                       : CPumpOperation::kNoEfficiency) != r.m_anWarnings.end();
    fuzzcheck::Require((std::isfinite(r.m_dPower) && r.m_dPower > 0) || warned,
                       "an operating point has no shaft power and no warning why");
    fuzzcheck::Require(r.m_nStatus != 0 || r.m_anWarnings.empty(),
                       "an operating point with warnings has a clean status");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CPumpCurve pump;
    if (!pump.ReadCsv(text).empty()) {
        fuzzcheck::Require(pump.Empty(), "a curve refused keeps points");
        return 0;
    }
    fuzzcheck::Require(pump.Points().size() >= 3, "a curve accepted has fewer than three points");
    CheckBetweenPoints(pump);
    // Half speed and a 10 % trim: the same checks on the copies.
    CheckBetweenPoints(pump.AtSpeedRatio(0.5));
    CheckBetweenPoints(pump.Trimmed(0.9));
    CheckOperatingPoint(pump, data, size);
    return 0;
}
