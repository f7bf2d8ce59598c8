#pragma once
#include <pybind11/pybind11.h>

#include <string>

// dravik.CalculationError: a case the program refused, with its status code
// and the program's own message. A subclass of ValueError, so code that
// catches bad values in general catches it too.
class CCalculationError {
  public:
    // Defines the class in module m.
    static void Register(pybind11::module_& m);
    // Raises it (as a C++ exception that pybind11 passes on to Python).
    [[noreturn]] static void Throw(int status, const std::string& message);
};
