#pragma once
#include "batch/CaseResult.h"

#include <pybind11/pybind11.h>

// A result as a tuple of plain values and back, for pickle (results sent
// to other processes, kept in files).
class CResultPickle {
  public:
    static pybind11::tuple State(const CCaseResult& result);
    static CCaseResult FromState(const pybind11::tuple& state);
};
