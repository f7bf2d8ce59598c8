#include "batch/CaseResult.h"

CCaseResult::CCaseResult()
    : m_nStatus(0), m_dVolumeFlow(0), m_dMassFlow(0), m_dVelocity(0), m_dPressureDrop(0),
      m_dReynolds(0), m_dFanning(0), m_dDensity(0), m_dViscosity(0), m_dTemperature(0),
      m_dPressure(0), m_dPsatEstimate(0), m_dDiameter(0), m_dFlowArea(0), m_dRoughness(0),
      m_nFluidRecord(0), m_bRangeReset(0), m_bPressureIgnored(0) {}
