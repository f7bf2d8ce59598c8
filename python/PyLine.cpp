/*
 * Builds a pipe line from Python segments, solves it and returns the results as arrays. The
 * constructor does not fill in the segments itself: it writes them and the keywords as the text of
 * a line file, and CLineTable reads that text with the fittings from Library(), so Python input
 * meets the file reader's checks. Solve() works on a copy of the stored line, sets what is given,
 * runs CLineSolver without the GIL and turns the result into a dict. Library() keeps one loaded
 * fittings library behind a mutex, shared by the constructor and Fittings().
 */
#include "PyLine.h"

#include "CalculationError.h"
#include "CaseKeywords.h"
#include "batch/CaseTable.h"
#include "batch/QuantityText.h"
#include "line/LineSolver.h"
#include "line/LineTable.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace py = pybind11;

namespace {

// Used twice: the constructor takes these as keywords and refuses them as segment keys, since a
// line has one value of each for all its segments.
constexpr const char* kLineKeys[] = {"fluid",           "density",    "viscosity",
                                     "temperature",     "pressure",   "velocity_limit",
                                     "vapour_pressure", "test_state", "disable_jst"};

// A value as a line file's cell: None blank, a bool 1/0, a number exactly
// (SI), a string as typed.
std::string Cell(py::handle v) {
    if (v.is_none())
        return {};
    if (py::isinstance<py::bool_>(v))
        return v.cast<bool>() ? "1" : "0";
    if (py::isinstance<py::int_>(v) || py::isinstance<py::float_>(v) ||
        py::hasattr(v, "__float__")) {
        // A table's missing value (NaN, as pandas fills a blank) is blank.
        const double d = v.cast<double>();
        return std::isnan(d) ? std::string() : CCaseKeywords::NumberCell(d);
    }
    if (py::isinstance<py::str>(v))
        return v.cast<std::string>();
    throw py::type_error("a line's value must be a number, a string or None");
}

// Numbers and strings take one path: a number becomes text through Cell() and Parse() reads it
// back as SI, with an empty message on success.
double Quantity(py::handle v, CQuantityText::Kind kind, const char* name) {
    // solve()'s values are each needed: NaN is no value here, not a blank cell.
    if (!py::isinstance<py::str>(v) && !v.is_none() && py::hasattr(v, "__float__") &&
        std::isnan(v.cast<double>()))
        throw py::value_error(std::string(name) + ": a number is needed, not NaN");
    double si = 0;
    const std::string m = CQuantityText::Parse(Cell(v), kind, si);
    if (!m.empty())
        throw py::value_error(std::string(name) + ": " + m);
    return si;
}

py::array_t<double> Array(const std::vector<double>& a) {
    py::array_t<double> out(static_cast<py::ssize_t>(a.size()));
    std::copy(a.begin(), a.end(), out.mutable_data());
    return out;
}

} // namespace

std::shared_ptr<const CFittingLibrary> CPyLine::Library() {
    static std::mutex lock;
    static std::shared_ptr<const CFittingLibrary> library;
    static std::string settingsUsed;
    CModuleSolver::Ptr solver = CModuleSolver::Get();
    std::lock_guard<std::mutex> guard(lock);
    // The cache is keyed by the settings path, so a change of settings file reloads the library,
    // while an edit of the fittings file under the same path is not seen until then.
    if (library && settingsUsed == solver->SettingsPath())
        return library;
    // The file beside the settings comes first, then two places relative to the module: for a
    // module in /a/b/c/d they are /a/b/c/data and /a/share/dravik. The first file that exists is
    // used.
    std::vector<std::string> candidates = {
        CFittingLibrary::ShippedPathBeside(solver->SettingsPath())};
    const std::filesystem::path dir(CModuleSolver::GetModuleDir());
    for (const auto& c : {dir / ".." / "data", dir / ".." / ".." / ".." / "share" / "dravik"})
        candidates.push_back((c / CFittingLibrary::kShippedFile).lexically_normal().string());
    std::error_code ec;
    for (const std::string& path : candidates) {
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        auto lib = std::make_shared<CFittingLibrary>();
        std::string m = lib->Load(path);
        if (m.empty())
            m = lib->LoadUser(CFittingLibrary::UserPathBeside(solver->SettingsPath()));
        // A file that is found but cannot be loaded ends the search with its message. The static
        // library is replaced after this test, so a failed load leaves the earlier one as it was.
        if (!m.empty())
            throw py::value_error(m);
        library = lib;
        settingsUsed = solver->SettingsPath();
        return library;
    }
    throw py::value_error("the fittings library fittings.csv was not found beside the settings "
                          "file or the module's data");
}

