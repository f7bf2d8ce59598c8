// The Python module `dravik`: the program's calculation core for Python
// programs. Every case goes through the same reading (CCaseTable), solving
// (CCaseSolver) and reporting code as the command line's, so a case gives
// the same numbers, status codes and messages wherever it is solved.
#include "CalculationError.h"
#include "CaseArrays.h"
#include "CaseKeywords.h"
#include "ModuleSolver.h"
#include "ParallelSolve.h"
#include "PumpBindings.h"
#include "PyFluid.h"
#include "PyLine.h"
#include "ResultArrays.h"
#include "ResultFields.h"
#include "ResultPickle.h"
#include "ResultText.h"
#include "batch/CaseReport.h"
#include "batch/QuantityText.h"
#include "batch/Sweep.h"
#include "calc/ConduitFriction.h"
#include "calc/PipeDoc.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace {

// The folder of the module's own file.
std::string ModuleFolder() {
    // dladdr looks up the shared library that holds the address of this very function, which is
    // the module's own file wherever Python found it. It returns 0 on failure; the working folder
    // "." then stands in.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || !info.dli_fname)
        return ".";
    std::string path = info.dli_fname;
    // "/opt/py/dravik.so" gives "/opt/py"; a name without a slash gives ".".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// None and 0 both come out as 0. A negative count is refused, and a large one is cut to 1024
// before the narrowing to int, so 5000 gives 1024. The cast raises for a string or a float.
int ThreadsArgument(py::handle threads) {
    if (threads.is_none())
        return 0;
    const long n = threads.cast<long>();
    if (n < 0)
        throw py::value_error("threads must be 0 (every core) or more");
    return n > 1024 ? 1024 : static_cast<int>(n);
}

// Takes the non-case keywords out of a call's keywords.
py::object PopKeyword(py::kwargs& keywords, const char* name) {
    // An absent keyword and one given as None look the same to the callers.
    if (!keywords.contains(name))
        return py::none();
    // The object holds its own reference, so the value outlives its removal from the dict. The
    // removal matters: what stays in keywords is later looked up as a table column, where an
    // unknown name raises TypeError.
    py::object value = keywords[name];
    PyDict_DelItemString(keywords.ptr(), name);
    return value;
}

// One case from solve()-style keywords; raises CalculationError (status -1)
// when the keywords do not make a case.
CFlowCase KeywordCase(const py::kwargs& keywords) {
    // Two kinds of failure leave here: an unknown keyword or an unusable type is a TypeError from
    // Cells, while a row the table reader refuses comes back as a message and becomes the
    // CalculationError.
    CFlowCase flowCase;
    const std::string message = CCaseKeywords::ToCase(CCaseKeywords::Cells(keywords), flowCase);
    if (!message.empty())
        CCalculationError::Throw(CCaseResult::kInputError, message);
    return flowCase;
}

// strict=True: a case with a warning fails (CCaseResult::MakeStrict).
bool StrictArgument(py::kwargs& keywords) {
    const py::object strict = PopKeyword(keywords, "strict");
    if (strict.is_none())
        return false;
    // Only a real Python bool passes. A 1, a "yes" or a numpy bool_ is refused, not read by its
    // truth value.
    if (!py::isinstance<py::bool_>(strict))
        throw py::type_error("strict: expected True or False");
    return strict.cast<bool>();
}

// adiabatic=True: a gas line's compressible solution is Fanno flow with
// heat_capacity_ratio (1.4 when not given); 0 (isothermal) otherwise.
double HeatCapacityRatioArgument(py::kwargs& keywords) {
    // Both keywords are taken out before either is checked, since both must be gone when the case
    // keywords are read.
    const py::object adiabatic = PopKeyword(keywords, "adiabatic");
    const py::object ratio = PopKeyword(keywords, "heat_capacity_ratio");
    if (!adiabatic.is_none() && !py::isinstance<py::bool_>(adiabatic))
        throw py::type_error("adiabatic: expected True or False");
    const bool on = !adiabatic.is_none() && adiabatic.cast<bool>();
    // Without a ratio the switch alone decides: adiabatic=True gives 1.4, False or None gives 0.
    if (ratio.is_none())
        return on ? 1.4 : 0;
    // A ratio on its own is refused, because it would otherwise have no effect on an isothermal
    // solution.
    if (!on)
        throw py::value_error("heat_capacity_ratio: only with adiabatic=True");
    const double k = ratio.cast<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. Both bounds are excluded.
    if (!(k > 1 && k < 10))
        throw py::value_error("heat_capacity_ratio: expected a number above 1, such as 1.4");
    return k;
}

// Takes its own keywords out first, reads the rest as a case, solves it and turns a failure into
// an exception. The two helpers work on the same dict that KeywordCase reads afterwards, so
// calling them later would make strict or adiabatic an unknown column.
CCaseResult Solve(py::kwargs keywords) {
    const bool strict = StrictArgument(keywords);
    const double heatCapacityRatio = HeatCapacityRatioArgument(keywords);
    CModuleSolver::Ptr solver = CModuleSolver::Get();
    CFlowCase flowCase = KeywordCase(keywords);
    // The ratio has no keyword column, so it is set after the cells have been read into the case.
    flowCase.m_dHeatCapacityRatio = heatCapacityRatio;
    CCaseResult result;
    {
        // Other Python threads may run while the case is solved. The block works on C++ objects
        // alone, and it ends before an exception or a return value is built, which needs the GIL
        // again.
        py::gil_scoped_release release;
        result = solver->Solve(flowCase);
    }
    // MakeStrict comes before the test of Solved, so a warning it turns into a failure is raised
    // like one.
    if (strict)
        result.MakeStrict();
    if (!result.Solved())
        CCalculationError::Throw(result.m_nStatus, result.m_strMessage);
    return result;
}

// Reads the arrays and creates the result arrays while the GIL is held, solves the rows without
// it, and builds the dict once it is back. The parallel run gets three callbacks: one makes a row
// reader, one makes a result store, and one calls Touch on the result arrays with a thread number.
py::dict SolveMany(py::kwargs keywords) {
    const int threads = ThreadsArgument(PopKeyword(keywords, "threads"));
    const bool strict = StrictArgument(keywords);
    const double heatCapacityRatio = HeatCapacityRatioArgument(keywords);
    CModuleSolver::Ptr solver = CModuleSolver::Get();
    // The callbacks below capture rows and out by reference, so both must stay alive until the run
    // has returned.
    const CCaseArrays rows(keywords);
    CResultArrays out(rows.Shape());
    {
        py::gil_scoped_release release;
        const CCaseSolver& s = *solver;
        CParallelSolve::Run(
            s, rows.Rows(), threads,
            [&rows, &s, heatCapacityRatio]() -> CParallelSolve::RowCase {
                // Each call of this factory creates a separate reader, so functions from different
                // calls do not share one. The returned function holds the shared_ptr, which keeps
                // the reader alive from row to row and lets copies of the function use the same
                // one.
                auto reader = std::make_shared<CCaseArrays::CReader>(rows, s, heatCapacityRatio);
                return [reader](std::int64_t i, CParallelSolve::SRow& row) {
                    row.pCase = reader->RowCase(i, row.strMessage, row.pKnown);
                };
            },
            [&out, strict]() -> CParallelSolve::StoreResult {
                // The writer is used by reference and stays with out. The refused result is a
                // scratch object, one for each store function, reused from row to row.
                CResultArrays::CWriter& writer = out.NewWriter();
                auto refused = std::make_shared<CCaseResult>();
                return [&writer, strict, refused](std::int64_t i, const CCaseResult& r) {
                    // The row's result is const, so MakeStrict has to work on a copy. The copy is
                    // made just for a warning, whose status is above 0: with strict on, a status
                    // of 0 or -1 is stored as it is, while a 3000 goes through refused.
                    if (!strict || r.m_nStatus <= 0) {
                        writer.Store(i, r);
                        return;
                    }
                    *refused = r;
                    refused->MakeStrict();
                    writer.Store(i, *refused);
                };
            },
            [&out](int thread, int threads) { out.Touch(thread, threads); });
    }
    return out.ToDict();
}

// Parses the range, builds one base case and solves a variant of it for each point, with the
// varied input replaced. Of the keywords only threads is taken out here; what remains must name
// table columns.
py::dict SweepCases(const std::string& vary, py::object steps, bool logarithmic,
                    py::kwargs keywords) {
    const int threads = ThreadsArgument(PopKeyword(keywords, "threads"));
    CSweep sweep;
    std::string message = sweep.ParseSpec(vary);
    if (message.empty() && !steps.is_none()) {
        const long n = steps.cast<long>();
        // steps overrides the count from the text. The long is bounded before it is assigned: -5
        // becomes 0 and a huge value becomes kMaxPoints + 1. Both stay outside 1..kMaxPoints for
        // Validate to judge, and a huge value cannot wrap to a count that looks valid.
        sweep.m_nPoints = n < 0 ? 0 : (n > CSweep::kMaxPoints ? CSweep::kMaxPoints + 1 : n);
    }
    // log=False does not clear a logarithmic spacing that ParseSpec may have set.
    if (logarithmic)
        sweep.m_bLog = true;
    // The first error is kept: Validate runs only on a range that was read.
    if (message.empty())
        message = sweep.Validate();
    if (!message.empty())
        CCalculationError::Throw(CCaseResult::kInputError, message);

    // The varied input need not be given otherwise: its cell takes the
    // sweep's start until each point sets its own value.
    std::vector<std::string> cells = CCaseKeywords::Cells(keywords);
    // For "volume_flow=1..20 L/s" a blank flow cell gets the start, 0.001 in m3/s, which gives the
    // base case its flow input. A value the caller gave for the same column stays in the cell.
    const int column = CCaseTable::FindColumn(CSweep::VariableName(sweep.m_nVariable));
    if (column >= 0 && cells[static_cast<std::size_t>(column)].empty())
        cells[static_cast<std::size_t>(column)] = CCaseKeywords::NumberCell(sweep.m_dFrom);
    CFlowCase base;
    // The base is read once, so a bad keyword value raises here, before the result arrays are made
    // or a point is solved.
    message = CCaseKeywords::ToCase(cells, base);
    if (!message.empty())
        CCalculationError::Throw(CCaseResult::kInputError, message);

    CModuleSolver::Ptr solver = CModuleSolver::Get();
    const std::int64_t n = sweep.m_nPoints;
    CResultArrays out({static_cast<py::ssize_t>(n)});
    py::array_t<double> values(static_cast<py::ssize_t>(n));
    // The pointer is taken while the GIL is held; after that the loop below writes plain doubles
    // and needs no Python.
    double* v = values.mutable_data();
    {
        py::gil_scoped_release release;
        // PointCase gets the same index i as Value does here, so entry i of the stored results
        // belongs to sweep_values[i].
        for (std::int64_t i = 0; i < n; ++i)
            v[i] = sweep.Value(static_cast<int>(i));
        CParallelSolve::Run(
            *solver, n, threads,
            [&sweep, &base]() -> CParallelSolve::RowCase {
                // One case buffer for each RowCase function. It is overwritten at each point, so
                // what row.pCase points to holds until that function is called again. The sweep
                // and the base are shared by reference and must not change during the run.
                auto point = std::make_shared<CFlowCase>();
                return [&sweep, &base, point](std::int64_t i, CParallelSolve::SRow& row) {
                    *point = sweep.PointCase(base, static_cast<int>(i));
                    row.pCase = point.get();
                };
            },
            [&out]() -> CParallelSolve::StoreResult {
                CResultArrays::CWriter& writer = out.NewWriter();
                // Results are stored as solved, so a warning keeps its positive status.
                return [&writer](std::int64_t i, const CCaseResult& r) { writer.Store(i, r); };
            },
            [&out](int thread, int threads) { out.Touch(thread, threads); });
    }
    py::dict d = out.ToDict();
    d["sweep_variable"] = CSweep::VariableName(sweep.m_nVariable);
    d["sweep_values"] = values;
    return d;
}

// Settles the display units first, then solves the case and renders it. The units go to the page
// alone; the case is read and solved without them.
std::string Report(py::kwargs keywords) {
    py::object units = PopKeyword(keywords, "units");
    CQuantityText::UnitChoice choice;
    // Checks a unit against its kind before it is stored, so a unit that CheckUnit refuses does
    // not get into choice.
    auto choose = [&choice](int kind, const std::string& unit) {
        const std::string message =
            CQuantityText::CheckUnit(static_cast<CQuantityText::Kind>(kind), unit);
        if (!message.empty())
            throw py::value_error("units: " + message);
        choice[static_cast<std::size_t>(kind)] = unit;
    };
    if (py::isinstance<py::str>(units)) {
        // The command line's form: "L/s,kPa,degC", each unit for the
        // quantities it measures.
        const std::string unknown = CQuantityText::ChooseUnits(units.cast<std::string>(), choice);
        if (!unknown.empty())
            throw py::value_error("units: unknown unit \"" + unknown + "\"");
    } else if (!units.is_none()) {
        // Units are given by kind here, one for each; a kind that is not named keeps its default
        // entry in choice.
        for (auto item : py::cast<py::dict>(units)) {
            const std::string kindName = py::cast<std::string>(item.first);
            int kind = -1;
            // Blanks in a kind's name are compared as underscores, so "volume flow" would match
            // the key "volume_flow". Without a match kind stays -1, which must be caught before it
            // is used as an index.
            for (int k = 0; k < CQuantityText::KindCount; ++k) {
                std::string name = CQuantityText::KindName(static_cast<CQuantityText::Kind>(k));
                for (char& ch : name)
                    if (ch == ' ')
                        ch = '_';
                if (name == kindName)
                    kind = k;
            }
            if (kind < 0)
                throw py::value_error("units: no quantity kind \"" + kindName + "\"");
            choose(kind, py::cast<std::string>(item.second));
        }
    }
    CModuleSolver::Ptr solver = CModuleSolver::Get();
    const CFlowCase flowCase = KeywordCase(keywords);
    const CCaseResult result = solver->Solve(flowCase);
    // Other failure statuses go on to the page, so a case the solver refuses is reported here and
    // not raised as it is in Solve.
    if (result.m_nStatus == CCaseResult::kInputError)
        CCalculationError::Throw(result.m_nStatus, result.m_strMessage);
    return CCaseReport::Html(flowCase, result, *solver, choice);
}

// Checks the number types, broadcasts both arguments to one shape, brings them into contiguous
// arrays and runs the calculator's law element by element. Two scalars give a Python float,
// anything else an array.
py::object FrictionFactor(py::handle reynolds, py::handle relativeRoughness, py::object average) {
    bool blend = false;
    // The solver is asked for only when average is None; with True or False given, the settings
    // file plays no part.
    if (average.is_none())
        blend = CModuleSolver::Get()->AverageFanning();
    else
        blend = average.cast<bool>();
    py::module_ np = py::module_::import("numpy");
    // Numbers only: a flag or a complex value is no Reynolds number.
    for (const auto& [name, value] : {std::pair<const char*, py::handle>{"reynolds", reynolds},
                                      {"relative_roughness", relativeRoughness}}) {
        // The kind is read before the conversion to float64 below, which would turn True into 1.0
        // and could drop the imaginary part of a complex array.
        const std::string kind = py::str(np.attr("asarray")(value).attr("dtype").attr("kind"));
        if (kind == "b" || kind == "c")
            throw py::type_error(std::string(name) + ": expected real numbers, not " +
                                 (kind == "b" ? "flags (bool)" : "complex numbers"));
    }
    // Shapes (3, 1) and (4,) both become (3, 4); shapes that do not fit raise numpy's error. numpy
    // may return a list here, and py::tuple converts it.
    py::tuple pair = np.attr("broadcast_arrays")(np.attr("asarray")(reynolds, "float64"),
                                                 np.attr("asarray")(relativeRoughness, "float64"));
    // broadcast_arrays gives views that may repeat an element through a zero stride. The c_style
    // flag asks for a contiguous layout, with a copy where needed, and that is what makes the flat
    // index in the loop below correct.
    auto re = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(pair[0]);
    auto rr = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(pair[1]);
    // A copy that cannot be made (a broadcast too large to hold) is Python's
    // error, never a read through a null array.
    if (!re || !rr) {
        // ensure clears the Python error when it fails, but error_already_set must have one to
        // carry, so a MemoryError is set when none is pending.
        if (!PyErr_Occurred())
            PyErr_NoMemory();
        throw py::error_already_set();
    }
    // The result gets the same shape in numpy's default C order, so one flat index fits re, rr and
    // f.
    std::vector<py::ssize_t> shape(re.shape(), re.shape() + re.ndim());
    py::array_t<double> f(shape);
    // The size is 1 for two scalars and 0 for an empty array, where the loop does nothing.
    const auto n = static_cast<std::size_t>(re.size());
    {
        // The calculator's law; a smooth wall at e/D = 0, NaN where there is
        // no answer (numpy's convention).
        double* out = f.mutable_data();
        // The GIL stays held during this loop. At Re 1000 the laminar law gives 16/1000 = 0.016.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = CConduitFriction::Factor(re.data()[i], rr.data()[i], blend);
    }
    // A 0-d array holds one element, which goes back as a plain float.
    if (re.ndim() == 0)
        return py::float_(*f.data());
    return f;
}

py::tuple LoadFiles(py::object settings, py::object database) {
    CModuleSolver::Ptr solver;
    try {
        // None is passed on as an empty string. Other values go through Python's str(), so a
        // pathlib.Path works as well as a text.
        solver = CModuleSolver::Load(
            settings.is_none() ? std::string() : py::str(settings).cast<std::string>(),
            database.is_none() ? std::string() : py::str(database).cast<std::string>());
    } catch (const std::runtime_error& e) {
        // A runtime_error from the load becomes a ValueError with the same text; the handler
        // leaves unrelated exception types alone.
        throw py::value_error(e.what());
    }
    return py::make_tuple(solver->SettingsPath(), solver->DatabasePath());
}

} // namespace

