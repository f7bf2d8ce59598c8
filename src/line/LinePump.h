#pragma once
#include "line/Line.h"
#include "line/LineResult.h"
#include "line/PumpCurve.h"
#include "line/PumpOperation.h"

#include <string>

class CLineSolver;

// A pump on a line (CPumpOperation for a CLine): the line's inlet pressure
// is the source's surface pressure, its outlet pressure (the line given by
// its pressures) the destination's, the segments' elevation changes the
// static lift; the pump sits at segment boundary N. The line is solved
// through CLineSolver at each flow the search needs, from the source's
// pressure without the pump; the pressures from the pump on are then
// raised by its head and checked again against the vapour pressure and zero
// (the line's warnings 3020 and 3021 at the boundary they concern).
//
// The vapour pressure for the NPSH is the line's own choice
// (CLineSolver::VapourPressure: the user's value, water's IAPWS-IF97
// saturation pressure, or the calculation's estimate); a line without one
// gets the warning that the NPSH available is not known.
class CLinePump {
  public:
    // The destination's pressure: the line's outlet_pressure; a line given
    // by its flow has none (an input error naming it).
    static CPumpOperation::SResult Solve(CLineSolver& solver, const CLine& line,
                                         const CPumpCurve& pump, int boundary);
    // The same with the destination's pressure given (Pa absolute).
    static CPumpOperation::SResult Solve(CLineSolver& solver, const CLine& line,
                                         const CPumpCurve& pump, int boundary,
                                         double destinationPressure);
    // The input of CPumpOperation for the line (solver and line must outlive
    // it; the scratch result holds each solve). Fills the vapour pressure
    // (NaN when not known) from a solve at probeFlow.
    static CPumpOperation::SInput Input(CLineSolver& solver, const CLine& line, int boundary,
                                        double destinationPressure, double probeFlow,
                                        SLineResult& scratch);

    // NPSH available at boundary N and the given volume flow (m3/s):
    // (p_N - p_vapour) / (rho g), p_N being the line's pressure there from
    // the source's. vapourPressure <= 0 takes the line's own. Returns NaN
    // and sets status and message when the line fails or the vapour
    // pressure is not known.
    static double NpshAvailable(CLineSolver& solver, const CLine& line, int boundary,
                                double volumeFlow, double vapourPressure, int& status,
                                std::string& message);

    // The segment boundaries' labels: "inlet", "after segment 1 \"label\"",
    // ..., for reports.
    static std::vector<std::string> BoundaryLabels(const CLine& line);
};
