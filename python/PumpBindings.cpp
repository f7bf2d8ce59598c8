/*
 * Gives Python the pump curve class, pipe sizing and the pump methods of a line. Arguments arrive
 * as SI numbers or strings with units and are turned into doubles first; the sizing and line
 * calculations then run on C++ data with the GIL released, and their results go back as dicts,
 * lists or a float. Bad arguments raise ValueError or TypeError, while a failed calculation raises
 * CalculationError with its status. Register needs the module to hold the Line class already,
 * since the line methods are added to it.
 */
#include "PumpBindings.h"

#include "CalculationError.h"
#include "CaseKeywords.h"
#include "ModuleSolver.h"
#include "PyLine.h"
#include "batch/CaseTable.h"
#include "calc/StatusText.h"
#include "line/LinePump.h"
#include "line/LineSizer.h"
#include "line/LineSolver.h"
#include "line/PipeSizer.h"
#include "line/PumpCurve.h"

#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <fstream>

namespace py = pybind11;

// Reads one argument: None gives fallback, a string is parsed with the units of kind, and anything
// else is cast to double and taken as SI. So for a volume flow "36 m3/h" and 0.01 mean the same.
// NaN and infinities given as numbers pass through here; Given is the variant that refuses them.
double CPumpBindings::Value(py::handle value, CQuantityText::Kind kind, const char* what,
                            double fallback) {
    if (value.is_none())
        return fallback;
    if (py::isinstance<py::str>(value)) {
        double si = 0;
        const std::string message = CQuantityText::Parse(value.cast<std::string>(), kind, si);
        if (!message.empty())
            throw py::value_error(std::string(what) + ": " + message);
        return si;
    }
    // The cast error is replaced so that the caller gets a TypeError naming the argument instead
    // of a general conversion message.
    try {
        return value.cast<double>();
    } catch (const py::cast_error&) {
        throw py::type_error(std::string(what) + ": expected a number or a string with a unit");
    }
}

