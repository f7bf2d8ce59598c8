/*
 * Finds the mean pressure by fixed-point iteration: a scratch document is calculated at a trial
 * mean pressure, and half the pressure drop it returns is taken off the inlet pressure for the
 * next trial. The result members are written only after success, so a failed solve leaves the
 * earlier ones standing.
 */
#include "flowcheck/MeanDensity.h"

#include "calc/PipeDoc.h"
#include "plots/ScratchDoc.h"

#include <cmath>

std::int16_t CMeanDensity::Solve(const CPipeDoc& doc) {
    m_nPasses = 0;
    const double p1 = doc.m_dPressure;
    const double rho1 = doc.m_dDensity;
    if (!(p1 > 0) || !(rho1 > 0) || !(doc.m_dPressureDrop > 0) || !std::isfinite(p1))
        return -1010;

    // A document of its own for the passes, never shown. It evaluates the
    // record doc selects (even one past the count of the last load), and the
    // user's own fluid for a selection past the records held.
    CScratchDoc line(doc);
    if (line.m_nFluid > 0 && line.m_nFluid < line.m_Fluids.GetSize())
        line.m_nFluidCount = static_cast<std::int16_t>(line.m_Fluids.GetSize());
    else
        line.m_nFluid = 0;
    const bool byPressureDrop = doc.m_nInputMode == CPipeDoc::InputPressureDrop;
    const double massFlow = doc.m_dMassFlow;
    const double dpGiven = doc.m_dPressureDrop;

    // The first trial uses the document's own drop: 500 kPa at the inlet and a drop of 100 kPa
    // give 450 kPa.
    double pm = p1 - 0.5 * doc.m_dPressureDrop;
    std::int16_t s = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (!(pm > 0))
            return -1010;
        m_nPasses = pass + 1;
        line.m_dTemperature = doc.m_dTemperature;
        line.m_dPressure = pm;
        if (line.m_nFluid == 0) {
            // Scaled from the inlet density on each pass, so errors don't build up: 10 kg/m3 at
            // 500 kPa becomes 9 at 450 kPa.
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
        // A given drop fixes the mean pressure beforehand, so one pass is enough.
        if (settled || byPressureDrop)
            break;
        if (pass == kMaxPasses - 1)
            return -1020;
    }
    // The last update of pm came after the test at the top of the loop.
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
