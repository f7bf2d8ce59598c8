#pragma once
#include "ResultFields.h"
#include "batch/CaseResult.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The results of many cases as numpy arrays of one shape: every number of
// CResultFields in SI (NaN in a row whose case failed), `status` (int32),
// `range_reset` and `pressure_ignored` (bool), and object arrays of texts
// `regime`, `message`, `fluid_name` and `warnings` (a tuple of texts per
// row). The buffers are made with the GIL held; Store needs no GIL and may
// be called from any thread for distinct rows.
class CResultArrays {
  public:
    explicit CResultArrays(const std::vector<pybind11::ssize_t>& shape);

    void Store(std::int64_t i, const CCaseResult& result);
    // The dict of arrays (GIL held).
    pybind11::dict ToDict() const;

  private:
    std::vector<pybind11::ssize_t> m_anShape;
    std::int64_t m_nRows;
    std::array<pybind11::array_t<double>, CResultFields::kNumberCount> m_aNumbers;
    std::array<double*, CResultFields::kNumberCount> m_apNumbers;
    pybind11::array_t<std::int32_t> m_aStatus;
    std::int32_t* m_pStatus;
    pybind11::array_t<bool> m_aRangeReset;
    bool* m_pRangeReset;
    pybind11::array_t<bool> m_aPressureIgnored;
    bool* m_pPressureIgnored;
    std::vector<std::string> m_astrRegime;
    std::vector<std::string> m_astrMessage;
    std::vector<std::string> m_astrFluidName;
    std::vector<std::vector<std::string>> m_aastrWarnings;
};
