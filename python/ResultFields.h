#pragma once
#include "batch/CaseResult.h"

#include <cstddef>

// The numbers of a solved case under their Python names, in SI units: the
// attributes of a result, the keys of as_dict() and the arrays of
// solve_many().
class CResultFields {
  public:
    struct SNumber {
        const char* name;
        double CCaseResult::*member;
        const char* unit; // SI unit in readable texts ("" for a pure number)
    };
    static constexpr SNumber kNumbers[] = {
        {"volume_flow", &CCaseResult::m_dVolumeFlow, "m3/s"},
        {"mass_flow", &CCaseResult::m_dMassFlow, "kg/s"},
        {"velocity", &CCaseResult::m_dVelocity, "m/s"},
        {"pressure_drop", &CCaseResult::m_dPressureDrop, "Pa"},
        {"reynolds", &CCaseResult::m_dReynolds, ""},
        {"fanning", &CCaseResult::m_dFanning, ""},
        {"density", &CCaseResult::m_dDensity, "kg/m3"},
        {"viscosity", &CCaseResult::m_dViscosity, "Pa*s"},
        {"temperature", &CCaseResult::m_dTemperature, "K"},
        {"pressure", &CCaseResult::m_dPressure, "Pa"},
        {"psat_estimate", &CCaseResult::m_dPsatEstimate, "Pa"},
        {"diameter", &CCaseResult::m_dDiameter, "m"},
        {"flow_area", &CCaseResult::m_dFlowArea, "m2"},
        {"roughness", &CCaseResult::m_dRoughness, "m"},
        {"given_temperature", &CCaseResult::m_dGivenTemperature, "K"},
        {"given_pressure", &CCaseResult::m_dGivenPressure, "Pa"},
        {"compressibility_ratio", &CCaseResult::m_dCompressibilityRatio, ""},
    };
    static constexpr std::size_t kNumberCount = sizeof(kNumbers) / sizeof(kNumbers[0]);
};
