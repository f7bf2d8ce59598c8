#include "batch/CaseResult.h"

#include <limits>

CCaseResult::CCaseResult()
    : m_nStatus(0), m_dVolumeFlow(0), m_dMassFlow(0), m_dVelocity(0), m_dPressureDrop(0),
      m_dReynolds(0), m_dFanning(0), m_dDensity(0), m_dViscosity(0), m_dTemperature(0),
      m_dPressure(0), m_dPsatEstimate(0), m_dDiameter(0), m_dFlowArea(0), m_dRoughness(0),
      m_nFluidRecord(0), m_bRangeReset(0), m_bPressureIgnored(0), m_nRangeReset(0),
      m_dGivenTemperature(0), m_dGivenPressure(0), m_nCompressibility(NotJudged),
      m_dCompressibilityRatio(std::numeric_limits<double>::quiet_NaN()) {}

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

const char* CCaseResult::CompressibilityName() const {
    switch (m_nCompressibility) {
    case Fine:
        return "fine";
    case UseCompressible:
        return "use_compressible";
    case NotValid:
        return "not_valid";
    default:
        return nullptr;
    }
}

void CCaseResult::MakeStrict() {
    if (m_nStatus <= 0)
        return;
    std::string why;
    for (const std::string& w : m_astrWarnings)
        why += (why.empty() ? "" : "; ") + w;
    m_strMessage = "warning " + std::to_string(m_nStatus) +
                   " refused by the strict run: " + (why.empty() ? m_strMessage : why);
    m_nStatus = kStrictWarning;
}
