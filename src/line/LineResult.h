#pragma once
#include <string>
#include <vector>

// A warning found along a solved line: its status code (3020..3029), the
// segment or boundary it concerns and the text.
struct SLineWarning {
    int nCode = 0;
    // The segment (0-based) for a segment's warning; for a boundary's
    // warning the boundary (0 the inlet, i the outlet of segment i-1, n the
    // line's outlet); -1 for the whole line.
    int nWhere = -1;
    std::string strText;
};

// What solving one segment gives. Losses are in Pa, all positive for flow
// in the line's direction; static head is rho g dz, positive for a rise.
// pressure drop = friction + fittings + fixed + static head.
struct SSegmentResult {
    int nStatus = 0;                       // the calculator's status of the segment's conduit
    std::string strMessage;                // its text ("" for 0)
    std::vector<std::string> astrWarnings; // the calculation's own warnings, in words
    double dDiameter = 0;                  // m, hydraulic diameter as solved
    double dFlowArea = 0;                  // m2
    double dRoughness = 0;                 // m
    double dLength = 0;                    // m
    double dElevation = 0;                 // m, outlet minus inlet
    double dVelocity = 0;                  // m/s
    double dReynolds = 0;
    std::string strRegime;      // "Laminar", "Transition", "Turbulent"
    double dFanning = 0;        // Fanning friction factor (Darcy = 4 x Fanning)
    double dTurbulentDarcy = 0; // f_T, fully turbulent Darcy factor (Crane fittings)
    double dFittingsK = 0;      // sum of count x K of the fittings, referred to dVelocity
    double dFrictionLoss = 0;   // Pa
    double dFittingsLoss = 0;   // Pa
    double dFixedLoss = 0;      // Pa
    double dStaticHead = 0;     // Pa, rho g dz
    double dPressureDrop = 0;   // Pa, the four above summed
    double dInletPressure = 0;  // Pa absolute
    double dOutletPressure = 0; // Pa absolute
};

// What solving a line gives. A line one of whose segments fails has the
// failing segment's status and message, nFailedSegment says which, and no
// totals; so has a line whose totals pass any number (status -1021, no
// failed segment). A solved line's numbers are all finite.
struct SLineResult {
    static constexpr int kInputError = -1; // as a case: an input not read or found

    bool Solved() const { return nStatus >= 0; }

    int nStatus = 0;            // 0, a warning code, or an error (the line's or a segment's)
    std::string strMessage;     // "" for 0
    int nFailedSegment = -1;    // 0-based; -1 when no segment failed
    double dVolumeFlow = 0;     // m3/s
    double dMassFlow = 0;       // kg/s
    double dDensity = 0;        // kg/m3, the fluid at the inlet state
    double dViscosity = 0;      // Pa s
    double dTemperature = 0;    // K
    double dVapourPressure = 0; // Pa, used for the flashing check; 0 when not known
    double dInletPressure = 0;  // Pa absolute
    double dOutletPressure = 0; // Pa absolute
    double dPressureDrop = 0;   // Pa, inlet minus outlet
    double dFrictionLoss = 0, dFittingsLoss = 0, dFixedLoss = 0, dStaticHead = 0; // Pa, summed
    // Pressure at every boundary: [0] the inlet, [i] the outlet of segment
    // i-1; segments + 1 values.
    std::vector<double> adBoundaryPressure;
    std::vector<SSegmentResult> aSegments;
    std::vector<SLineWarning> aWarnings; // along the line, in the order found
    // The given-pressures solve: given-flow solves it took (0 for a given flow).
    int nSolves = 0;
};
