#pragma once
#include "batch/CaseResult.h"

#include <pybind11/pybind11.h>

#include <string>

// A solved case for Python: every value under its name (as_dict()) and a
// readable text (repr), numbers with six significant digits and SI units.
class CResultText {
  public:
    static pybind11::dict AsDict(const CCaseResult& result);
    static std::string Repr(const CCaseResult& result);
};
