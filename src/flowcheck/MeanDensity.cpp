#include "flowcheck/MeanDensity.h"

#include "calc/PipeDoc.h"

#include <cmath>

namespace {
// A document of its own for the passes: the line of doc with its fluid,
// never shown and never remembered in the settings file.
void CopyLine(const CPipeDoc& doc, CPipeDoc& line) {
    line.m_bRememberValues = 0;
    line.m_dLength = doc.m_dLength;
    line.m_dDiameter = doc.m_dDiameter;
    line.m_dRoughness = doc.m_dRoughness;
    line.m_dKFactor = doc.m_dKFactor;
    line.m_dFlowArea = doc.m_dFlowArea;
    line.m_bAvgFanning = doc.m_bAvgFanning;
    line.m_dTemperature = doc.m_dTemperature;
    line.m_dDensity = doc.m_dDensity;
    line.m_dViscosity = doc.m_dViscosity;
    line.m_nFluid = 0;
    line.m_nFluidCount = 1;
    if (doc.m_nFluid > 0 && doc.m_nFluid < doc.m_Fluids.GetSize()) {
        line.m_Fluids.Resize(2);
        const CFluProp& rec = doc.m_Fluids.GetFluid(doc.m_nFluid);
        line.m_Fluids.GetFluid(1) = rec;
        line.m_Fluids.GetFluid(1).m_bTestState = rec.m_bTestState;
        line.m_nFluid = 1;
        line.m_nFluidCount = 2;
    }
}
} // namespace

std::int16_t CMeanDensity::Solve(const CPipeDoc& doc) {
    m_nPasses = 0;
    const double p1 = doc.m_dPressure;
    const double rho1 = doc.m_dDensity;
    if (!(p1 > 0) || !(rho1 > 0) || !(doc.m_dPressureDrop > 0) || !std::isfinite(p1))
        return -1010;

    CPipeDoc line;
    CopyLine(doc, line);
    const bool byPressureDrop = doc.m_nInputMode == CPipeDoc::InputPressureDrop;
    const double massFlow = doc.m_dMassFlow;
    const double dpGiven = doc.m_dPressureDrop;

    double pm = p1 - 0.5 * doc.m_dPressureDrop;
    std::int16_t s = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!(pm > 0))
            return -1010;
        m_nPasses = pass + 1;
        line.m_dTemperature = doc.m_dTemperature;
        line.m_dPressure = pm;
        if (line.m_nFluid == 0) {
            line.m_dDensity = rho1 * pm / p1;
            line.m_dViscosity = doc.m_dViscosity;
        }
        if (byPressureDrop) {
            line.m_nInputMode = CPipeDoc::InputPressureDrop;
            line.m_dPressureDrop = dpGiven;
        } else {
            line.m_nInputMode = CPipeDoc::InputMassFlow;
            line.m_dMassFlow = massFlow;
        }
        s = line.Calculate();
        if (s < 0)
            return s;
        const double next = p1 - 0.5 * line.m_dPressureDrop;
        const bool settled = std::fabs(next - pm) <= kTolerance * p1;
        pm = next;
        if (settled || byPressureDrop)
            break;
        if (pass == kMaxPasses - 1)
            return -1020;
    }
    if (!(pm > 0))
        return -1010;
    m_dMeanPressure = pm;
    m_dDensity = line.m_dDensity;
    m_dViscosity = line.m_dViscosity;
    m_dPressureDrop = line.m_dPressureDrop;
    m_dMassFlow = line.m_dMassFlow;
    m_dVolumeFlow = line.m_dVolumeFlow;
    m_dVelocity = line.m_dVelocity;
    m_dReynolds = line.m_dReynolds;
    m_dFriction = line.m_dFriction;
    return s;
}
