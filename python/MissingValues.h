#pragma once
#include <pybind11/pybind11.h>

// "Not given" as Python's array libraries write it: a numpy masked entry,
// pandas' missing marker (pd.NA) in a nullable column, None, or NaN.
class CMissingValues {
  public:
    // pd.NA, told by its type and the module that defines it, so pandas is
    // never imported here.
    static bool IsMarker(pybind11::handle value);
    // None, NaN or pd.NA.
    static bool IsMissing(pybind11::handle value);
    // The value as a numpy array: a masked array with its hidden entries as
    // NaN (numbers) or None (objects); a pandas Series, Index or extension
    // array as its values, pd.NA kept as an object for the caller to read.
    static pybind11::object PlainArray(pybind11::handle value);
};