CPyLine::CPyLine(py::object segments, const py::kwargs& keywords)
    : m_pSolver(CModuleSolver::Get()) {
    if (py::hasattr(segments, "to_dict"))
        segments = segments.attr("to_dict")("records");
    std::vector<py::dict> rows;
    for (py::handle s : segments) {
        if (!py::isinstance<py::dict>(s))
            throw py::type_error("each segment must be a dict of the line file's columns");
        rows.push_back(py::reinterpret_borrow<py::dict>(s));
    }
    if (rows.empty())
        throw py::value_error("a line needs at least one segment");
    // The header: every key the segments use, then the line's own values.
    std::vector<std::string> header;
    // Segments need not have the same keys. The header holds each key once in the order first met,
    // and a segment without a key gets a blank cell in that column.
    auto addKey = [&header](const std::string& k) {
        if (std::find(header.begin(), header.end(), k) == header.end())
            header.push_back(k);
    };
    for (const py::dict& d : rows)
        for (auto item : d) {
            const std::string k = py::str(item.first);
            if (k == "line" || k == "volume_flow" || k == "mass_flow" || k == "outlet_pressure")
                throw py::type_error("segment key \"" + k +
                                     "\": the line's flow or pressures go to solve()");
            for (const char* lk : kLineKeys)
                if (k == lk)
                    throw py::type_error("segment key \"" + k +
                                         "\": a line's value, given to Line()");
            addKey(k);
        }
    std::string tag = "line";
    std::vector<std::string> lineCells;
    for (auto item : keywords) {
        const std::string k = py::str(item.first);
        if (k == "tag") {
            // The tag goes into the line column and not into a column of its own. A number is
            // accepted too, and None gives an empty tag.
            tag = Cell(item.second);
            continue;
        }
        bool known = false;
        for (const char* lk : kLineKeys)
            known = known || k == lk;
        if (!known)
            throw py::type_error("Line() got an unexpected keyword \"" + k + "\"");
        addKey(k);
    }
    if (!keywords.contains("pressure"))
        throw py::value_error("pressure: the inlet pressure (absolute) is needed");
    header.insert(header.begin(), "line");
    header.push_back("volume_flow"); // a placeholder: solve() gives the flow
    std::string text;
    for (std::size_t i = 0; i < header.size(); ++i)
        text += (i ? "," : "") + CCaseTable::QuoteCell(header[i]);
    text += '\n';
    // The line's own values go into the first row and stay blank below it. Segments of length "10
    // m" and "5 m" with pressure "2 bar" give the columns line, length, pressure, volume_flow,
    // then a row with line, 10 m, 2 bar, 1 and a row with line, 5 m and two blanks.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string& k = header[i];
            std::string cell;
            // The same name on every row marks the segments as one line, which the size test after
            // reading relies on; an empty tag is written as "line" so that the cell is not blank.
            if (k == "line")
                cell = tag.empty() ? "line" : tag;
            else if (k == "volume_flow")
                cell = r == 0 ? "1" : "";
            else if (rows[r].contains(k.c_str()))
                cell = Cell(rows[r][k.c_str()]);
            else if (r == 0 && keywords.contains(k.c_str()))
                cell = Cell(keywords[k.c_str()]);
            text += (i ? "," : "") + CCaseTable::QuoteCell(cell);
        }
        text += '\n';
    }
    std::vector<CLineTable::SLineRead> lines;
    // Library() is called even when no segment names a fitting, so a missing fittings file already
    // raises here.
    std::string m = CLineTable::ReadText(text, *Library(), lines);
    if (m.empty() && lines.size() != 1)
        m = "the segments did not make one line";
    if (m.empty() && !lines[0].strError.empty()) {
        // "line N: ..." names the file's line; the segment is row N-1.
        m = lines[0].strError;
        const std::size_t colon = m.find(':');
        if (m.rfind("line ", 0) == 0 && colon != std::string::npos)
            m = "segment " + std::to_string(std::stol(m.substr(5, colon - 5)) - 1) +
                m.substr(colon);
    }
    if (!m.empty())
        throw py::value_error(m);
    m_Line = std::move(lines[0].line);
    m_Line.m_strTag = tag;
}

