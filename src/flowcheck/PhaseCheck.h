#pragma once
#include <cstdint>
#include <string>

class CFluProp;

// Whether the fluid of a record is in the phase the record describes at the
// temperature and pressure the user gave. A liquid record below its vapour
// pressure describes a liquid that would boil, a gas or vapour record above
// it (below the critical temperature) a vapour that would condense; either
// answer uses properties of the wrong phase. Water and steam records
// (formula H2O) are judged against the IAPWS saturation line, every other
// record with critical data against the vapour-pressure estimate its own
// density method makes: the fugacity balance of its cubic equation, or the
// Lee-Kesler correlation with the record's acentric factor for the
// corresponding-states liquid methods. A record with no such estimate, a
// record of no stated phase and the user's own fluid are not judged.
class CPhaseCheck {
  public:
    enum Verdict { NotJudged = 0, Clear, NearSaturation, WouldBoil, WouldCondense };
    enum Line { NoLine = 0, IapwsLine, RecordEstimate };

    // "Near saturation" is a pressure within this fraction of the saturation
    // pressure, on either side: the IAPWS line is known within 0.1 %, the
    // estimates of the records only within some percent.
    static constexpr double kIapwsBand = 0.02;
    static constexpr double kEstimateBand = 0.10;
    // The corresponding-states estimates are not used below this reduced
    // temperature.
    static constexpr double kLowestReducedTemperature = 0.35;
    // Warnings.
    static constexpr std::int16_t kWouldBoil = 3010;
    static constexpr std::int16_t kWouldCondense = 3011;
    static constexpr std::int16_t kNearSaturation = 3012;

    CPhaseCheck() = default;
    // rec null: the user's own fluid. T in K and P in Pa as the user gave
    // them (not moved into the record's range). The record is not changed
    // (the estimate works on a copy).
    CPhaseCheck(const CFluProp* rec, double T, double P);

    // 0, or the warning of the verdict.
    std::int16_t Status() const;
    // "" when NotJudged or Clear; e.g. "below the vapour pressure (476 kPa):
    // the liquid would boil".
    std::string Text() const;
    // The machine-readable verdict: nullptr (not judged), "clear",
    // "near_saturation", "would_boil" or "would_condense".
    const char* Key() const { return KeyOf(m_nVerdict); }
    static const char* KeyOf(int verdict);

    Verdict m_nVerdict = NotJudged;
    Line m_nLine = NoLine;
    double m_dSaturationPressure = 0; // Pa at the given T; 0 when none
    double m_dTemperature = 0;        // K, as judged
    double m_dPressure = 0;           // Pa, as judged

  private:
    // The record's own estimate at T, Pa; 0 when it has none.
    static double EstimatedPressure(const CFluProp& rec, double T);
};
