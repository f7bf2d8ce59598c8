#pragma once
#include "ModuleSolver.h"
#include "fluids/FluProp.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

// dravik.Fluid: one record of the fluids database, evaluated at any
// temperature and pressure exactly as the calculator evaluates the fluid of
// a case (the record's density method, then its viscosity method with that
// density, T and P first moved into the record's valid range).
class CPyFluid {
  public:
    // The record found by the solver's lookup (name, "name {l}" or "#12");
    // throws ValueError with the program's message when there is none.
    explicit CPyFluid(const std::string& name);
    // Record `record` of the current database (1 .. count-1).
    explicit CPyFluid(int record);

    int Record() const { return m_nRecord; }
    std::string Name() const;
    std::string Symbol() const;
    std::string State() const; // "gas", "liquid", "saturated vapour", ...
    std::string StateTag() const { return CFluProp::StateTagOf(m_Record.m_nState); }
    std::string Source() const;
    int DensityMethod() const { return m_Record.m_nDenMethod; }
    int ViscosityMethod() const { return m_Record.m_nVisMethod; }
    std::string DensityMethodName() const;
    std::string ViscosityMethodName() const;
    pybind11::tuple DensityConstants() const;
    pybind11::tuple ViscosityConstants() const;
    double MolarMass() const { return m_Record.m_fMolWt; }        // kg/kmol
    double CriticalTemperature() const { return m_Record.m_fTc; } // K
    double CriticalPressure() const;                              // Pa
    double CriticalVolume() const;                                // m3/kmol
    pybind11::tuple TemperatureRange() const;                     // K
    pybind11::tuple PressureRange() const;                        // Pa
    std::string Repr() const;

    // Density (kg/m3) and viscosity (Pa s) at T and P: numbers in SI,
    // strings with units, or arrays (broadcast). A scalar call raises
    // CalculationError on an error status; an array gets NaN there.
    pybind11::object Density(pybind11::handle T, pybind11::handle P, bool testState,
                             bool disableJst) const;
    pybind11::object Viscosity(pybind11::handle T, pybind11::handle P, bool testState,
                               bool disableJst) const;
    // Everything an evaluation gives, as arrays (0-d for scalars): density,
    // viscosity, the temperature and pressure used, status.
    pybind11::dict Evaluate(pybind11::handle T, pybind11::handle P, bool testState,
                            bool disableJst) const;

  private:
    struct SPoint {
        double dDensity, dViscosity, dTemperature, dPressure;
        int nStatus;
    };
    SPoint EvaluateAt(double T, double P, bool testState) const;
    // which: 0 density, 1 viscosity.
    pybind11::object OneProperty(int which, pybind11::handle T, pybind11::handle P, bool testState,
                                 bool disableJst) const;

    CModuleSolver::Ptr m_pSolver;
    int m_nRecord;
    CFluProp m_Record;
};
