/*
 * Builds a Python exception class from source text at registration and raises instances of it from
 * C++. Both steps share one class object, so Register must run before Throw, with the GIL held.
 */
#include "CalculationError.h"

#include "ResultText.h"

#include <pybind11/eval.h>

namespace py = pybind11;

namespace {

// The class object, kept for the life of the interpreter.
py::object& ErrorClass() {
    static py::object* cls = nullptr;
    if (!cls)
        cls = new py::object(); // never destroyed: Python may outlive static destructors
    return *cls;
}

// Default exception pickling would call the class with args alone, here just the message, and fail
// for want of status; __reduce__ passes both.
constexpr const char* kClassSource = R"(
class CalculationError(ValueError):
    """A case the program refused.

    status  -- the program's status code (negative: an error; -1: an input
               that could not be read or found, such as an unknown unit,
               pipe or fluid)
    message -- the program's own message for it
    """

    def __init__(self, message, status):
        super().__init__(message)
        self.message = message
        self.status = status

    def __reduce__(self):
        return (type(self), (self.message, self.status))
)";

} // namespace

void CCalculationError::Register(py::module_& m) {
    py::dict ns;
    // Becomes the class's __module__, by which pickle finds it again.
    ns["__name__"] = m.attr("__name__");
    ns["__builtins__"] = py::module_::import("builtins");
    py::exec(kClassSource, ns);
    ErrorClass() = ns["CalculationError"];
    m.attr("CalculationError") = ErrorClass();
}

void CCalculationError::Throw(int status, const std::string& message) {
    py::object error = ErrorClass()(CResultText::Text(message), status);
    // The error must be pending before the throw: error_already_set fetches it when constructed.
    PyErr_SetObject(ErrorClass().ptr(), error.ptr());
    throw py::error_already_set();
}