namespace {

// An efficiency: a fraction, or a string with "%".
double Efficiency(py::handle value) {
    if (py::isinstance<py::str>(value)) {
        std::string t = value.cast<std::string>();
        bool percent = false;
        // Strips blanks and percent signs from the end in any order and remembers whether a sign
        // was among them: "72 %" leaves "72" and returns 0.72, while "0.72" is returned as it
        // stands.
        while (!t.empty() && (t.back() == ' ' || t.back() == '%')) {
            percent = percent || t.back() == '%';
            t.pop_back();
        }
        double v = 0;
        // The message quotes the value as the user wrote it, because t has lost its ending by now.
        if (!CQuantityText::ParseNumber(t, v))
            throw py::value_error("efficiency: malformed number \"" + value.cast<std::string>() +
                                  "\"");
        return percent ? v / 100.0 : v;
    }
    return value.cast<double>();
}

// Converts a Python sequence item by item, so numbers and strings with units can be mixed in one
// list. Dimensionless selects Efficiency, which understands the percent sign; other kinds go
// through Value.
std::vector<double> Values(py::handle list, CQuantityText::Kind kind, const char* what) {
    std::vector<double> out;
    for (py::handle v : list)
        out.push_back(kind == CQuantityText::Dimensionless ? Efficiency(v)
                                                           : CPumpBindings::Value(v, kind, what));
    return out;
}

// Builds the curve behind the Pump constructor: each column is converted to SI, the columns are
// checked for equal length and joined into points, and SetPoints decides whether the points make a
// curve. Its message is passed on as status -1060.
CPumpCurve MakePump(py::object flow, py::object head, py::object efficiency, py::object npsh,
                    py::object speed) {
    const std::vector<double> q = Values(flow, CQuantityText::VolumeFlow, "volume_flow");
    const std::vector<double> h = Values(head, CQuantityText::Length, "head");
    std::vector<double> e, n;
    if (!efficiency.is_none())
        e = Values(efficiency, CQuantityText::Dimensionless, "efficiency");
    if (!npsh.is_none())
        n = Values(npsh, CQuantityText::Length, "npsh_required");
    // The tests on is_none tell an omitted column from an empty one. With three flows, leaving out
    // efficiency is accepted, but efficiency=[] has size 0 against 3 and is refused. This check
    // also keeps the indexing below within bounds.
    if (h.size() != q.size() || (!e.empty() && e.size() != q.size()) ||
        (!npsh.is_none() && n.size() != q.size()) ||
        (!efficiency.is_none() && e.size() != q.size()))
        throw py::value_error("volume_flow, head, efficiency and npsh_required need one value "
                              "per point");
    std::vector<CPumpCurve::SPoint> points(q.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
        points[i].m_dFlow = q[i];
        points[i].m_dHead = h[i];
        // A missing column is filled with zeros. The two flags given to SetPoints below say
        // whether the column was given, so these zeros are not taken for data.
        points[i].m_dEfficiency = e.empty() ? 0.0 : e[i];
        points[i].m_dNpsh = n.empty() ? 0.0 : n[i];
    }
    CPumpCurve c;
    // A speed of 0 stands for "not stated"; at_speed tests for it and refuses to work from such a
    // curve.
    const double rpm = speed.is_none() ? 0.0 : speed.cast<double>();
    const std::string message = c.SetPoints(points, !e.empty(), !n.empty(), rpm);
    if (!message.empty())
        CCalculationError::Throw(-1060, StatusMessageText(-1060) + "\n" + message);
    return c;
}

CPumpCurve ReadPump(const std::string& path) {
    // The file is opened here only to tell two failures apart: a path that cannot be read is a
    // ValueError, while a readable file that gives no curve is a CalculationError from the code
    // below.
    if (!std::ifstream(path, std::ios::binary))
        throw py::value_error("cannot read the pump curve \"" + path + "\"");
    CPumpCurve c;
    const std::string message = c.ReadFile(path);
    if (!message.empty())
        CCalculationError::Throw(-1060, StatusMessageText(-1060) + "\n" + message);
    return c;
}

// A curve scaled by the affinity laws, checked as a given one: an extreme
// ratio leaves flows or heads past any number, or heads of zero.
CPumpCurve Checked(const CPumpCurve& scaled, const char* what) {
    CPumpCurve c;
    // Passing the scaled points through SetPoints again applies the same checks as for points the
    // user typed. The speed goes along, so a curve that came from at_speed can be scaled by speed
    // again.
    const std::string message =
        c.SetPoints(scaled.Points(), scaled.HasEfficiency(), scaled.HasNpsh(), scaled.Speed());
    if (!message.empty())
        CCalculationError::Throw(-1060, StatusMessageText(-1060) + "\n" + what + ": " + message);
    return c;
}

// Evaluates f at a scalar or at every element of a sequence or array.
py::object Map(py::handle q, const std::function<double(double)>& f) {
    // Only this scalar path reads strings with units. Sequences and arrays are converted to
    // float64 by numpy, so their elements must be plain numbers in m3/s.
    if (CCaseKeywords::IsScalar(q))
        return py::float_(f(CPumpBindings::Value(q, CQuantityText::VolumeFlow, "volume_flow")));
    py::module_ np = py::module_::import("numpy");
    // c_style guarantees contiguous row-major data, which lets the loop below run one flat index
    // over an array of any number of dimensions. The output has the same shape and order, so
    // element i matches element i.
    auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
        np.attr("asarray")(q, "float64"));
    py::array_t<double> out(std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim()));
    for (py::ssize_t i = 0; i < a.size(); ++i)
        out.mutable_data()[i] = f(a.data()[i]);
    return out;
}

// The curve at a flow; NaN outside the curve's flows.
std::function<double(double)> OnCurve(const CPumpCurve& c,
                                      double (CPumpCurve::*get)(double) const) {
    // The curve is captured by reference, so the returned function must not outlive it; the
    // callers here use it up within a single Map call. A NaN flow fails both comparisons and so
    // gives NaN as well.
    return [&c, get](double q) {
        return q >= c.MinFlow() && q <= c.MaxFlow() ? (c.*get)(q) : std::nan("");
    };
}

