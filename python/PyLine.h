#pragma once
#include "ModuleSolver.h"
#include "line/FittingLibrary.h"
#include "line/Line.h"

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

// dravik.Line: a line of segments in series, read exactly as a line file's
// rows (each segment a dict of the file's columns, values in SI or strings
// with units), solved through the core's line solver for a given flow or
// for the pressures at both ends.
class CPyLine {
  public:
    // segments: a list of dicts, or a table with to_dict("records") (a
    // pandas DataFrame). keywords: the line's values (fluid or density and
    // viscosity, temperature, pressure, velocity_limit, vapour_pressure,
    // test_state, disable_jst, tag). Raises ValueError with the reader's
    // message naming the segment.
    CPyLine(pybind11::object segments, const pybind11::kwargs& keywords);

    // Given volume_flow or mass_flow (from the inlet pressure), or
    // inlet_pressure and outlet_pressure: the flow. Numbers in SI or
    // strings with units. A line that fails raises CalculationError.
    pybind11::dict Solve(const pybind11::kwargs& keywords) const;

    int SegmentCount() const { return static_cast<int>(m_Line.m_aSegments.size()); }
    // The line as read and the solver it was read with (the pump's methods).
    const CLine& LineData() const { return m_Line; }
    const CModuleSolver::Ptr& Solver() const { return m_pSolver; }
    // The line as a line file's text (SI units).
    std::string Text() const;
    std::string Repr() const;

    // The fittings library as a list of dicts (name, method, constants,
    // source, note, user).
    static pybind11::list Fittings();
    // The library the module uses: the shipped fittings.csv beside the
    // settings file or the module's data folder, and the user's file beside
    // the settings.
    static std::shared_ptr<const CFittingLibrary> Library();
    // Defines Line and fittings() in module m.
    static void Register(pybind11::module_& m);

  private:
    CModuleSolver::Ptr m_pSolver;
    CLine m_Line;
};