py::dict CPyLine::Solve(const py::kwargs& kw) const {
    // The copy keeps the stored line unchanged, so one solve's flow or inlet pressure does not
    // carry over to the next, and each call must say what is given.
    CLine line = m_Line;
    const bool q = kw.contains("volume_flow"), mflow = kw.contains("mass_flow");
    const bool pin = kw.contains("inlet_pressure"), pout = kw.contains("outlet_pressure");
    for (auto item : kw) {
        const std::string k = py::str(item.first);
        if (k != "volume_flow" && k != "mass_flow" && k != "inlet_pressure" &&
            k != "outlet_pressure")
            throw py::type_error("solve() got an unexpected keyword \"" + k + "\"");
    }
    if (pin)
        line.m_dPressure =
            Quantity(kw["inlet_pressure"], CQuantityText::Pressure, "inlet_pressure");
    // The three flags add up as integers and must make exactly 1: volume_flow with outlet_pressure
    // gives 2 and inlet_pressure alone gives 0, and both are refused.
    if (q + mflow + pout != 1)
        throw py::type_error("solve() takes one of volume_flow, mass_flow or outlet_pressure "
                             "(with inlet_pressure)");
    if (q) {
        // Kind and value are set together in each branch, since both have to replace the
        // placeholder flow that the constructor wrote.
        line.m_nGiven = CLine::GivenVolumeFlow;
        line.m_dGiven = Quantity(kw["volume_flow"], CQuantityText::VolumeFlow, "volume_flow");
    } else if (mflow) {
        line.m_nGiven = CLine::GivenMassFlow;
        line.m_dGiven = Quantity(kw["mass_flow"], CQuantityText::MassFlow, "mass_flow");
    } else {
        line.m_nGiven = CLine::GivenOutletPressure;
        line.m_dGiven = Quantity(kw["outlet_pressure"], CQuantityText::Pressure, "outlet_pressure");
    }
    SLineResult r;
    {
        // Other Python threads can run during the solve. Nothing in this block may touch a Python
        // object; line and r are plain C++ values, and the GIL is taken back at the closing brace,
        // before an error is raised or a dict is built.
        py::gil_scoped_release release;
        CLineSolver solver(*m_pSolver);
        solver.Solve(line, r);
    }
    // An unsolved line raises with the solver's status and message, so the dict below is built
    // from a solved result and no partial one reaches the caller.
    if (!r.Solved())
        CCalculationError::Throw(r.nStatus, r.strMessage);
    const std::size_t n = r.aSegments.size();
    // Copies one field of every segment into an array in segment order, so index i means the same
    // segment in all these columns and in the regime list.
    auto column = [&](double SSegmentResult::*field) {
        std::vector<double> a(n);
        for (std::size_t i = 0; i < n; ++i)
            a[i] = r.aSegments[i].*field;
        return Array(a);
    };
    py::dict seg;
    seg["velocity"] = column(&SSegmentResult::dVelocity);
    seg["reynolds"] = column(&SSegmentResult::dReynolds);
    py::list regimes;
    for (const SSegmentResult& s : r.aSegments)
        regimes.append(s.strRegime);
    seg["regime"] = regimes;
    seg["fanning"] = column(&SSegmentResult::dFanning);
    seg["turbulent_darcy"] = column(&SSegmentResult::dTurbulentDarcy);
    seg["fittings_k"] = column(&SSegmentResult::dFittingsK);
    seg["friction_loss"] = column(&SSegmentResult::dFrictionLoss);
    seg["fittings_loss"] = column(&SSegmentResult::dFittingsLoss);
    seg["fixed_loss"] = column(&SSegmentResult::dFixedLoss);
    seg["static_head"] = column(&SSegmentResult::dStaticHead);
    seg["pressure_drop"] = column(&SSegmentResult::dPressureDrop);
    seg["inlet_pressure"] = column(&SSegmentResult::dInletPressure);
    seg["outlet_pressure"] = column(&SSegmentResult::dOutletPressure);
    seg["diameter"] = column(&SSegmentResult::dDiameter);
    py::list warnings;
    for (const SLineWarning& w : r.aWarnings) {
        py::dict d;
        d["code"] = w.nCode;
        d["where"] = w.nWhere;
        d["text"] = w.strText;
        warnings.append(d);
    }
    py::dict out;
    out["status"] = r.nStatus;
    out["message"] = r.strMessage;
    out["volume_flow"] = r.dVolumeFlow;
    out["mass_flow"] = r.dMassFlow;
    out["density"] = r.dDensity;
    out["viscosity"] = r.dViscosity;
    out["inlet_pressure"] = r.dInletPressure;
    out["outlet_pressure"] = r.dOutletPressure;
    out["pressure_drop"] = r.dPressureDrop;
    out["friction_loss"] = r.dFrictionLoss;
    out["fittings_loss"] = r.dFittingsLoss;
    out["fixed_loss"] = r.dFixedLoss;
    out["static_head"] = r.dStaticHead;
    // The solver keeps 0 for a vapour pressure it does not know.
    out["vapour_pressure"] = r.dVapourPressure > 0.0 ? py::object(py::float_(r.dVapourPressure))
                                                     : py::object(py::none());
    out["boundary_pressure"] = Array(r.adBoundaryPressure);
    out["segments"] = seg;
    out["warnings"] = warnings;
    out["solves"] = r.nSolves;
    return out;
}