// Runs when Python imports the module, and fills it in order: the module's folder and the
// exception type, then Result, the functions and Fluid. The function bindings below ask for the
// solver when they are called, not at import.
PYBIND11_MODULE(dravik, m) {
    m.doc() = R"(Dravik's pipe-flow calculation for Python programs.

The same core as the desktop calculator and the command line: steady,
incompressible, single-phase flow through a filled pipe or another conduit,
with the program's fluids database and pipe catalogue. Give one of volume
flow, mass flow, velocity or pressure drop; get the other three with the
Reynolds number, the regime and the Fanning friction factor.

Every input is a keyword named as the command line's option in snake case
(length, pipe, diameter, roughness, material, fluid, density, viscosity,
temperature, pressure, k, duct, annulus, part_full, trough,
hydraulic_diameter, flow_area, conduit_name, test_state, disable_jst and one
of volume_flow, mass_flow, velocity, pressure_drop). A value is a number in
SI units (m, kg/m3, Pa*s, K, Pa absolute, m/s, m3/s, kg/s) or a string with
a unit ("5 L/s", "20 degC", "2 in"). Results are in SI units.

The fluids database and pipe catalogue are read on first use: the working
folder's DRAVIK.INI and the database it names, else the files shipped with
the module; load() names others.)";

    // Must be set before a solver is asked for, since the files in the module's folder are the
    // fallback when the working folder has none.
    CModuleSolver::SetModuleDir(ModuleFolder());
    // The functions bound below raise this exception type, so it has to exist before a Python
    // program can call them.
    CCalculationError::Register(m);

    // Read-only from Python: no constructor is bound, so a Result comes from code that solves a
    // case or from unpickling.
    py::class_<CCaseResult> result(m, "Result", R"(One solved case, in SI units.

Attributes: volume_flow (m3/s), mass_flow (kg/s), velocity (m/s),
pressure_drop (Pa), reynolds, fanning (Fanning friction factor), regime
("Laminar", "Transition" or "Turbulent"), density (kg/m3), viscosity (Pa s),
temperature (K) and pressure (Pa) as evaluated (after any move into the
fluid's range), psat_estimate (Pa, 0 when none), diameter (m, hydraulic
diameter for a shape), flow_area (m2), roughness (m), fluid_name,
fluid_record, conduit_name, range_reset, pressure_ignored, status (0 or a
positive warning code), message (the program's text for the status) and
warnings (every warning in words).)");
    // One property for each entry of the kNumbers table, so a numeric field added to the table
    // appears here without another line.
    for (const auto& f : CResultFields::kNumbers) {
        // A copy of the member pointer, captured by value below, so the getter does not depend on
        // the loop variable.
        const auto member = f.member;
        // The doc is the field's name, followed by a comma and the unit when there is one, as in
        // "velocity, m/s". pybind11 copies the text, so the temporary string may go at the end of
        // the statement.
        result.def_property_readonly(
            f.name,
            [member](const CCaseResult& r) { return CQuantityText::CleanSingle(r.*member); },
            (std::string(f.name) + (*f.unit ? std::string(", ") + f.unit : std::string())).c_str());
    }
    result
        .def_property_readonly(
            "regime", [](const CCaseResult& r) { return CResultText::Text(r.m_strRegime); },
            "\"Laminar\", \"Transition\" or \"Turbulent\"")
        .def_readonly("status", &CCaseResult::m_nStatus,
                      "0, or the code of a warning (the values are delivered)")
        .def_property_readonly(
            "message", [](const CCaseResult& r) { return CResultText::Text(r.m_strMessage); },
            "The program's message for the status; empty for 0")
        .def_property_readonly(
            "warnings",
            [](const CCaseResult& r) {
                // A new list for each access: changing it in Python leaves the result as it was.
                py::list out;
                for (const std::string& w : r.m_astrWarnings)
                    out.append(CResultText::Text(w));
                return out;
            },
            "Every warning in words, in the order found")
        .def_property_readonly(
            "fluid_name", [](const CCaseResult& r) { return CResultText::Text(r.m_strFluidName); },
            "The fluid record's name, or \"User Defined\"")
        .def_readonly("fluid_record", &CCaseResult::m_nFluidRecord,
                      "The record's number in the database; 0 for the user's own fluid")
        .def_property_readonly(
            "conduit_name",
            [](const CCaseResult& r) { return CResultText::Text(r.m_strConduitName); },
            "The conduit's description")
        .def_property_readonly(
            "range_reset",
            [](const CCaseResult& r) -> py::object {
                // Zero means that neither T nor P was moved.
                if (!r.m_nRangeReset)
                    return py::none();
                return py::str(r.RangeResetText());
            },
            "None, or which of T and P was moved to the fluid record's range limit: \"T\", "
            "\"P\" or \"T,P\" (given_temperature and given_pressure hold the values given)")
        .def_property_readonly(
            "compressibility",
            [](const CCaseResult& r) -> py::object {
                // Tested first, because py::str needs a name to build from and a liquid has none.
                if (!r.CompressibilityName())
                    return py::none();
                return py::str(r.CompressibilityName());
            },
            "None for a liquid; for a gas line, judged on its compressible solution: \"fine\" "
            "when its pressure drop is below 10 % of the pressure (compressibility_ratio), "
            "\"use_compressible\" above that while it solves, \"not_valid\" when the line "
            "is choked or the drop is not below the pressure")
        .def_property_readonly(
            "compressible_model",
            [](const CCaseResult& r) -> py::object {
                // A compressible pressure drop that is NaN or infinite means there is no such
                // solution to name a model for, so the adiabatic flag is not looked at.
                if (!std::isfinite(r.m_dCompressiblePressureDrop))
                    return py::none();
                return py::str(r.m_bCompressibleAdiabatic ? "adiabatic" : "isothermal");
            },
            "None, or the model of the *_compressible fields: \"isothermal\", or "
            "\"adiabatic\" (Fanno flow, with adiabatic=True)")
        .def_property_readonly(
            "notes",
            [](const CCaseResult& r) {
                py::list notes;
                for (const std::string& w : r.m_astrNotes)
                    notes.append(CResultText::Text(w));
                return notes;
            },
            "Notes that do not make the answer doubtful (\"P ignored\", the verdict in words)")
        .def_property_readonly(
            "pressure_ignored", [](const CCaseResult& r) { return r.m_bPressureIgnored != 0; },
            "True when the fluid's density method does not use the pressure")
        .def("as_dict", &CResultText::AsDict, "Every attribute in a dict.")
        .def(py::pickle([](const CCaseResult& r) { return CResultPickle::State(r); },
                        [](const py::tuple& t) { return CResultPickle::FromState(t); }))
        .def("__repr__", &CResultText::Repr);

    // The keywords written out in the first line, so that inspect and
    // completion see them (the binding takes them as **case).
    py::options signatures;
    // inspect reads a signature from a docstring that begins with "name(...)" and a line "--".
    // pybind11 would put its own generated signature in front, so that is switched off for the
    // next two functions. The options object restores the former settings when it goes out of
    // scope.
    signatures.disable_function_signatures();
    // The binding accepts keywords alone, so a positional argument is a TypeError. The defaults in
    // the text are for the reader and are not applied by pybind11: a case keyword left out leaves
    // a blank cell. The text does not follow the column table by itself and has to be edited along
    // with it.
    m.def(
        "solve", &Solve,
        R"(solve(*, strict=False, adiabatic=False, heat_capacity_ratio=None, length=None, pipe=None, diameter=None, roughness=None, material=None, fluid=None, density=None, viscosity=None, temperature=None, pressure=None, k=None, duct=None, annulus=None, part_full=None, trough=None, hydraulic_diameter=None, flow_area=None, conduit_name=None, test_state=None, disable_jst=None, volume_flow=None, mass_flow=None, velocity=None, pressure_drop=None)
--

solve(strict=False, **case) -> Result

Solves one case. Keywords as the command line's options in snake case, each
a number in SI units or a string with a unit; exactly one of volume_flow,
mass_flow, velocity and pressure_drop. A shape keyword takes its dimensions
as a tuple or a comma-separated string: duct=(W, H), annulus=(Do, Di),
part_full=(D, h), trough=(W, H, angle).

Raises CalculationError (status and the program's message) when the program
refuses the case; a warning (positive status: 3000 T, 3001 P, 3002 both moved
to the fluid record's range, range_reset naming which) is returned in the
result, unless strict=True, which refuses it (status -1034).

A gas line is also solved as compressible flow (the *_compressible
fields): isothermal, or with adiabatic=True Fanno flow of an ideal gas with
heat_capacity_ratio (default 1.4); compressible_model says which.

>>> dravik.solve(length='100 m', pipe='2 in Sch 40', material='CS',
...              fluid='Water', temperature='20 degC', volume_flow='5 L/s', k=0))");

    // The signature text repeats the keywords of solve() and adds threads. They all reach
    // SolveMany in one kwargs dict, from which it takes out those that are not case inputs.
    m.def(
        "solve_many", &SolveMany,
        R"(solve_many(*, threads=None, strict=False, adiabatic=False, heat_capacity_ratio=None, length=None, pipe=None, diameter=None, roughness=None, material=None, fluid=None, density=None, viscosity=None, temperature=None, pressure=None, k=None, duct=None, annulus=None, part_full=None, trough=None, hydraulic_diameter=None, flow_area=None, conduit_name=None, test_state=None, disable_jst=None, volume_flow=None, mass_flow=None, velocity=None, pressure_drop=None)
--

solve_many(threads=None, strict=False, **case) -> dict

Solves many cases at once. The keywords of solve(), each a scalar or an
array; arrays broadcast against each other and the scalars as numpy does.
In a number array NaN means "not given" in that row (None or "" in a text
array), so one call may mix the input modes:

    volume_flow=[0.005, nan], pressure_drop=[nan, 20000]

Returns a dict of arrays of the broadcast shape: volume_flow, mass_flow,
velocity, pressure_drop, reynolds, fanning, density, viscosity,
temperature, pressure, psat_estimate, diameter, flow_area, roughness (SI,
NaN where a row failed), status (int32: 0, a warning > 0, an error < 0,
-1 for an input that could not be read), message, regime, fluid_name and
warnings (object arrays), range_reset and pressure_ignored (bool). A failed
row never raises. The work runs without the GIL on `threads` threads
(None or 0: every core); the results do not depend on the count.)");

    // From here pybind11 generates the signatures again, from the py::arg names and defaults.
    signatures.enable_function_signatures();
    // vary, steps and log are bound arguments, given by position or by name. threads has no
    // py::arg, so it arrives among the case keywords and SweepCases takes it out.
    m.def("sweep", &SweepCases, py::arg("vary"), py::arg("steps") = py::none(),
          py::arg("log") = false,
          R"(sweep(vary, steps=None, log=False, threads=None, **case) -> dict

One input varied over a range, all others fixed: a system curve when the
flow is varied. vary is written as on the command line:
"volume_flow=1..20 L/s" (a unit at the end applies to both ends). steps is
the number of points (None: the command line's default, 50), log spaces
them logarithmically. The varied input need not be among the case keywords.
Returns the dict of solve_many() plus sweep_variable (its name) and
sweep_values (the values in SI units).)");

    // units is not a bound argument: Report takes it from the keywords, so it must be given by
    // name.
    m.def("report", &Report, R"(report(units=None, **case) -> str

The calculation report of one case as a self-contained HTML page: inputs,
conduit, fluid record, properties, results, status and warnings. units maps
quantity kinds (length, density, viscosity, temperature, pressure,
velocity, volume_flow, mass_flow) to the units to show them in, e.g.
{"volume_flow": "L/s", "pressure": "kPa"}, or is the command line's list
"L/s,kPa"; SI otherwise. A case the
program refuses is reported with its status; keywords that do not make a
case raise CalculationError.)");

    // The first two arguments are bound as plain handles, so numbers, lists and arrays all reach
    // numpy's asarray. average stays an object so that None can be told from False.
    m.def("friction_factor", &FrictionFactor, py::arg("reynolds"), py::arg("relative_roughness"),
          py::arg("average") = py::none(),
          R"(friction_factor(reynolds, relative_roughness, average=None) -> float or array

The program's Fanning friction factor: 16/Re below Re 2000, else its
Colebrook-type iteration at the relative roughness e/D. average blends
laminar and turbulent values between Re 2000 and 3800 (None: as the
settings file's FFAVG says). Scalars or arrays (broadcast).)");

    m.def(
        "fluids",
        []() {
            CModuleSolver::Ptr solver = CModuleSolver::Get();
            py::list out;
            // Records are numbered from 1 and the loop stops before FluidCount, so a count of 3
            // gives records 1 and 2. Number 0, which stands for the user's own fluid, is left out.
            for (int i = 1; i < solver->FluidCount(); ++i)
                out.append(py::cast(CPyFluid(i)));
            return out;
        },
        "fluids() -> list[Fluid]\n\nEvery record of the fluids database, in its order.");

    m.def(
        "pipes",
        []() {
            CModuleSolver::Ptr solver = CModuleSolver::Get();
            py::list out;
            // The same bounds as for the fluids: entry 0 is skipped and a count of 3 lists pipes 1
            // and 2.
            for (int i = 1; i < solver->PipeCount(); ++i)
                out.append(py::make_tuple(solver->PipeName(i),
                                          CQuantityText::CleanSingle(solver->PipeDiameter(i))));
            return out;
        },
        "pipes() -> list[tuple[str, float]]\n\nThe pipe catalogue: (name, inside diameter in "
        "m) for each entry, in its order.");

    m.def(
        "materials",
        []() {
            CModuleSolver::Ptr solver = CModuleSolver::Get();
            py::dict out;
            // Unlike the two lists above, this runs up to and including the count.
            // MaterialRoughness counts from 1 but the name array from 0, so roughness 1 belongs to
            // name 0.
            for (int k = 1; k <= solver->MaterialCount(); ++k)
                out[CCaseSolver::kMaterialNames[k - 1]] =
                    CQuantityText::CleanSingle(solver->MaterialRoughness(k));
            return out;
        },
        "materials() -> dict[str, float]\n\nThe catalogue's wall materials and their "
        "roughness in m.");

    m.def("load", &LoadFiles, py::arg("settings") = py::none(), py::arg("database") = py::none(),
          R"(load(settings=None, database=None) -> tuple[str, str]

Reads the pipe catalogue from the settings file and the fluids database
(None: the default search for the settings file, the database it names).
Returns the paths read. Raises ValueError when they cannot be read; the
files in use stay as they were.)");

    m.def(
        "data_files",
        []() {
            // The paths come from the same Get() that the solving functions use, so they name the
            // files a case would be solved with now.
            CModuleSolver::Ptr solver = CModuleSolver::Get();
            return py::make_tuple(solver->SettingsPath(), solver->DatabasePath());
        },
        "data_files() -> tuple[str, str]\n\nThe settings file and fluids database in use.");

    // Python code makes a Fluid from a name or "#number"; the constructor from an integer that
    // fluids() uses is not bound. density, viscosity and evaluate share their arguments and
    // defaults: 298.15 K is 25 degC and 101325 Pa is one standard atmosphere.
    py::class_<CPyFluid>(m, "Fluid", R"(Fluid(name)

A record of the fluids database: its identity, its density and viscosity
methods with their constants, its valid range and its source, evaluated at
any temperature and pressure as the calculator does. name is the record's
name ("Water"), with its state tag when a name is used for several states
("Propane {sl}", "Propane {g}": the plain name is refused then), or its
number ("#12"). A name not found raises CalculationError.

>>> water = dravik.Fluid("Water")
>>> water.density("20 degC")
999.24744
>>> water.density(["20 degC", "60 degC"])
array([999.24744, 984.5747 ])
>>> dravik.Fluid("Propane {sl}").state
'saturated liquid'
>>> dravik.Fluid("#1").name
'Water')")
        .def(py::init<const std::string&>(), py::arg("name"))
        .def_property_readonly("name", &CPyFluid::Name, "The record's name")
        .def_property_readonly("record", &CPyFluid::Record, "The record's number")
        .def_property_readonly("symbol", &CPyFluid::Symbol, "Chemical symbol or formula")
        .def_property_readonly("state", &CPyFluid::State,
                               "\"gas\", \"liquid\", \"saturated vapour\", \"saturated liquid\" "
                               "or \"undefined\"")
        .def_property_readonly("state_tag", &CPyFluid::StateTag, "\"{g}\", \"{l}\", ...")
        .def_property_readonly("source", &CPyFluid::Source,
                               "The reference the record's data come from")
        .def_property_readonly("density_method", &CPyFluid::DensityMethod,
                               "The density method's number")
        .def_property_readonly("density_method_name", &CPyFluid::DensityMethodName,
                               "The density method in words")
        .def_property_readonly("viscosity_method", &CPyFluid::ViscosityMethod,
                               "The viscosity method's number")
        .def_property_readonly("viscosity_method_name", &CPyFluid::ViscosityMethodName,
                               "The viscosity method in words")
        .def_property_readonly("density_constants", &CPyFluid::DensityConstants,
                               "The density method's five constants")
        .def_property_readonly("viscosity_constants", &CPyFluid::ViscosityConstants,
                               "The viscosity method's five constants")
        .def_property_readonly("molar_mass", &CPyFluid::MolarMass, "kg/kmol")
        .def_property_readonly("critical_temperature", &CPyFluid::CriticalTemperature, "K")
        .def_property_readonly("critical_pressure", &CPyFluid::CriticalPressure, "Pa")
        .def_property_readonly("critical_volume", &CPyFluid::CriticalVolume, "m3/kmol")
        .def_property_readonly("temperature_range", &CPyFluid::TemperatureRange,
                               "(T min, T max) in K where the methods hold")
        .def_property_readonly("pressure_range", &CPyFluid::PressureRange,
                               "(P min, P max) in Pa absolute where the methods hold")
        .def("density", &CPyFluid::Density, py::arg("temperature") = 298.15,
             py::arg("pressure") = 101325.0, py::arg("test_state") = false,
             py::arg("disable_jst") = true,
             R"(density(temperature=298.15, pressure=101325, test_state=False, disable_jst=True)

Density in kg/m3 at T (K, or a string with a unit) and P (Pa absolute, or
a string with a unit); arrays broadcast and give an array. T and P outside
the record's range are moved to its limits first, as in a calculation
(evaluate() tells). A scalar call raises CalculationError on an error; an
array holds NaN there. A masked entry, pd.NA or NaN is not given: NaN in
the result, status -1 in evaluate().)")
        .def("viscosity", &CPyFluid::Viscosity, py::arg("temperature") = 298.15,
             py::arg("pressure") = 101325.0, py::arg("test_state") = false,
             py::arg("disable_jst") = true,
             R"(viscosity(temperature=298.15, pressure=101325, test_state=False, disable_jst=True)

Dynamic viscosity in Pa s, evaluated as density() with the density at the
same point. disable_jst=False applies the dense-fluid correction, as the
calculator does with its "Disable JST" option off.)")
        .def(
            "evaluate", &CPyFluid::Evaluate, py::arg("temperature") = 298.15,
            py::arg("pressure") = 101325.0, py::arg("test_state") = false,
            py::arg("disable_jst") = true,
            R"(evaluate(temperature=298.15, pressure=101325, test_state=False, disable_jst=True) -> dict

Arrays (0-d for scalars) of density, viscosity, the temperature and
pressure actually used, and the status of each point (0, a warning > 0
such as 2100 for T moved to the range, an error < 0 with NaN values).)")
        .def("__repr__", &CPyFluid::Repr);

    // These two add their own bindings to the same module. They come after Result and Fluid, since
    // pybind11 can write a type's Python name into a signature only once that type is registered.
    CPyLine::Register(m);
    CPumpBindings::Register(m);
    // The version is what follows the last blank, so "Name 1.2" gives "1.2". Without a blank rfind
    // returns npos, npos + 1 wraps to 0 and the whole text is taken.
    m.attr("__version__") =
        CCaseReport::ProgramVersion().substr(CCaseReport::ProgramVersion().rfind(' ') + 1);
}
