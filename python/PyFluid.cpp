/*
 * Evaluates the density and viscosity of one fluid record for Python and reports what the record
 * holds. A constructor finds the record through the module's solver and keeps a copy for the
 * evaluation to start from. Density() and Viscosity() go through OneProperty(), which answers a
 * scalar call itself and hands other input to Evaluate(). Both routes turn input into SI doubles
 * with QuantityArray(), set the global JST switch while they evaluate, and call EvaluateAt() for a
 * point with both values present. A failed point raises in the scalar route but leaves NaN and a
 * status in the array route.
 */
#include "PyFluid.h"

#include "batch/CaseChecks.h"
#include "batch/CaseResult.h"

#include "CalculationError.h"
#include "MissingValues.h"
#include "batch/CaseReport.h"
#include "batch/QuantityText.h"
#include "calc/StatusText.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"
#include "framework/Win1252.h"

#include <cmath>
#include <limits>

namespace py = pybind11;

namespace {

// The evaluation switch of the "Disable JST" option, for one call.
class CJstSwitch {
  public:
    // The switch is a global, so its old value is saved here and put back by the destructor, also
    // when an exception leaves the block.
    explicit CJstSwitch(bool off) : m_nSaved(g_bJstOff) { g_bJstOff = off ? 1 : 0; }
    ~CJstSwitch() { g_bJstOff = m_nSaved; }
    CJstSwitch(const CJstSwitch&) = delete;
    CJstSwitch& operator=(const CJstSwitch&) = delete;

  private:
    std::int16_t m_nSaved;
};

// T or P as an array of SI numbers: a number, a text with a unit, or an
// array of numbers.
py::array_t<double> QuantityArray(py::handle value, CQuantityText::Kind kind, const char* what) {
    if (py::isinstance<py::str>(value)) {
        double si = 0;
        const std::string message = CQuantityText::Parse(value.cast<std::string>(), kind, si);
        if (!message.empty())
            throw py::value_error(std::string(what) + ": " + message);
        // An empty shape makes a 0-d array. pybind11 copies the value because no base object is
        // given, so pointing at the local si is allowed.
        return py::array_t<double>(std::vector<py::ssize_t>{}, &si);
    }
    py::module_ np = py::module_::import("numpy");
    // A masked entry or pd.NA is not given: NaN, a point not evaluated.
    py::object a = CMissingValues::PlainArray(value);
    const char k = a.attr("dtype").attr("kind").cast<char>();
    if (k == 'U' || k == 'O') {
        // Texts with units (or numbers among them), each read once.
        std::vector<py::ssize_t> shape;
        for (py::handle n : a.attr("shape"))
            shape.push_back(n.cast<py::ssize_t>());
        py::array_t<double> out(shape);
        double* o = out.mutable_data();
        // ravel() walks the array in row-major order, which is also the order of out's buffer, so
        // the running index i puts every item back in its own place.
        const py::list items = np.attr("ravel")(a).attr("tolist")();
        std::size_t i = 0;
        for (py::handle item : items) {
            double si = 0;
            if (CMissingValues::IsMissing(item)) {
                si = std::numeric_limits<double>::quiet_NaN();
            } else if (py::isinstance<py::str>(item)) {
                const std::string message =
                    CQuantityText::Parse(item.cast<std::string>(), kind, si);
                if (!message.empty())
                    throw py::value_error(std::string(what) + ": " + message);
            } else if (py::isinstance<py::float_>(item) || py::isinstance<py::int_>(item)) {
                // Python's bool is a subclass of int, so True passes the test above and has to be
                // refused here, or it would be read as 1.
                if (py::isinstance<py::bool_>(item))
                    throw py::type_error(std::string(what) + ": a flag (bool) is no " +
                                         CQuantityText::KindName(kind));
                si = item.cast<double>();
            } else {
                throw py::type_error(std::string(what) +
                                     ": expected numbers or strings with units, not " +
                                     std::string(py::str(item.get_type().attr("__name__"))));
            }
            o[i++] = si;
        }
        return out;
    }
    if (k != 'f' && k != 'i' && k != 'u')
        throw py::type_error(std::string(what) + ": expected a number, a string with a unit "
                                                 "or an array of numbers");
    return np.attr("asarray")(a, "float64");
}

// True for a text, a Python number or anything with zero dimensions, such as a 0-d array. A list
// has no ndim and so counts as an array, even with one item.
bool IsScalarInput(py::handle value) {
    return py::isinstance<py::str>(value) || py::isinstance<py::float_>(value) ||
           py::isinstance<py::int_>(value) ||
           (py::hasattr(value, "ndim") && value.attr("ndim").cast<int>() == 0);
}

} // namespace

