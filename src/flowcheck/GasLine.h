#pragma once
#include <cstdint>
#include <functional>

// Steady flow of a gas along a line of constant section, solved with the
// momentum equation in full: wall friction and the acceleration of the gas
// as it expands,
//     dp + G^2 d(1/rho) + (2 f G^2 / (rho D)) dx = 0,
// G the mass flux (constant along the line), f the Fanning factor (constant:
// the Reynolds number G D / mu changes only with the viscosity). The fittings'
// K adds to the line's resistance number N = 4 f L / D + K.
//
// Isothermal flow (long lines, or any line that exchanges heat with its
// surroundings) integrates with rho(p) at the line's temperature to
//     integral(p2..p1) rho dp = G^2 [ ln(rho1 / rho2) + N / 2 ],
// the integral taken by Simpson's rule on the gas's own density at the
// inlet, the outlet and between them, so a real gas is followed through its
// compressibility factor. It chokes where the outlet velocity reaches the
// isothermal sound speed sqrt(dp/drho at T) (Mach 1/sqrt(k) for an ideal
// gas).
//
// Adiabatic flow (short, insulated lines) is Fanno flow of an ideal gas of
// the ratio of heat capacities k, the compressibility factor kept at the
// inlet's: it chokes at Mach 1.
//
// The given flow (volume flow, velocity) is that at the inlet. A line past
// its choking limit has no solution; the status says so and the largest
// mass flow the line can pass, with its outlet pressure, is given.
class CGasLine {
  public:
    enum Model { Isothermal = 0, Adiabatic = 1 };
    enum Given { GivenVolumeFlow = 0, GivenMassFlow, GivenVelocity, GivenPressureDrop };
    static constexpr std::int16_t kChoked = -1040;
    static constexpr std::int16_t kNoSolution = -1041; // an iteration never settled
    static constexpr std::int16_t kNoGasLine = -1042;  // inputs no gas line has
    static constexpr int kMaxPasses = 200;
    static constexpr double kTolerance = 1e-11; // of the inlet pressure, or relative

    // Solves for the given quantity's value (SI). 0, kChoked or an error;
    // the results are cleared first.
    std::int16_t Solve(int given, double value);

    // The line.
    double m_dLength = 0;   // m
    double m_dDiameter = 0; // m, hydraulic
    double m_dFlowArea = 0; // m2
    double m_dKFactor = 0;
    // The gas at the inlet.
    double m_dTemperature = 0; // K
    double m_dPressure = 0;    // Pa, absolute
    double m_dViscosity = 0;   // Pa s
    double m_dHeatCapacityRatio = 1.4;
    int m_nModel = Isothermal;
    // Density, kg/m3, at the inlet temperature and pressure p (Pa); a value
    // that is not positive and finite stops the solve (kNoGasLine).
    std::function<double(double p)> m_Density;
    // Fanning friction factor at the Reynolds number.
    std::function<double(double Re)> m_Friction;

    // Results.
    double m_dMassFlow = 0;   // kg/s
    double m_dVolumeFlow = 0; // m3/s at the inlet
    double m_dInletVelocity = 0;
    double m_dInletDensity = 0;
    double m_dOutletPressure = 0; // Pa
    double m_dOutletDensity = 0;
    double m_dOutletVelocity = 0;
    double m_dOutletTemperature = 0; // K (the inlet's when isothermal)
    double m_dPressureDrop = 0;      // Pa, inlet less outlet
    double m_dReynolds = 0;
    double m_dFanning = 0;
    // Outlet velocity over the velocity at which the line chokes: 1 at the
    // choke.
    double m_dOutletMach = 0;
    // The choking limit of this line from this inlet state: the largest mass
    // flow and the outlet pressure it leaves.
    double m_dChokedMassFlow = 0;
    double m_dChokedOutletPressure = 0;

  private:
    void Clear();
    // Density with the check; NaN marks a failed evaluation.
    double Rho(double p) const;
    double Fanning(double Re) const;         // m_Friction(Re), the last one kept
    double ResistanceNumber(double G) const; // 4 f L / D + K at G
    // Isothermal flow.
    // integral(p2..p1) rho dp, rho2 = Rho(p2) as the caller already has it.
    double Integral(double p2, double rho2) const;
    double DensitySlope(double p) const;
    double ChokePressure(double G) const;
    std::int16_t IsothermalByFlow(double G);
    std::int16_t IsothermalByPressure(double p2);
    std::int16_t IsothermalChoke();
    std::int16_t IsothermalOutlet(double G, double p2);
    // Adiabatic flow.
    std::int16_t AdiabaticByFlow(double G);
    std::int16_t AdiabaticByPressure(double p2);
    std::int16_t AdiabaticChoke();
    double OutletMach(double M1, double N) const; // 0: choked
    std::int16_t AdiabaticOutlet(double G, double M1, double M2);

    double m_dRho1 = 0;
    // The last friction factor asked for and the bits of its Reynolds number.
    mutable std::uint64_t m_nLastRe = 0;
    mutable double m_dLastFanning = 0;
    mutable bool m_bLastFanning = false;
};
