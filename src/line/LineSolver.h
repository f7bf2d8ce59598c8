#pragma once
#include "batch/CaseResult.h"
#include "batch/CaseWorker.h"
#include "line/Line.h"
#include "line/LineResult.h"

#include <vector>

class CCaseSolver;

// Solves lines. Every segment goes through the calculator's own solver: one
// calculation of the segment's conduit, wall and length with the line's
// fluid at its inlet state and the line's flow (CCaseWorker, the same
// document reused), which gives the velocity, Reynolds number, regime,
// Fanning factor and friction loss with the calculator's status and
// warnings. The fittings' K, the fixed losses and the static head are then
// added in the calculator's own form, dP = (K/4 + f L/D) 2 rho V^2, so a
// segment's friction plus fittings loss is what a calculation with that K
// gives.
//
// Given the pressure at both ends, the flow is the root of the monotone
// total-loss function dP(Q) = p_in - p_out(Q), found by a bracketed search
// (see SolvePressures); a search that does not settle is an error, never a
// silent answer.
//
// One solver per thread (it keeps a calculation document); the case solver
// is shared and only read.
class CLineSolver {
  public:
    // Line errors and warnings (messages: the string table, 10000 + |code|).
    static constexpr int kSegmentFailed = -1050;       // a segment's calculation failed
    static constexpr int kNoSegments = -1051;          // a line without segments
    static constexpr int kNoFlowReachesOutlet = -1052; // given pressures below the static head
    static constexpr int kSearchNotConverged = -1053;  // the flow search did not settle
    static constexpr int kBadFitting = -1054;          // a fitting that cannot be worked out
    static constexpr int kBadAreaChange = -1055; // contraction/expansion without a step in size
    static constexpr int kBadGiven = -1056;      // no or a non-positive flow / pressure given
    static constexpr int kBelowVapourPressure = 3020; // a boundary below the vapour pressure
    static constexpr int kPressureNotPositive = 3021; // a boundary at or below zero (absolute)
    static constexpr int kSegmentMeanDensity = 3022;  // gas segment: drop 10..40 % of its inlet P
    static constexpr int kSegmentCompressible = 3023; // gas segment: drop over 40 % of its inlet P
    static constexpr int kVelocityAboveLimit = 3024;  // a segment faster than the line's limit
    static constexpr int kLineMeanDensity = 3025;     // gas line: drop 10..40 % of the inlet P
    static constexpr int kLineCompressible = 3026;    // gas line: drop over 40 % of the inlet P

    // The given-pressures search stops when the pressure balance is met to
    // kPressureTolerance of the frictional pressure difference (the given
    // difference less the static head) plus kPressureFloor, or when the
    // flow bracket is narrower than kFlowTolerance relative; at most
    // kMaxSolves given-flow solves.
    static constexpr double kPressureTolerance = 1e-9;
    static constexpr double kPressureFloor = 1e-6; // Pa
    static constexpr double kFlowTolerance = 1e-13;
    static constexpr int kMaxSolves = 200;

    static constexpr double kGravity = 9.80665; // m/s2, standard

    explicit CLineSolver(const CCaseSolver& solver);
    CLineSolver(const CLineSolver&) = delete;
    CLineSolver& operator=(const CLineSolver&) = delete;

    // Solves the line for what it gives (CLine::m_nGiven).
    SLineResult Solve(const CLine& line);
    void Solve(const CLine& line, SLineResult& result);

    // Given the volume flow (m3/s) or the mass flow (kg/s), from the line's
    // inlet pressure.
    void SolveVolumeFlow(const CLine& line, double volumeFlow, SLineResult& result);
    void SolveMassFlow(const CLine& line, double massFlow, SLineResult& result);
    // Given the inlet and outlet pressures (Pa absolute): the flow.
    void SolvePressures(const CLine& line, double inletPressure, double outletPressure,
                        SLineResult& result);

    // The fluid's vapour pressure at the line's temperature that the checks
    // use (Pa); 0 when not known. The user's value when the line gives one;
    // for water (a record named "Water" or "H2O", or "Steam") the IAPWS-IF97
    // saturation pressure; else the calculation's own estimate when the
    // line asks for the state test (test_state), which solved holds in
    // dVapourPressure after a given-flow solve; else 0 (not checked).
    static double VapourPressure(const CLine& line, const SLineResult& solved);

  private:
    // The given-flow solve at inlet pressure pIn; mode is a CFlowCase
    // given mode (volume or mass flow).
    void SolveFlow(const CLine& line, std::int16_t mode, double value, double pIn,
                   SLineResult& result);
    // One segment's calculation and losses (the segment's case m_case
    // holds the line's fluid and flow); false when it failed (result then
    // carries the failure).
    bool SolveSegment(const CLine& line, std::size_t i, SLineResult& result);
    // The fittings' loss of segment i (Pa) with its K, or false and the message.
    bool FittingsLoss(const CLine& line, std::size_t i, SLineResult& result);
    void CheckAlongLine(const CLine& line, SLineResult& result) const;
    // A line whose sums (what) pass any double: status -1021 naming them,
    // and no totals.
    static void FailOutOfRange(const std::string& what, SLineResult& result);

    // The given-pressures search: its state, one solve at dFlow (false when
    // it failed; the result then says so), whether the balance is met,
    // the bracketing of the root (false when the search ended there) and
    // the regula falsi within the bracket.
    struct SSearch {
        double dInlet = 0, dTarget = 0, dFixedPart = 0, dRoot = 0, dTolerance = 0;
        double dFlow = 0, dG = 0, dLo = 0, dGLo = 0, dHi = 0, dGHi = 0;
        int nSolves = 0;
    };
    bool TrySolve(const CLine& line, SSearch& search, SLineResult& result);
    bool Met(const SSearch& search, const SLineResult& result) const;
    bool Bracket(const CLine& line, SSearch& search, SLineResult& result);
    void SearchFlow(const CLine& line, SSearch& search, SLineResult& result);

    // What a segment's conduit alone fixes, kept from the last solve so that
    // the solves of a flow search or a pump curve work it out once: f_T and
    // the 3-K size term's D^0.3 for the hydraulic diameter and roughness.
    struct SConduitTerms {
        double dDiameter = -1, dRoughness = -1, dTurbulentDarcy = 0;
    };
    std::vector<SConduitTerms> m_aTerms;

    const CCaseSolver& m_solver;
    CCaseWorker m_worker;
    CFlowCase m_case;   // the segment's case, reused
    CCaseResult m_calc; // the segment's calculation, reused
    bool m_bGasLike;    // the line's fluid judged a gas or vapour
};
