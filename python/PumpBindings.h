#pragma once
#include <pybind11/pybind11.h>

#include <string>

#include "batch/QuantityText.h"

// dravik.Pump (a pump curve), dravik.size() (pipe sizing of one case) and,
// once the module has lines, the pump on a line. Values in and out are SI
// floats; an input may also be a string with a unit ("36 m3/h").
class CPumpBindings {
  public:
    static void Register(pybind11::module_& m);
    // One value: a number (SI) or a string with a unit; None gives
    // fallback. Throws ValueError naming what for a text that is not one.
    static double Value(pybind11::handle value, CQuantityText::Kind kind, const char* what,
                        double fallback = 0.0);
};