// Writes the line as it was built; a flow or pressure given to solve() is not in it, as Solve()
// changes just its copy.
std::string CPyLine::Text() const {
    return CLineTable::WriteText({m_Line});
}

std::string CPyLine::Repr() const {
    return "<dravik.Line " + m_Line.m_strTag + ": " + std::to_string(m_Line.m_aSegments.size()) +
           " segment(s)>";
}

py::list CPyLine::Fittings() {
    py::list out;
    for (const CFitting& f : Library()->Fittings()) {
        py::dict d;
        d["name"] = f.m_strName;
        d["method"] = CFitting::MethodName(f.m_nMethod);
        py::list c;
        // The number of constants depends on the method, so the list holds just the slots that
        // method uses, in the order of m_dC.
        for (int i = 0; i < CFitting::ConstantCount(f.m_nMethod); ++i)
            c.append(f.m_dC[i]);
        d["constants"] = c;
        d["source"] = f.m_strSource;
        d["note"] = f.m_strNote;
        d["user"] = f.m_bUser;
        out.append(d);
    }
    return out;
}

void CPyLine::Register(py::module_& m) {
    // The constructor takes its keywords as one kwargs object, so pybind11 does not check their
    // names. CPyLine rejects unknown ones itself, and a new line keyword has to be added to
    // kLineKeys to be accepted.
    py::class_<CPyLine>(m, "Line", R"(Line(segments, *, pressure, fluid=None, density=None,
viscosity=None, temperature=None, velocity_limit=None, vapour_pressure=None,
test_state=None, disable_jst=None, tag="line")

A line of segments in series with one fluid taken at the inlet state.
segments: a list of dicts (or a pandas DataFrame) with the line file's
columns: segment (a label), length, pipe, diameter, duct, annulus, part_full,
trough, hydraulic_diameter, flow_area, material, roughness, elevation
(outlet minus inlet, up positive), fittings ("2 elbow-90-lr; 1 globe"),
fixed_loss ("35kPa@12L/s"). Numbers are SI; strings may carry units.
Pressures are absolute; a rise takes pressure (static head rho g dz), a fall
gives it back. Friction factors: fanning is the Fanning factor, Darcy = 4 x
Fanning; Crane fittings take the fully turbulent Darcy factor f_T.)")
        .def(py::init<py::object, const py::kwargs&>(), py::arg("segments"))
        .def(
            "solve", &CPyLine::Solve,
            R"(solve(volume_flow=... | mass_flow=... | inlet_pressure=..., outlet_pressure=...) -> dict

Given the flow: the pressure along the line from its inlet pressure
(inlet_pressure overrides it). Given outlet_pressure: the flow, by a
bracketed search to 1e-9 of the frictional pressure difference. Returns
the totals, boundary_pressure (inlet, then each segment's outlet), the
per-segment arrays under "segments", the warnings and the number of solves.
Raises CalculationError when a segment fails or the search does not settle.)")
        .def_property_readonly("segment_count", &CPyLine::SegmentCount)
        .def("text", &CPyLine::Text, "The line as a line file's text (SI units)")
        .def("__repr__", &CPyLine::Repr);
    m.def("fittings", &CPyLine::Fittings, R"(fittings() -> list[dict]

The fittings library a line's "fittings" names: name, method ("crane": K =
n f_T with the Darcy f_T; "3k": K = K1/Re + Kinf (1 + Kd/D[in]^0.3); "k";
"contraction"; "expansion"; "cv"; "kv"), constants, source, note, user.)");
}
