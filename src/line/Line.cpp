/*
 * Gives a new line its starting values and copies its fluid and inlet state into a case.
 */
#include "line/Line.h"

// Starts at 20 degrees Celsius and one standard atmosphere.
CLine::CLine()
    : m_dDensity(0), m_dViscosity(0), m_dTemperature(293.15), m_dPressure(101325), m_bTestState(0),
      m_bDisableJst(1), m_nGiven(GivenNone), m_dGiven(0), m_dVelocityLimit(0),
      m_dVapourPressure(0) {}

CFlowCase CLine::FluidCase() const {
    CFlowCase c;
    c.m_strFluid = m_strFluid;
    c.m_dDensity = m_dDensity;
    c.m_dViscosity = m_dViscosity;
    c.m_dTemperature = m_dTemperature;
    c.m_dPressure = m_dPressure;
    c.m_bTestState = m_bTestState;
    c.m_bDisableJst = m_bDisableJst;
    return c;
}
