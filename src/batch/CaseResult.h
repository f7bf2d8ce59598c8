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
    // Codes of the batch front ends (strings 10000 + |code|): inputs no
    // calculation can take, a line that would end below zero pressure, and a
    // warning refused by a strict run.
    static constexpr int kTemperatureNotAbove0K = -1030;
    static constexpr int kPressureNotAbove0 = -1031;
    static constexpr int kNotANumber = -1032;
    static constexpr int kOutletBelowZero = -1033;
    static constexpr int kStrictWarning = -1034;
    // Warnings: T, P or both moved to the record's range limits.
    static constexpr int kTemperatureReset = 3000;
    static constexpr int kPressureReset = 3001;
    static constexpr int kBothReset = 3002;
    // Codes of notes (never a status): the density method does not use P;
    // the compressibility verdict of a gas line in words.
    static constexpr int kNotePressureIgnored = 3008;
    static constexpr int kNoteCompressibility = 3009;
    // A gas line past its choking limit (the compressible solution's status).
    static constexpr int kChoked = -1040;
    // Bits of m_nRangeReset.
    static constexpr int kResetT = 1;
    static constexpr int kResetP = 2;
    // m_nCompressibility: not judged (a liquid, or no answer), or the
    // verdict on a gas line from the ratio of pressure drop to pressure.
    enum Compressibility { NotJudged = -1, Fine = 0, UseCompressible, NotValid };

    CCaseResult();
    // As newly made, keeping the storage of its texts and lists (a worker
    // reuses one result for every row).
    void Clear();

    // Status 0 or a warning: the values are delivered.
    bool Solved() const { return m_nStatus >= 0; }
    // "T", "P", "T,P", or "" when nothing was moved.
    const char* RangeResetText() const;
    // "fine", "use_compressible", "not_valid", or nullptr when not judged.
    const char* CompressibilityName() const;
    // "clear", "near_saturation", "would_boil", "would_condense", or nullptr
    // when the phase is not judged.
    const char* PhaseName() const;
    // A strict run: a case with a warning fails with kStrictWarning, its
    // message naming the warnings. The warnings stay in the list.
    void MakeStrict();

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
    int m_nRangeReset;               // which: kResetT | kResetP
    double m_dGivenTemperature;      // K, as the case gave it (before any reset)
    double m_dGivenPressure;         // Pa, as the case gave it
    // The verdict on treating the line as incompressible, in words ("" when
    // the pressure drop is small against the pressure or the fluid a liquid).
    std::string m_strCompressibility;
    int m_nCompressibility;         // Compressibility
    double m_dCompressibilityRatio; // pressure drop / pressure; NaN when there is none
    // The phase of the record at the given T and P against its saturation
    // line (CPhaseCheck::Verdict; 0 not judged) and the saturation pressure
    // there (Pa; NaN when there is none).
    int m_nPhase;
    double m_dSaturationPressure;
    // A gas line solved as compressible flow from the given T and P (NaN
    // when not solved: a liquid, or a line past its choking limit, whose
    // largest mass flow is then m_dChokedMassFlow). Flows at the inlet.
    int m_nCompressibleStatus;             // 0, or the status of the gas-line solve
    std::int16_t m_bCompressibleIdealGas;  // the density by the ideal-gas law
    std::int16_t m_bCompressibleAdiabatic; // Fanno flow, not isothermal
    double m_dCompressibleMassFlow;        // kg/s
    double m_dCompressibleVolumeFlow;      // m3/s at the inlet
    double m_dCompressiblePressureDrop;    // Pa
    double m_dOutletPressure;              // Pa
    double m_dOutletVelocity;              // m/s
    double m_dOutletDensity;               // kg/m3
    double m_dChokedMassFlow;              // kg/s, the line's choking limit
    // Every warning in words, in the order found (status warning, range
    // reset), with its code.
    std::vector<std::string> m_astrWarnings;
    std::vector<int> m_anWarningCodes;
    // Notes that do not make an answer doubtful ("P ignored", the verdict
    // of a gas line in words), with their codes.
    std::vector<std::string> m_astrNotes;
    std::vector<int> m_anNoteCodes;
};
