#pragma once
#include "batch/CaseResult.h"

#include <pybind11/pybind11.h>

#include <string>

// A solved case for Python: every value under its name (as_dict()) and a
// readable text (repr), numbers with six significant digits and SI units.
class CResultText {
  public:
    static pybind11::dict AsDict(const CCaseResult& result);
    // A text of the core as a Python string; bytes that are not UTF-8 (a
    // name typed as raw bytes) become U+FFFD instead of failing the call.
    static pybind11::str Text(const std::string& text);
    static std::string Repr(const CCaseResult& result);
};
