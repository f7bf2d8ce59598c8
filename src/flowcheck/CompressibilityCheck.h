#pragma once
#include <string>

class CPipeDoc;

// Whether a solved line may be treated as incompressible. The solver takes
// one density for the whole line; for a gas that holds only while the
// pressure drop is small against the absolute pressure. The limits are the
// usual engineering rule for gases and vapours (Crane Co., "Flow of Fluids
// Through Valves, Fittings, and Pipe", Technical Paper No. 410, chapter 1,
// "Compressible flow"): below 10 % of the inlet pressure either the inlet
// or the outlet density serves; from 10 % to 40 % the answer holds with the
// mean density of inlet and outlet; beyond 40 % the compressible equations
// are needed. For every fluid a pressure drop above the absolute pressure
// means an outlet pressure below zero: no real line does that.
class CCompressibilityCheck {
  public:
    static constexpr double kEitherDensityLimit = 0.10; // dP/P below: fine
    static constexpr double kMeanDensityLimit = 0.40;   // dP/P below: mean density
    // A user's own fluid lighter than this is taken as a gas (liquids are
    // far denser; a gas reaches it only at some tens of bar).
    static constexpr double kGasLikeDensity = 50.0; // kg/m3

    enum Verdict { Fine = 0, UseMeanDensity, Compressible, OutletBelowZero };

    // Judges the document's last results (pressure drop against the
    // absolute pressure the user gave, not one moved into the fluid
    // record's range; both in Pa). A line without a positive pressure or
    // pressure drop is Fine: there is nothing to judge.
    explicit CCompressibilityCheck(const CPipeDoc& doc);
    CCompressibilityCheck(double pressureDrop, double pressure, bool gasLike);

    // Gas and vapour records, and the user's own fluid (or a record of no
    // stated phase) lighter than kGasLikeDensity.
    static bool IsGasLike(const CPipeDoc& doc);

    // One line in words with the ratio, "" when Fine, e.g. "Pressure drop
    // 23.4 % of the pressure: use the mean density."
    std::string Text() const;

    Verdict m_nVerdict;
    double m_dRatio; // pressure drop / absolute pressure; 0 when not judged
    bool m_bGasLike;
};
