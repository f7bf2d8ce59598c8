#pragma once
#include "line/PumpCurve.h"

#include <functional>
#include <string>
#include <vector>

// Where a pump runs on a line, and whether it cavitates there.
//
// The line runs from a source (a tank: the absolute pressure on its liquid
// surface, the line's inlet) to a destination (the absolute pressure on its
// surface, the line's outlet); the segments' elevation changes (outlet minus
// inlet, up positive) make the static lift. The pump sits at segment
// boundary N (0: before the first segment); the segments before it are its
// suction side. The system curve is the head the line needs at flow Q:
//
//   H_sys(Q) = (p_dest - p_out(Q)) / (rho g),
//
// p_out(Q) being the line's outlet pressure at Q without the pump (the
// source's pressure less every loss and the static lift), so H_sys(0) is the
// static head (p_dest - p_source) / (rho g) + sum(dz). The operating point
// is the root of H_pump(Q) - H_sys(Q) within the pump curve's flows: the
// curve's points are scanned from the largest flow down (intervals where
// the head rises are split in four) for the crossing at the largest flow,
// which is then closed in by a bracketed root search (Brent's method) to a
// flow within kFlowTolerance of the curve's largest flow. A pump whose head
// is below the system's at every flow, or still above it at the curve's
// largest flow, has no operating point: a status of its own, no number.
//
// At the operating point: the shaft power rho g Q H / efficiency; the
// pressures along the line (unchanged before the pump, raised by rho g H
// from it on); the NPSH available from the pressure the line has at the
// suction, (p_suction - p_vapour) / (rho g) (CNpshAvailable), the NPSH
// required from the curve, the margin and a warning below the margin limit.
class CPumpOperation {
  public:
    // Status codes (errors) and warnings.
    static constexpr int kBadCurve = -1060;
    static constexpr int kTooWeak = -1061;
    static constexpr int kRunsOffCurve = -1062;
    static constexpr int kBadBoundary = -1063;
    static constexpr int kLineFailed = -1064;
    static constexpr int kVapourPressureUnknown = -1069;
    static constexpr int kLowMargin = 3030;
    static constexpr int kCavitates = 3031;
    static constexpr int kNoEfficiency = 3032;
    static constexpr int kNoNpshRequired = 3033;
    static constexpr int kNoNpsh = 3034;
    static constexpr int kZeroEfficiency = 3035;

    // The root search closes in on the flow to this fraction of the curve's
    // largest flow.
    static constexpr double kFlowTolerance = 1e-10;

    // The line without the pump at one flow.
    struct SLineAtFlow {
        int m_nStatus = 0;                // the line's status (< 0: failed)
        std::string m_strMessage;         // its message (naming the segment)
        double m_dDensity = 0;            // kg/m3
        std::vector<double> m_adPressure; // Pa absolute at boundaries 0..n
    };
    using LineSolve = std::function<void(double volumeFlow, SLineAtFlow& out)>;

    struct SInput {
        LineSolve m_solve;
        int m_nSegments = 0;
        int m_nBoundary = 0;               // the pump's boundary, 0..m_nSegments
        double m_dSourcePressure = 0;      // Pa absolute on the source's surface
        double m_dDestinationPressure = 0; // Pa absolute on the destination's surface
        double m_dLift = 0;                // m, sum of the segments' elevation changes
        double m_dVapourPressure = 0;      // Pa; NaN when not known
    };

    struct SResult {
        int m_nStatus = 0;        // 0, the first warning, or an error
        std::string m_strMessage; // "" for 0
        std::vector<int> m_anWarnings;
        std::vector<std::string> m_astrWarnings; // in words
        double m_dFlow = 0;                      // m3/s
        double m_dHead = 0;                      // m
        double m_dEfficiency = 0;                // fraction; NaN without an efficiency curve
        double m_dPower = 0;                     // W shaft power; NaN without efficiency
        double m_dFluidPower = 0;                // W, rho g Q H
        double m_dDensity = 0;                   // kg/m3
        double m_dSuctionPressure = 0;           // Pa at the pump's inlet
        double m_dDischargePressure = 0;         // Pa at its outlet
        double m_dStaticHead = 0;                // m, the system curve at zero flow
        double m_dNpshAvailable = 0;             // m; NaN when the vapour pressure is unknown
        double m_dNpshRequired = 0;              // m; NaN without an NPSH curve
        double m_dNpshMargin = 0;                // m; NaN when either is
        double m_dMarginLimit = 0;               // m, CNpshAvailable::MarginLimit
        double m_dVapourPressure = 0;            // Pa as used
        std::vector<double> m_adPressure;        // Pa at boundaries 0..n with the pump
        int m_nLineSolves = 0;                   // line solves the search took
        bool Solved() const { return m_nStatus >= 0; }
    };

    static SResult Solve(const CPumpCurve& pump, const SInput& input);

    // The system curve: the head the line needs at each flow of flows (m);
    // NaN where the line fails. Zero flow gives the static head.
    static std::vector<double> SystemCurve(const SInput& input, const std::vector<double>& flows);
};