// Turns one sizing result into the dict that size() returns; SizeLine uses it for each segment, so
// both forms have the same keys. The criteria are read from the result, not from the arguments,
// and so show what was applied.
py::dict SizeResult(const CPipeSizer::SResult& r) {
    py::dict d;
    d["status"] = r.m_nStatus;
    d["message"] = r.m_strMessage;
    // Chosen() is null when no size was selected, and pipe and diameter are then None. Both
    // branches are wrapped in py::object because the conditional operator needs one common type.
    d["pipe"] = r.Chosen() ? py::object(py::str(r.Chosen()->m_strPipe)) : py::object(py::none());
    d["diameter"] =
        r.Chosen() ? py::object(py::float_(r.Chosen()->m_dDiameter)) : py::object(py::none());
    d["service"] = CPipeSizer::ServiceName(r.m_nService);
    d["max_velocity"] = r.m_criteria.m_dMaxVelocity;
    d["max_drop_per_100m"] = r.m_criteria.m_dMaxDropPer100m;
    // A minimum of zero or less is no limit and is shown as None.
    d["min_velocity"] = r.m_criteria.m_dMinVelocity > 0.0
                            ? py::object(py::float_(r.m_criteria.m_dMinVelocity))
                            : py::object(py::none());
    py::list candidates;
    for (const CPipeSizer::SCandidate& k : r.m_aCandidates) {
        py::dict c;
        c["pipe"] = k.m_strPipe;
        c["diameter"] = k.m_dDiameter;
        c["velocity"] = k.m_dVelocity;
        c["drop_per_100m"] = k.m_dDropPer100m;
        c["pass"] = k.Pass();
        c["velocity_pass"] = k.m_bVelocityPass;
        c["drop_pass"] = k.m_bDropPass;
        c["min_velocity_pass"] = k.m_bMinVelocityPass;
        c["status"] = k.m_nStatus;
        candidates.append(c);
    }
    d["candidates"] = candidates;
    return d;
}

// Every segment of a line (defined below with the line's other methods).
py::list SizeLine(const CPyLine& self, py::handle flow, const std::string& family,
                  const CPipeSizer::SCriteria& criteria);