CPyFluid::CPyFluid(const std::string& name) : m_pSolver(CModuleSolver::Get()), m_nRecord(-1) {
    m_nRecord = m_pSolver->FindFluid(name);
    if (m_nRecord < 1)
        CCalculationError::Throw(CCaseResult::kInputError, m_pSolver->UnknownFluidMessage(name));
    m_Record = m_pSolver->Fluid(m_nRecord);
}

CPyFluid::CPyFluid(int record) : m_pSolver(CModuleSolver::Get()), m_nRecord(record) {
    if (record < 1 || record >= m_pSolver->FluidCount())
        throw py::index_error("no fluid record " + std::to_string(record));
    m_Record = m_pSolver->Fluid(m_nRecord);
}

std::string CPyFluid::Name() const {
    return m_pSolver->FluidName(m_nRecord);
}
std::string CPyFluid::Symbol() const {
    // pybind11 decodes a std::string as UTF-8, so an accented letter passed on in Windows-1252
    // could fail to decode when Python reads the property.
    return Win1252ToUtf8(m_Record.m_strSymbol);
}
std::string CPyFluid::Source() const {
    return Win1252ToUtf8(m_Record.m_strReference);
}

std::string CPyFluid::State() const {
    switch (m_Record.m_nState) {
    case CFluProp::gas:
        return "gas";
    case CFluProp::liquid:
        return "liquid";
    case CFluProp::satVapour:
        return "saturated vapour";
    case CFluProp::satLiquid:
        return "saturated liquid";
    default:
        return "undefined";
    }
}

std::string CPyFluid::DensityMethodName() const {
    return CCaseReport::DensityMethodName(m_Record.m_nDenMethod);
}
std::string CPyFluid::ViscosityMethodName() const {
    return CCaseReport::ViscosityMethodName(m_Record.m_nVisMethod);
}

py::tuple CPyFluid::DensityConstants() const {
    py::tuple t(5);
    for (int i = 0; i < 5; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<double>(m_Record.m_fDenConst[i]);
    return t;
}
py::tuple CPyFluid::ViscosityConstants() const {
    py::tuple t(5);
    for (int i = 0; i < 5; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<double>(m_Record.m_fVisConst[i]);
    return t;
}

double CPyFluid::CriticalPressure() const {
    return static_cast<double>(m_Record.m_fPc) * 1e5; // bar in the record
}
double CPyFluid::CriticalVolume() const {
    return static_cast<double>(m_Record.m_fVc) * 1e-3; // cm3/mol = 1e-3 m3/kmol
}
py::tuple CPyFluid::TemperatureRange() const {
    return py::make_tuple(static_cast<double>(m_Record.m_nTMin),
                          static_cast<double>(m_Record.m_nTMax));
}
py::tuple CPyFluid::PressureRange() const {
    // kPa in the record, as the range check scales it.
    return py::make_tuple(1000.0 * m_Record.m_nPMin, 1000.0 * m_Record.m_nPMax);
}

std::string CPyFluid::Repr() const {
    return "Fluid('" + Name() + "' " + StateTag() + ", record " + std::to_string(m_nRecord) + ": " +
           DensityMethodName() + "; " + ViscosityMethodName() + ")";
}

// Evaluates one point in SI units. A refused point returns NaN for both properties with T and P as
// given. The tests run in a fixed order, so T = -5 with P = -1 reports the temperature.
CPyFluid::SPoint CPyFluid::EvaluateAt(double T, double P, bool testState) const {
    // No state below absolute zero, at no pressure or of no number: the
    // record would move it to its range and answer as if it were inside.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both callers filter out NaN before they come here, so from them this status means an
    // infinite value.
    if (std::isnan(T) || std::isnan(P) || std::isinf(T) || std::isinf(P))
        return {nan, nan, T, P, CCaseResult::kNotANumber};
    if (!(T > 0))
        return {nan, nan, T, P, CCaseResult::kTemperatureNotAbove0K};
    if (!(P > 0))
        return {nan, nan, T, P, CCaseResult::kPressureNotAbove0};
    // A fresh copy each time: the evaluation keeps run-time state in the
    // record (the saturation-pressure estimate), as a new case would.
    CFluProp rec(m_Record);
    rec.m_bTestState = testState ? 1 : 0;
    float t = static_cast<float>(T);
    float p = static_cast<float>(P);
    float rho = 0, mu = 0;
    // The evaluation works in single precision and may move t and p into the record's valid range,
    // so the point returned carries the state used, which can differ from the one asked for.
    const std::int16_t status = EvaluateRecord(rec, t, p, rho, mu);
    return {rho, mu, t, p, status};
}

py::dict CPyFluid::Evaluate(py::handle T, py::handle P, bool testState, bool disableJst) const {
    py::module_ np = py::module_::import("numpy");
    // Broadcasting pairs the inputs by NumPy's rules: temperatures of shape (3, 1) with pressures
    // of shape (4,) give 12 points of shape (3, 4). Shapes that do not match raise ValueError.
    py::tuple pair =
        np.attr("broadcast_arrays")(QuantityArray(T, CQuantityText::Temperature, "temperature"),
                                    QuantityArray(P, CQuantityText::Pressure, "pressure"));
    // broadcast_arrays() can return views whose strides are zero where a value is repeated. C
    // order makes the elements contiguous, so the loop below can walk plain pointers with one
    // index.
    auto t = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
        np.attr("asarray")(pair[0], "float64", py::arg("order") = "C"));
    auto p = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
        np.attr("asarray")(pair[1], "float64", py::arg("order") = "C"));
    // A copy that cannot be made is Python's error (MemoryError), never a
    // read through a null array.
    if (!t || !p) {
        // ensure() clears the Python error when it fails, but error_already_set needs one to be
        // set, so a MemoryError is supplied if nothing is pending.
        if (!PyErr_Occurred())
            PyErr_NoMemory();
        throw py::error_already_set();
    }
    std::vector<py::ssize_t> shape(t.shape(), t.shape() + t.ndim());
    py::array_t<double> rho(shape), mu(shape), tUsed(shape), pUsed(shape);
    py::array_t<std::int32_t> status(shape);
    // A 0-d input has an empty shape but a size of 1, so the loop runs once; an empty array has
    // size 0 and gives empty results.
    const auto n = static_cast<std::size_t>(t.size());
    const double* tv = t.data();
    const double* pv = p.data();
    double *r = rho.mutable_data(), *m = mu.mutable_data(), *tu = tUsed.mutable_data(),
           *pu = pUsed.mutable_data();
    std::int32_t* s = status.mutable_data();
    {
        // One switch covers the whole array, and the block ends right after the loop so that the
        // global is back before the result is built.
        CJstSwitch jst(disableJst);
        for (std::size_t i = 0; i < n; ++i) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            if (std::isnan(tv[i]) || std::isnan(pv[i])) {
                // Not given: nothing to evaluate, the input error's status.
                r[i] = m[i] = tu[i] = pu[i] = nan;
                s[i] = CCaseResult::kInputError;
                continue;
            }
            const SPoint e = EvaluateAt(tv[i], pv[i], testState);
            // A negative status blanks density and viscosity, while 0 or above keeps them. The
            // temperature and pressure are reported in either case.
            const bool ok = e.nStatus >= 0;
            // Single-precision values as the shortest decimal of their float.
            r[i] = ok ? CQuantityText::CleanSingle(e.dDensity) : nan;
            m[i] = ok ? CQuantityText::CleanSingle(e.dViscosity) : nan;
            tu[i] = CQuantityText::CleanSingle(e.dTemperature);
            pu[i] = CQuantityText::CleanSingle(e.dPressure);
            s[i] = e.nStatus;
        }
    }
    py::dict d;
    d["density"] = rho;
    d["viscosity"] = mu;
    d["temperature"] = tUsed;
    d["pressure"] = pUsed;
    d["status"] = status;
    return d;
}

