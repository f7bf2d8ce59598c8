#pragma once
#include "batch/FlowCase.h"
#include "line/FittingUse.h"
#include "line/FixedLoss.h"

#include <string>
#include <vector>

// One segment of a line: a conduit with its wall and length, the elevation
// change from its inlet to its outlet, its fittings and its fixed losses.
//
// The conduit, wall and length are held exactly as a case names them, in
// m_Conduit (m_nConduit with m_strPipe, m_dDiameter, m_dDim, m_dFlowArea,
// m_strConduitName; m_strMaterial or m_dRoughness; m_dLength); the rest of
// m_Conduit (fluid, T, P, K, given quantity) is the line's and is not read.
class CLineSegment {
  public:
    CLineSegment();

    std::string m_strLabel; // optional: "4in discharge"
    CFlowCase m_Conduit;    // conduit, wall and length (m)
    double m_dElevation;    // m, outlet minus inlet: up is positive, a fall negative
    std::vector<CFittingUse> m_aFittings;
    std::vector<CFixedLoss> m_aFixedLosses;
};
