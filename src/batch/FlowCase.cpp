#include "batch/FlowCase.h"

CFlowCase::CFlowCase()
    : m_nConduit(ConduitNone), m_dDiameter(0), m_dFlowArea(0), m_dDim{0, 0, 0}, m_dRoughness(0),
      m_dDensity(0), m_dViscosity(0), m_dTemperature(298.15), m_dPressure(101325), m_dLength(0),
      m_dKFactor(0), m_nInputMode(GivenNone), m_dGiven(0), m_bTestState(0), m_bDisableJst(1),
      m_dHeatCapacityRatio(0), m_nMissing(0) {}

void CFlowCase::SetGiven(Given mode, double si) {
    m_nInputMode = mode;
    m_dGiven = si;
}