// Sizes either one case or the segments of a line. The criteria are read first because both routes
// use them. A line goes to SizeLine; otherwise the keywords are turned into a base case as for
// solve(), with a placeholder pipe, and given to the sizer with the family.
py::object Size(const std::string& family, py::object maxVelocity, py::object maxDrop,
                py::object minVelocity, py::object line, py::kwargs keywords) {
    CPipeSizer::SCriteria criteria;
    criteria.m_dMaxVelocity =
        CPumpBindings::Value(maxVelocity, CQuantityText::Velocity, "max_velocity");
    // The drop is read as a pressure, its 100 m being implied: "45 kPa" means 45000 Pa per 100 m.
    criteria.m_dMaxDropPer100m =
        CPumpBindings::Value(maxDrop, CQuantityText::Pressure, "max_drop_per_100m");
    criteria.m_dMinVelocity =
        CPumpBindings::Value(minVelocity, CQuantityText::Velocity, "min_velocity");
    if (!line.is_none()) {
        // A line: every segment at the flow given (volume_flow only).
        for (auto item : keywords)
            if (py::str(item.first).cast<std::string>() != "volume_flow")
                throw py::type_error("size(line=...) takes volume_flow only besides the criteria");
        // The line brings its own fluid and segments, so the flow is the one thing still to be
        // given, and there is no default for it.
        if (!keywords.contains("volume_flow"))
            throw py::type_error("size(line=...) needs volume_flow");
        return SizeLine(line.cast<const CPyLine&>(), keywords["volume_flow"], family, criteria);
    }
    // These keywords are refused because the pipe cell is overwritten below; a pipe named by the
    // user would otherwise be dropped without a word.
    for (const char* conduit : {"pipe", "diameter", "duct", "annulus", "part_full", "trough",
                                "hydraulic_diameter", "flow_area"})
        if (keywords.contains(conduit))
            throw py::type_error(std::string("size() chooses the pipe: leave out ") + conduit);
    // The shared pointer is held to the end of the call. While the GIL is released another Python
    // thread may load other files, and this keeps the solver in use alive.
    CModuleSolver::Ptr solver = CModuleSolver::Get();
    // Any catalogue pipe stands in while the keywords are read; the sizer
    // replaces conduit and length.
    std::vector<std::string> cells = CCaseKeywords::Cells(keywords);
    const std::vector<int> members = CPipeSizer::Family(*solver, family);
    // When no name matches the family, pipe 1 of the catalogue fills the cell so that the keywords
    // can still be read. The sizer is given the family itself, not this choice.
    cells[CCaseTable::ColPipe] = solver->PipeName(members.empty() ? 1 : members.front());
    if (cells[CCaseTable::ColLength].empty())
        cells[CCaseTable::ColLength] = "100";
    CFlowCase base;
    const std::string message = CCaseKeywords::ToCase(cells, base);
    if (!message.empty())
        CCalculationError::Throw(CCaseResult::kInputError, message);
    CPipeSizer::SResult r;
    {
        // The keywords have been copied into C++ strings and the base case by now, so no Python
        // object is touched while other threads run.
        py::gil_scoped_release release;
        r = CPipeSizer::Size(*solver, base, family, criteria);
    }
    // Finding no size that meets the criteria is an answer, not an error: the dict comes back with
    // pipe None and the candidates show which criterion each one missed. Other unsolved states are
    // raised.
    if (!r.Solved() && r.m_nStatus != CPipeSizer::kNoSizeMeets)
        CCalculationError::Throw(r.m_nStatus, r.m_strMessage);
    return SizeResult(r);
}

// Maps a quantity that is not known, held as NaN or an infinity, to None, so Python code can test
// for it with "is None".
py::object Number(double v) {
    return std::isfinite(v) ? py::object(py::float_(v)) : py::object(py::none());
}

// A flow or pressure the line is solved for: NaN or an infinity is no value.
double Given(py::handle value, CQuantityText::Kind kind, const char* what, double fallback = 0.0) {
    const double v = CPumpBindings::Value(value, kind, what, fallback);
    // Value lets float("nan") and float("inf") through, and they would otherwise enter the line
    // calculation as a flow or a pressure.
    if (!std::isfinite(v))
        throw py::value_error(std::string(what) + ": a finite number is needed");
    return v;
}

// Solves for the flow at which the pump and the line agree, then lists the state there. The status
// and message are returned even on success, because a solved point can carry a warning.
py::dict OperatingPoint(const CPyLine& self, const CPumpCurve& pump, int at,
                        py::object outletPressure) {
    const double destination =
        Given(outletPressure, CQuantityText::Pressure, "outlet_pressure", 101325.0);
    CPumpOperation::SResult r;
    {
        py::gil_scoped_release release;
        // The line solver is local to the call, so calls that overlap while the GIL is free do not
        // share one.
        CLineSolver solver(*self.Solver());
        r = CLinePump::Solve(solver, self.LineData(), pump, at, destination);
    }
    if (!r.Solved())
        CCalculationError::Throw(r.m_nStatus, r.m_strMessage);
    py::dict d;
    d["volume_flow"] = r.m_dFlow;
    d["head"] = r.m_dHead;
    // Quantities passed through Number can be unknown, for instance the efficiency of a pump
    // without such a curve, and then appear as None. The others are handed over unchanged.
    d["efficiency"] = Number(r.m_dEfficiency);
    d["power"] = Number(r.m_dPower);
    d["fluid_power"] = r.m_dFluidPower;
    d["npsh_available"] = Number(r.m_dNpshAvailable);
    d["npsh_required"] = Number(r.m_dNpshRequired);
    d["npsh_margin"] = Number(r.m_dNpshMargin);
    d["npsh_margin_limit"] = r.m_dMarginLimit;
    d["vapour_pressure"] = Number(r.m_dVapourPressure);
    d["static_head"] = r.m_dStaticHead;
    d["density"] = r.m_dDensity;
    d["suction_pressure"] = r.m_dSuctionPressure;
    d["discharge_pressure"] = r.m_dDischargePressure;
    d["pressures"] = r.m_adPressure;
    d["status"] = r.m_nStatus;
    d["message"] = r.m_strMessage;
    d["warnings"] = r.m_astrWarnings;
    return d;
}

