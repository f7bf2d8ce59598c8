#pragma once
#include "batch/FlowCase.h"
#include "batch/QuantityText.h"

#include <string>
#include <vector>

// One input of a case varied over a range, all others fixed: a system curve
// when the flow is varied. Varying a given quantity (volume flow, mass flow,
// velocity, pressure drop) makes it the case's given quantity.
class CSweep {
  public:
    // The inputs that can be varied, by their column names.
    enum Variable {
        VolumeFlow = 0,
        MassFlow,
        Velocity,
        PressureDrop,
        Length,
        Diameter,
        Roughness,
        Temperature,
        Pressure,
        KFactor,
        Density,
        Viscosity,
        VariableCount
    };
    // Most points one sweep gives.
    static constexpr int kMaxPoints = 1000000;

    CSweep();

    // Reads "volume-flow=1..20L/s" or "volume_flow=1..20 L/s" (the unit,
    // when given once at the end, applies to both ends; each end may also
    // carry its own: "1L/s..20L/s"). Returns "" or the message.
    std::string ParseSpec(const std::string& text);
    // The variable's column name ("volume_flow") and quantity kind.
    static const char* VariableName(Variable v);
    static CQuantityText::Kind VariableKind(Variable v);
    // The variable of a name in either spelling ("volume-flow",
    // "volume_flow"); -1 when there is none.
    static int FindVariable(const std::string& name);

    // Checks the range: finite ends, a count of 1..kMaxPoints (a count of 1
    // gives the start alone), ends above zero for a logarithmic sweep.
    // Returns "" or the message.
    std::string Validate() const;
    // The n-th value (0-based) of the sweep: from + (to - from) n / (count-1),
    // or from (to / from)^(n / (count-1)) when logarithmic; the last is
    // exactly to.
    double Value(int n) const;
    // base with the variable set to Value(n).
    CFlowCase PointCase(const CFlowCase& base, int n) const;
    // All point cases, in order (Validate first).
    std::vector<CFlowCase> Cases(const CFlowCase& base) const;

    Variable m_nVariable;
    double m_dFrom; // SI
    double m_dTo;   // SI
    int m_nPoints;
    bool m_bLog;
    std::string m_strUnit; // the unit the range was given in ("" for SI)
};
