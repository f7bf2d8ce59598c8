/*
 * Flattens a case result into a versioned tuple of 21 plain values and rebuilds a result from it.
 * The floating-point fields travel as one list whose order comes from a single table of member
 * pointers that both directions walk, while the other fields are matched purely by their position
 * in the tuple. A change to the layout in one direction therefore needs the same change in the
 * other, and the version number lets the reader turn away tuples laid out differently.
 */
#include "ResultPickle.h"

#include <pybind11/stl.h>

#include <stdexcept>

namespace py = pybind11;

namespace {

// The numbers of a result in the order of the state.
constexpr double CCaseResult::*kNumbers[] = {&CCaseResult::m_dVolumeFlow,
                                             &CCaseResult::m_dMassFlow,
                                             &CCaseResult::m_dVelocity,
                                             &CCaseResult::m_dPressureDrop,
                                             &CCaseResult::m_dReynolds,
                                             &CCaseResult::m_dFanning,
                                             &CCaseResult::m_dDensity,
                                             &CCaseResult::m_dViscosity,
                                             &CCaseResult::m_dTemperature,
                                             &CCaseResult::m_dPressure,
                                             &CCaseResult::m_dPsatEstimate,
                                             &CCaseResult::m_dDiameter,
                                             &CCaseResult::m_dFlowArea,
                                             &CCaseResult::m_dRoughness,
                                             &CCaseResult::m_dGivenTemperature,
                                             &CCaseResult::m_dGivenPressure,
                                             &CCaseResult::m_dCompressibilityRatio,
                                             &CCaseResult::m_dSaturationPressure,
                                             &CCaseResult::m_dCompressibleMassFlow,
                                             &CCaseResult::m_dCompressibleVolumeFlow,
                                             &CCaseResult::m_dCompressiblePressureDrop,
                                             &CCaseResult::m_dOutletPressure,
                                             &CCaseResult::m_dOutletVelocity,
                                             &CCaseResult::m_dOutletDensity,
                                             &CCaseResult::m_dChokedMassFlow};
// Goes first in the tuple. Raise it whenever the table above or the order of the tuple changes:
// swapping two numbers keeps both lengths the same, so the length checks would pass and the values
// would land in the wrong fields.
constexpr int kVersion = 3;

} // namespace

py::tuple CResultPickle::State(const CCaseResult& r) {
    py::list numbers;
    for (const auto member : kNumbers)
        numbers.append(r.*member);
    // The single texts go as bytes because pybind11 makes a Python str from a std::string by
    // strict UTF-8 decoding, which raises on other bytes. The cast back to std::string takes bytes
    // unchanged.
    return py::make_tuple(
        kVersion, numbers, r.m_nStatus, py::bytes(r.m_strMessage), py::bytes(r.m_strRegime),
        py::bytes(r.m_strConduitName), py::bytes(r.m_strFluidName), r.m_nFluidRecord,
        r.m_bRangeReset, r.m_nRangeReset, r.m_bPressureIgnored, py::bytes(r.m_strCompressibility),
        r.m_nCompressibility, r.m_astrWarnings, r.m_anWarningCodes, r.m_astrNotes, r.m_anNoteCodes,
        r.m_nPhase, r.m_nCompressibleStatus, r.m_bCompressibleIdealGas, r.m_bCompressibleAdiabatic);
}

CCaseResult CResultPickle::FromState(const py::tuple& t) {
    // The length is tested first, so an empty tuple is turned away before t[0] is read. The 21 are
    // the version, the list of numbers and the 19 values after it.
    if (t.size() != 21 || t[0].cast<int>() != kVersion)
        throw std::runtime_error("not the state of a dravik.Result of this version");
    CCaseResult r;
    const py::list numbers = t[1];
    // The list counts as one entry of the tuple, so its own length needs this test before the loop
    // indexes it.
    if (numbers.size() != std::size(kNumbers))
        throw std::runtime_error("not the state of a dravik.Result of this version");
    for (std::size_t k = 0; k < std::size(kNumbers); ++k)
        r.*kNumbers[k] = numbers[k].cast<double>();
    r.m_nStatus = t[2].cast<int>();
    r.m_strMessage = t[3].cast<std::string>();
    r.m_strRegime = t[4].cast<std::string>();
    r.m_strConduitName = t[5].cast<std::string>();
    r.m_strFluidName = t[6].cast<std::string>();
    r.m_nFluidRecord = t[7].cast<int>();
    r.m_bRangeReset = t[8].cast<std::int16_t>();
    r.m_nRangeReset = t[9].cast<int>();
    r.m_bPressureIgnored = t[10].cast<std::int16_t>();
    r.m_strCompressibility = t[11].cast<std::string>();
    r.m_nCompressibility = t[12].cast<int>();
    r.m_astrWarnings = t[13].cast<std::vector<std::string>>();
    r.m_anWarningCodes = t[14].cast<std::vector<int>>();
    r.m_astrNotes = t[15].cast<std::vector<std::string>>();
    r.m_anNoteCodes = t[16].cast<std::vector<int>>();
    r.m_nPhase = t[17].cast<int>();
    r.m_nCompressibleStatus = t[18].cast<int>();
    r.m_bCompressibleIdealGas = t[19].cast<std::int16_t>();
    r.m_bCompressibleAdiabatic = t[20].cast<std::int16_t>();
    return r;
}