double LineNpsh(const CPyLine& self, py::object flow, int at, py::object vapourPressure) {
    const double q = Given(flow, CQuantityText::VolumeFlow, "volume_flow");
    // Zero stands for "not given" here: None becomes 0.0, and the calculation then looks for a
    // vapour pressure itself.
    const double pv = Given(vapourPressure, CQuantityText::Pressure, "vapour_pressure", 0.0);
    int status = 0;
    std::string message;
    double npsh = 0;
    {
        py::gil_scoped_release release;
        CLineSolver solver(*self.Solver());
        npsh = CLinePump::NpshAvailable(solver, self.LineData(), at, q, pv, status, message);
    }
    // Only a negative status is an error. A positive one is not reported, since the method returns
    // a bare float.
    if (status < 0)
        CCalculationError::Throw(status, message);
    return npsh;
}

py::list SizeLine(const CPyLine& self, py::handle flow, const std::string& family,
                  const CPipeSizer::SCriteria& criteria) {
    // This is a copy, so setting the flow below leaves the Python line object with the flow or
    // pressure it was given.
    CLine line = self.LineData();
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = Given(flow, CQuantityText::VolumeFlow, "volume_flow");
    CLineSizer::SResult r;
    {
        py::gil_scoped_release release;
        r = CLineSizer::Size(*self.Solver(), line, family, criteria);
    }
    // Raised only when there are no segments to report. If some exist, the loop below judges each
    // by its own status.
    if (r.m_aSegments.empty() && r.m_nStatus < 0)
        CCalculationError::Throw(r.m_nStatus, r.m_strMessage);
    py::list out;
    for (const CPipeSizer::SResult& s : r.m_aSegments) {
        // One segment that fails outright raises for the whole call, and the segments before it
        // are not returned. A segment with no suitable size stays in the list with pipe None, so
        // positions still match the segments.
        if (!s.Solved() && s.m_nStatus != CPipeSizer::kNoSizeMeets)
            CCalculationError::Throw(s.m_nStatus, s.m_strMessage);
        out.append(SizeResult(s));
    }
    return out;
}

} // namespace

