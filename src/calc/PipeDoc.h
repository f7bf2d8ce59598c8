#pragma once
#include "fluids/FluPropArray.h"
#include "framework/Document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The one calculation document: every input and result of a pipe-flow
// calculation in SI units, the pipe and material catalogue and the fluids
// database, with the property step and the flow solver.
class CPipeDoc : public CDocument {
  public:
    // Which quantity the user gives (the calculator's radio button numbers).
    enum InputMode : std::int16_t {
        InputVolumeFlow = 301,
        InputMassFlow = 302,
        InputVelocity = 303,
        InputPressureDrop = 304
    };
    // Bounds of the two iterations; on reaching them the last values stand.
    static constexpr int kMaxPressureDropPasses = 500;
    static constexpr int kMaxFrictionPasses = 100;
    // Status of a solve whose results are not finite or too large for the
    // calculator's single-precision fields in some unit.
    static constexpr std::int16_t kResultOutOfRange = -1021;

    CPipeDoc();
    ~CPipeDoc() override; // writes VALUES to the settings file unless m_bRememberValues is 0
    CPipeDoc(const CPipeDoc&) = delete;
    CPipeDoc& operator=(const CPipeDoc&) = delete;

    // Resets the state and reads FFAVG and VALUES from the settings file.
    bool OnNewDocument();
    // Density and viscosity of the selected fluid at T and P; a status code.
    std::int16_t EvaluateFluid();
    // Validates, evaluates the fluid, solves for m_nInputMode, notifies views.
    // A result that is not finite or does not fit the calculator's fields
    // gives kResultOutOfRange with every input and result as before the call.
    std::int16_t Calculate();
    // Fanning friction factor at m_dReynolds, m_dDiameter, m_dRoughness.
    double FrictionFactor(bool average) const;
    // The area the flow passes: m_dFlowArea when set, else that of a full
    // round pipe of m_dDiameter.
    double FlowArea() const;
    // " Laminar", " Transition" or " Turbulent".
    static const char* RegimeName(double reynolds);
    // Reads the pipe and material catalogue from the settings file.
    void LoadPipeCatalogue();
    // Loads the fluids database named by FLUIDB and selects record 0.
    bool LoadFluids();
    // Runs the fluids database editor on a copy of m_Fluids (user interface).
    void RunFluidsEditor();

    double m_dReynolds;
    double m_dDensity;
    double m_dFriction;
    double m_dViscosity;
    double m_dLength;
    double m_dDiameter;
    double m_dRoughness;
    double m_dKFactor;
    double m_dVolumeFlow;
    double m_dMassFlow;
    double m_dPressureDrop;
    double m_dVelocity;
    double m_dPressure;
    double m_dTemperature;
    double m_dFlowArea; // 0: full round pipe of diameter m_dDiameter
    float m_fMaterialRoughness[10];
    std::unique_ptr<float[]> m_pPipeDiameters; // m_nPipeCount entries once read
    std::int16_t m_nInputMode;
    std::int16_t m_nFluid;
    std::int16_t m_nFluidCount;
    std::int16_t m_nPipe;
    std::int16_t m_nPipeCount;
    std::int16_t m_nMaterialCount;
    std::int16_t m_nMaterial;
    std::int16_t m_bRangeReset;
    std::int16_t m_bStale;
    std::int16_t m_bAvgFanning;
    std::string m_strFluidName;
    std::string m_strConduitName;
    std::vector<std::string> m_astrPipeNames;
    CFluPropArray m_Fluids;
    // 1 for the desktop's document; 0 for documents that only solve a case
    // (batch, tests): their destruction leaves the settings file alone.
    std::int16_t m_bRememberValues = 1;
    // 1 where a roughness of zero is a smooth wall (the batch front ends);
    // the desktop's document keeps the calculator's "Roughness was zero".
    std::int16_t m_bSmoothWall = 0;

  private:
    void SetInputDefaults();
    // Validation, fluid evaluation and the solve of Calculate; the results
    // stay in their fields, nothing is notified.
    std::int16_t SolveFlow();
};