// Gives a float when both inputs are scalars. One array among the two is enough for the array
// route, where a failed evaluation is NaN without an exception and the reason is found in the
// status from Evaluate().
py::object CPyFluid::OneProperty(int which, py::handle T, py::handle P, bool testState,
                                 bool disableJst) const {
    if (IsScalarInput(T) && IsScalarInput(P)) {
        py::array_t<double> t = QuantityArray(T, CQuantityText::Temperature, "temperature");
        py::array_t<double> p = QuantityArray(P, CQuantityText::Pressure, "pressure");
        // A missing value arrives as NaN, which is no state to evaluate, so the call stops and
        // names the quantity; temperature is named first if both are missing.
        if (std::isnan(*t.data()) || std::isnan(*p.data()))
            CCalculationError::Throw(CCaseResult::kInputError, std::isnan(*t.data())
                                                                   ? "temperature is missing"
                                                                   : "pressure is missing");
        CJstSwitch jst(disableJst);
        const SPoint e = EvaluateAt(*t.data(), *p.data(), testState);
        if (e.nStatus < 0)
            CCalculationError::Throw(e.nStatus, CCaseChecks::Sentence(e.nStatus));
        return py::float_(CQuantityText::CleanSingle(which == 0 ? e.dDensity : e.dViscosity));
    }
    py::dict d = Evaluate(T, P, testState, disableJst);
    return d[which == 0 ? "density" : "viscosity"];
}

py::object CPyFluid::Density(py::handle T, py::handle P, bool testState, bool disableJst) const {
    return OneProperty(0, T, P, testState, disableJst);
}
py::object CPyFluid::Viscosity(py::handle T, py::handle P, bool testState, bool disableJst) const {
    return OneProperty(1, T, P, testState, disableJst);
}
