/*
 * Recognises missing entries in Python values and converts masked arrays, pandas objects and other
 * sequences to numpy arrays. IsMissing settles None and float NaN itself and leaves the rest to
 * IsMarker; PlainArray fills hidden entries with values that IsMissing accepts.
 */
#include "MissingValues.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <string>

namespace py = pybind11;

bool CMissingValues::IsMarker(py::handle value) {
    const py::handle type = value.get_type();
    if (std::string(py::str(type.attr("__name__"))) != "NAType")
        return false;
    const std::string module = py::str(type.attr("__module__"));
    // The dot in the prefix matters: "pandas._libs.missing" passes, while a module called
    // "pandasx" does not.
    return module == "pandas" || module.rfind("pandas.", 0) == 0;
}

bool CMissingValues::IsMissing(py::handle value) {
    if (value.is_none())
        return true;
    if (py::isinstance<py::float_>(value))
        return std::isnan(value.cast<double>());
    return IsMarker(value);
}

py::object CMissingValues::PlainArray(py::handle value) {
    py::module_ np = py::module_::import("numpy");
    py::module_ ma = py::module_::import("numpy.ma");
    if (ma.attr("isMaskedArray")(value).cast<bool>()) {
        py::object a = py::reinterpret_borrow<py::object>(value);
        const char kind = a.attr("dtype").attr("kind").cast<char>();
        const py::object mask = ma.attr("getmaskarray")(a);
        const py::object data = ma.attr("getdata")(a);
        // Integers have no NaN, so they become float64 before the masked entries are filled.
        if (kind == 'f' || kind == 'i' || kind == 'u')
            return np.attr("where")(mask, np.attr("nan"), data.attr("astype")("float64"));
        return np.attr("where")(mask, py::none(), data.attr("astype")("object"));
    }
    if (py::hasattr(value, "to_numpy") && !py::isinstance<py::array>(value))
        return value.attr("to_numpy")();
    return np.attr("asarray")(value);
}
