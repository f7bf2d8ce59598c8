/*
 * Gives a case result its blank state, turns its stored verdict numbers into short key names, and
 * turns a warning into a failure for a strict run. A fresh result and a cleared one hold the same
 * values, because Clear copies its numbers from a result made by the constructor. The name methods
 * read the verdict fields and change nothing. MakeStrict belongs after the status and the warnings
 * have been filled in, since it builds its message from them.
 */
#include "batch/CaseResult.h"

#include "flowcheck/CompressibleLine.h"
#include "flowcheck/PhaseCheck.h"

#include <limits>

// Zero and NaN mean different things here: quantities that may have no answer, such as the
// gas-line flows and the saturation pressure, start as NaN so that a missing value is not taken
// for a zero one. Status 0 also means that a new result already counts as Solved().
CCaseResult::CCaseResult()
    : m_nStatus(0), m_dVolumeFlow(0), m_dMassFlow(0), m_dVelocity(0), m_dPressureDrop(0),
      m_dReynolds(0), m_dFanning(0), m_dDensity(0), m_dViscosity(0), m_dTemperature(0),
      m_dPressure(0), m_dPsatEstimate(0), m_dDiameter(0), m_dFlowArea(0), m_dRoughness(0),
      m_nFluidRecord(0), m_bRangeReset(0), m_bPressureIgnored(0), m_nRangeReset(0),
      m_dGivenTemperature(0), m_dGivenPressure(0), m_nCompressibility(NotJudged),
      m_dCompressibilityRatio(std::numeric_limits<double>::quiet_NaN()), m_nPhase(0),
      m_dSaturationPressure(std::numeric_limits<double>::quiet_NaN()), m_nCompressibleStatus(0),
      m_bCompressibleIdealGas(0), m_bCompressibleAdiabatic(0),
      m_dCompressibleMassFlow(std::numeric_limits<double>::quiet_NaN()),
      m_dCompressibleVolumeFlow(std::numeric_limits<double>::quiet_NaN()),
      m_dCompressiblePressureDrop(std::numeric_limits<double>::quiet_NaN()),
      m_dOutletPressure(std::numeric_limits<double>::quiet_NaN()),
      m_dOutletVelocity(std::numeric_limits<double>::quiet_NaN()),
      m_dOutletDensity(std::numeric_limits<double>::quiet_NaN()),
      m_dChokedMassFlow(std::numeric_limits<double>::quiet_NaN()) {}

// The mask drops other bits before the choice, so 3 (kResetT | kResetP) gives "T,P" and 0 gives
// "".
const char* CCaseResult::RangeResetText() const {
    switch (m_nRangeReset & (kResetT | kResetP)) {
    case kResetT:
        return "T";
    case kResetP:
        return "P";
    case kResetT | kResetP:
        return "T,P";
    default:
        return "";
    }
}

// The result keeps the gas-line verdict one below the solution's own
// numbering (-1 not judged), so its name is the solution's.
static_assert(CCaseResult::NotJudged + 1 == CCompressibleLine::NotJudged &&
              CCaseResult::Fine + 1 == CCompressibleLine::Fine &&
              CCaseResult::UseCompressible + 1 == CCompressibleLine::UseCompressible &&
              CCaseResult::NotValid + 1 == CCompressibleLine::NotValid);

// Adding 1 moves NotJudged (-1) to 0 and NotValid (2) to 3, the numbering KeyOf expects.
const char* CCaseResult::CompressibilityName() const {
    return CCompressibleLine::KeyOf(m_nCompressibility + 1);
}

const char* CCaseResult::PhaseName() const {
    // m_nPhase holds the phase check's verdict.
    return CPhaseCheck::KeyOf(m_nPhase);
}

// Errors and plain successes pass through unchanged, and a second call does nothing because the
// status is negative by then.
void CCaseResult::MakeStrict() {
    if (m_nStatus <= 0)
        return;
    std::string why;
    for (const std::string& w : m_astrWarnings)
        why += (why.empty() ? "" : "; ") + w;
    // The number must be read before the status is overwritten below: 3000 becomes "warning 3000
    // refused by the strict run: ...". With no warnings listed, the old message supplies the
    // reason.
    m_strMessage = "warning " + std::to_string(m_nStatus) +
                   " refused by the strict run: " + (why.empty() ? m_strMessage : why);
    m_nStatus = kStrictWarning;
}

// A field added to the class must be added here too, or a reused result carries the last row's
// value into the next.
void CCaseResult::Clear() {
    CCaseResult& r = *this;
    static const CCaseResult blank;
    r.m_nStatus = blank.m_nStatus;
    r.m_strMessage.clear();
    r.m_dVolumeFlow = blank.m_dVolumeFlow;
    r.m_dMassFlow = blank.m_dMassFlow;
    r.m_dVelocity = blank.m_dVelocity;
    r.m_dPressureDrop = blank.m_dPressureDrop;
    r.m_dReynolds = blank.m_dReynolds;
    r.m_dFanning = blank.m_dFanning;
    r.m_strRegime.clear();
    r.m_dDensity = blank.m_dDensity;
    r.m_dViscosity = blank.m_dViscosity;
    r.m_dTemperature = blank.m_dTemperature;
    r.m_dPressure = blank.m_dPressure;
    r.m_dPsatEstimate = blank.m_dPsatEstimate;
    r.m_dDiameter = blank.m_dDiameter;
    r.m_dFlowArea = blank.m_dFlowArea;
    r.m_dRoughness = blank.m_dRoughness;
    r.m_strConduitName.clear();
    r.m_strFluidName.clear();
    r.m_nFluidRecord = blank.m_nFluidRecord;
    r.m_bRangeReset = blank.m_bRangeReset;
    r.m_bPressureIgnored = blank.m_bPressureIgnored;
    r.m_strCompressibility.clear();
    r.m_astrWarnings.clear();
    r.m_nRangeReset = blank.m_nRangeReset;
    r.m_dGivenTemperature = blank.m_dGivenTemperature;
    r.m_dGivenPressure = blank.m_dGivenPressure;
    r.m_nCompressibility = blank.m_nCompressibility;
    r.m_dCompressibilityRatio = blank.m_dCompressibilityRatio;
    r.m_anWarningCodes.clear();
    r.m_astrNotes.clear();
    r.m_anNoteCodes.clear();
    r.m_nPhase = blank.m_nPhase;
    r.m_dSaturationPressure = blank.m_dSaturationPressure;
    r.m_nCompressibleStatus = blank.m_nCompressibleStatus;
    r.m_bCompressibleIdealGas = blank.m_bCompressibleIdealGas;
    r.m_bCompressibleAdiabatic = blank.m_bCompressibleAdiabatic;
    r.m_dCompressibleMassFlow = blank.m_dCompressibleMassFlow;
    r.m_dCompressibleVolumeFlow = blank.m_dCompressibleVolumeFlow;
    r.m_dCompressiblePressureDrop = blank.m_dCompressiblePressureDrop;
    r.m_dOutletPressure = blank.m_dOutletPressure;
    r.m_dOutletVelocity = blank.m_dOutletVelocity;
    r.m_dOutletDensity = blank.m_dOutletDensity;
    r.m_dChokedMassFlow = blank.m_dChokedMassFlow;
}
