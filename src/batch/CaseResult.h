#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What solving one case gives: the calculator's status with its message and
// every result, in SI units, with the warnings in words.
class CCaseResult {
  public:
    // Status of a case that never reached the calculator because an input
    // could not be read or found (unknown unit, pipe, fluid, ...); m_strMessage
    // says which. The calculator's own codes are -1001 ... and 2000 ...
    static constexpr int kInputError = -1;

    CCaseResult();

    // Status 0 or a warning: the values are delivered.
    bool Solved() const { return m_nStatus >= 0; }

    int m_nStatus;            // 0, a calculator code, or kInputError
    std::string m_strMessage; // "" for 0; the program's status text otherwise
    // Flow results.
    double m_dVolumeFlow;   // m3/s
    double m_dMassFlow;     // kg/s
    double m_dVelocity;     // m/s
    double m_dPressureDrop; // Pa
    double m_dReynolds;
    double m_dFanning;       // Fanning friction factor
    std::string m_strRegime; // "Laminar", "Transition" or "Turbulent"
    // The state the calculator used (T and P after any range reset).
    double m_dDensity;      // kg/m3
    double m_dViscosity;    // Pa s
    double m_dTemperature;  // K
    double m_dPressure;     // Pa
    double m_dPsatEstimate; // Pa, the estimated saturation pressure; 0 when none
    // The conduit as solved.
    double m_dDiameter;              // m: the pipe's, or the hydraulic diameter
    double m_dFlowArea;              // m2
    double m_dRoughness;             // m
    std::string m_strConduitName;    // the document's conduit description
    std::string m_strFluidName;      // the record's name (UTF-8) or "User Defined"
    int m_nFluidRecord;              // index in the solver's database; 0 for the user's fluid
    std::int16_t m_bRangeReset;      // T or P was moved to the record's range limit
    std::int16_t m_bPressureIgnored; // the density method does not use P
    // The verdict on treating the line as incompressible, in words ("" when
    // the pressure drop is small against the pressure or the fluid a liquid).
    std::string m_strCompressibility;
    // Every warning in words, in the order found (status warning, range
    // reset, pressure ignored, compressibility of a gas line, ...).
    std::vector<std::string> m_astrWarnings;
};
