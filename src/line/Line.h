#pragma once
#include "line/LineSegment.h"

#include <cstdint>
#include <string>
#include <vector>

// A line: one fluid, the pressure at its inlet and an ordered list of
// segments through which the whole flow passes in series.
//
// Sign conventions, the same everywhere in the line's code, files and
// results: pressures are absolute (Pa); an elevation change is the outlet
// minus the inlet (m), up positive; the static head rho g dz is positive for
// a rise, so a rise takes pressure and a fall gives pressure back; a
// pressure drop is inlet minus outlet, positive when the pressure falls.
//
// The fluid is taken at the inlet temperature and pressure, once for the
// whole line: a database record (m_strFluid) or the user's own density and
// viscosity, as a case names it. One density holds for the whole line; for
// a gas the compressibility check says when that is not good enough.
class CLine {
  public:
    // What is given besides the inlet pressure.
    enum Given : std::int16_t {
        GivenNone = 0,
        GivenVolumeFlow,    // m_dGiven m3/s
        GivenMassFlow,      // m_dGiven kg/s
        GivenOutletPressure // m_dGiven Pa absolute: the flow is found
    };

    CLine();

    // A copy of the line's fluid and state in a case (fluid record or
    // density and viscosity, T, P at the inlet, options); conduit and given
    // quantity left as new.
    CFlowCase FluidCase() const;

    std::string m_strTag; // the line's name in a line file ("P-101")
    // Fluid, as a case holds it.
    std::string m_strFluid; // record name, or "" for m_dDensity / m_dViscosity
    double m_dDensity;      // kg/m3 (the user's fluid)
    double m_dViscosity;    // Pa s (the user's fluid)
    double m_dTemperature;  // K
    double m_dPressure;     // Pa absolute, at the inlet
    std::int16_t m_bTestState;
    std::int16_t m_bDisableJst;
    // What is given.
    std::int16_t m_nGiven; // Given
    double m_dGiven;
    // Checks along the line. 0: not checked.
    double m_dVelocityLimit;  // m/s: a segment faster than this is warned of
    double m_dVapourPressure; // Pa: the user's vapour pressure; 0 takes the fluid's own
    std::vector<CLineSegment> m_aSegments;
};