namespace {

// Defines dravik.Pump. Construction goes through the factory MakePump, so a bad set of points
// raises before a Python object exists. The scaling methods return new curves and leave the
// original unchanged.
void RegisterPump(py::module_& m) {
    py::class_<CPumpCurve>(
        m, "Pump", R"(Pump(volume_flow, head, efficiency=None, npsh_required=None, speed=None)

A centrifugal pump's curve: head against volume flow at a speed (rev/min),
optionally the efficiency (fractions, or strings such as "72 %") and the
NPSH required at the same flows. At least three points, flows increasing.
Each value is an SI float (m3/s, m) or a string with a unit ("36 m3/h",
"110 ft"). The curve between the points is a monotone piecewise cubic
through every point (Fritsch-Carlson): it passes through each point and
rises or falls where the points do. Pump.read(path) reads a curve file
(columns volume_flow, head, efficiency, npsh_required, units in brackets).
Raises CalculationError (status -1060) for points that make no curve.)")
        .def(py::init(&MakePump), py::arg("volume_flow"), py::arg("head"),
             py::arg("efficiency") = py::none(), py::arg("npsh_required") = py::none(),
             py::arg("speed") = py::none())
        .def_static("read", &ReadPump, py::arg("path"), "Pump.read(path) -> Pump: a curve file")
        .def(
            "head",
            [](const CPumpCurve& c, py::object q) { return Map(q, OnCurve(c, &CPumpCurve::Head)); },
            py::arg("volume_flow"), "Head in m at a flow (NaN outside the curve's flows)")
        .def(
            "efficiency",
            [](const CPumpCurve& c, py::object q) {
                // A pump without efficiencies holds zeros in its points, hence 0 within its range
                // of flows; outside the range the result is NaN as for the head.
                return Map(q, OnCurve(c, &CPumpCurve::Efficiency));
            },
            py::arg("volume_flow"), "Efficiency (fraction; 0 when the pump has no curve of it)")
        .def(
            "npsh_required",
            [](const CPumpCurve& c, py::object q) {
                return Map(q, OnCurve(c, &CPumpCurve::NpshRequired));
            },
            py::arg("volume_flow"), "NPSH required in m (0 when the pump has no curve of it)")
        .def(
            "at_speed",
            [](const CPumpCurve& c, double rpm) {
                // Written as "not above zero" so that NaN is refused along with zero and negative
                // values.
                if (!(c.Speed() > 0.0))
                    throw py::value_error("at_speed: the pump's own speed is not stated; use "
                                          "at_speed_ratio");
                if (!(rpm > 0.0))
                    throw py::value_error("at_speed: give a speed above zero");
                // The ratio comes from the two speeds: from 1450 to 2900 rev/min it is 2, which
                // doubles the flows and makes the heads four times as large.
                return Checked(c.AtSpeedRatio(rpm / c.Speed()), "at_speed");
            },
            py::arg("speed"), "The same pump at another speed (rev/min), by the affinity laws")
        .def(
            "at_speed_ratio",
            [](const CPumpCurve& c, double r) {
                // An infinite ratio passes this test; Checked then refuses the flows and heads it
                // produces.
                if (!(r > 0.0))
                    throw py::value_error("at_speed_ratio: give a ratio above zero");
                return Checked(c.AtSpeedRatio(r), "at_speed_ratio");
            },
            py::arg("ratio"), "The pump at n2/n1 times its speed: Q x r, H and NPSHr x r^2")
        .def(
            "trimmed",
            [](const CPumpCurve& c, double d) {
                // The upper bound is 1 because trimming can only reduce an impeller, and 1 itself
                // leaves it as it is. At 0.9 the flows become 0.9 and the heads 0.81 of the
                // original.
                if (!(d > 0.0 && d <= 1.0))
                    throw py::value_error("trimmed: give a diameter ratio from 0 to 1");
                return Checked(c.Trimmed(d), "trimmed");
            },
            py::arg("diameter_ratio"), "The impeller trimmed to D2/D1: Q x d, H x d^2")
        .def_property_readonly("speed", &CPumpCurve::Speed, "rev/min; 0 when not stated")
        .def_property_readonly("min_flow", &CPumpCurve::MinFlow, "m3/s")
        .def_property_readonly("max_flow", &CPumpCurve::MaxFlow, "m3/s")
        .def_property_readonly("has_efficiency", &CPumpCurve::HasEfficiency)
        .def_property_readonly("has_npsh_required", &CPumpCurve::HasNpsh)
        .def_property_readonly(
            "points",
            [](const CPumpCurve& c) {
                // Turns the points back into columns under the constructor's argument names. A
                // column the pump does not have is left out of the dict, so its filler zeros are
                // not mistaken for measured values.
                py::dict d;
                std::vector<double> q, h, e, n;
                for (const auto& p : c.Points()) {
                    q.push_back(p.m_dFlow);
                    h.push_back(p.m_dHead);
                    e.push_back(p.m_dEfficiency);
                    n.push_back(p.m_dNpsh);
                }
                d["volume_flow"] = q;
                d["head"] = h;
                if (c.HasEfficiency())
                    d["efficiency"] = e;
                if (c.HasNpsh())
                    d["npsh_required"] = n;
                return d;
            },
            "The given points as lists, SI")
        .def("__repr__", [](const CPumpCurve& c) {
            return "<dravik.Pump " + std::to_string(c.Points().size()) + " points, " +
                   CQuantityText::FormatNumber(c.MinFlow(), 6) + " to " +
                   CQuantityText::FormatNumber(c.MaxFlow(), 6) + " m3/s>";
        });
}

// size(), and the pump's methods of dravik.Line.
void RegisterSizingAndLine(py::module_& m) {
    m.def(
        "size", &Size, py::arg("family") = "Sch 40", py::arg("max_velocity") = py::none(),
        py::arg("max_drop_per_100m") = py::none(), py::arg("min_velocity") = py::none(),
        py::arg("line") = py::none(),
        R"(size(family="Sch 40", max_velocity=None, max_drop_per_100m=None, min_velocity=None, line=None, **case) -> dict or list

The smallest pipe of a catalogue family (names containing family, by inside
diameter) that meets the criteria, for one case given as solve()'s keywords
without a pipe (a fluid, its state, a roughness or material and a volume or
mass flow). The drop per 100 m is the friction gradient of straight pipe.
Defaults (common practice line-sizing tables): a liquid 3 m/s and 45 kPa per
100 m, steam 30 m/s and 11 kPa, other gases 20 m/s and 11 kPa; no minimum.
Returns a dict: pipe (None when no size meets the criteria, status -1066),
diameter, status, message, service, the criteria as applied, and candidates,
a list of dicts with pipe, diameter, velocity, drop_per_100m, pass and the
verdict per criterion. Other failures raise CalculationError.

With line=a dravik.Line and volume_flow: a list of such dicts, one for each
segment (its wall, the line's fluid at that flow).)");

    // The pump's methods of dravik.Line (the class the line's own bindings define).
    auto line = py::reinterpret_borrow<py::class_<CPyLine>>(m.attr("Line"));
    // The class object is fetched from the module and extended in place, so these methods appear
    // on existing Line objects too. The lookup above raises an error if Line has not been
    // registered yet.
    line.def("operating_point", &OperatingPoint, py::arg("pump"), py::arg("at") = 0,
             py::arg("outlet_pressure") = py::none(),
             R"(operating_point(pump, at=0, outlet_pressure=None) -> dict

Where pump runs on the line: the line's pressure is the source's surface
pressure, outlet_pressure the destination's (None: 101325 Pa, an open
tank), the segments' elevations the static lift; the pump sits at segment
boundary at (0: before the first segment; the segments before it are the
suction side). Returns volume_flow (m3/s), head (m), efficiency, power (W,
shaft), fluid_power, npsh_available, npsh_required, npsh_margin (m; None
when not known), npsh_margin_limit, static_head, suction_pressure,
discharge_pressure, pressures (Pa at every boundary with the pump), status
(0 or a warning such as 3030, margin under the limit), message, warnings.
Raises CalculationError when there is no operating point (-1061 the pump
is too weak, -1062 it runs off its curve) or the line fails.)");
    // Works without a pump: the flow is given by the caller, where operating_point has to find it.
    line.def("npsh_available", &LineNpsh, py::arg("volume_flow"), py::arg("at") = 0,
             py::arg("vapour_pressure") = py::none(),
             R"(npsh_available(volume_flow, at=0, vapour_pressure=None) -> float

NPSH available in m at segment boundary at and the flow: (p - p_vapour) /
(rho g), p the line's pressure there from the source's (its level, the
suction losses). vapour_pressure None takes the line's own (its
vapour_pressure, water's IAPWS-IF97 saturation pressure, or the
calculation's estimate); CalculationError -1069 when none is known.)");
}

} // namespace

// The Pump class is registered first so that pybind11 already knows its Python name when it writes
// the signature of operating_point.
void CPumpBindings::Register(py::module_& m) {
    RegisterPump(m);
    RegisterSizingAndLine(m);
}
