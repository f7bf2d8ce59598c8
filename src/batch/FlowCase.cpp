/*
 * Makes an empty case at 298.15 K and 101325 Pa with neither conduit nor given quantity, and
 * provides the setters that overwrite parts of it.
 */
#include "batch/FlowCase.h"

#include <algorithm>
#include <iterator>

CFlowCase::CFlowCase()
    : m_nConduit(ConduitNone), m_dDiameter(0), m_dFlowArea(0), m_dDim{0, 0, 0}, m_dRoughness(0),
      m_dDensity(0), m_dViscosity(0), m_dTemperature(298.15), m_dPressure(101325), m_dLength(0),
      m_dKFactor(0), m_nInputMode(GivenNone), m_dGiven(0), m_bTestState(0), m_bDisableJst(1),
      m_dHeatCapacityRatio(0), m_nMissing(0) {}

void CFlowCase::SetGiven(Given mode, double si) {
    m_nInputMode = mode;
    m_dGiven = si;
}

void CFlowCase::TakeConduit(const CFlowCase& c) {
    // Every conduit field is copied, used by this kind or not, so nothing of an earlier segment's
    // shape stays behind.
    m_nConduit = c.m_nConduit;
    m_strPipe = c.m_strPipe;
    m_dDiameter = c.m_dDiameter;
    m_dFlowArea = c.m_dFlowArea;
    std::copy(std::begin(c.m_dDim), std::end(c.m_dDim), m_dDim);
    m_strConduitName = c.m_strConduitName;
    m_strMaterial = c.m_strMaterial;
    m_dRoughness = c.m_dRoughness;
    m_dLength = c.m_dLength;
}
