#pragma once
#include <cstdint>

class CPipeDoc;

// The line of a solved document solved again with the fluid at the mean of
// inlet and outlet pressure, the inlet being the document's pressure. Along
// a line the mass flow is what stays the same, so a given volume flow or
// velocity is first turned into the mass flow at the inlet density; with the
// pressure drop given, that pressure drop is kept. The mean pressure and the
// pressure drop depend on each other: the passes stop when the mean
// pressure settles. For the user's own fluid, which has no equation of
// state, the density is scaled with the pressure as an ideal gas at
// constant temperature. The document is not changed.
class CMeanDensity {
  public:
    static constexpr int kMaxPasses = 50;
    static constexpr double kTolerance = 1e-9; // of the inlet pressure

    // 0 (or a property warning) when solved; a negative status of the
    // calculation, -1020 when the mean pressure never settles, and -1010
    // when the outlet pressure would fall to zero or below.
    std::int16_t Solve(const CPipeDoc& doc);

    double m_dMeanPressure = 0; // Pa
    double m_dDensity = 0;      // at the mean pressure, kg/m3
    double m_dViscosity = 0;
    double m_dPressureDrop = 0;
    double m_dMassFlow = 0;
    double m_dVolumeFlow = 0; // at the mean density
    double m_dVelocity = 0;
    double m_dReynolds = 0;
    double m_dFriction = 0;
    int m_nPasses = 0;
};
