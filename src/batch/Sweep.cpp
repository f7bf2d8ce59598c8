#include "batch/Sweep.h"

#include <cmath>

namespace {

struct VariableInfo {
    const char* name;
    CQuantityText::Kind kind;
};
const VariableInfo kVariables[CSweep::VariableCount] = {
    {"volume_flow", CQuantityText::VolumeFlow}, {"mass_flow", CQuantityText::MassFlow},
    {"velocity", CQuantityText::Velocity},      {"pressure_drop", CQuantityText::Pressure},
    {"length", CQuantityText::Length},          {"diameter", CQuantityText::Length},
    {"roughness", CQuantityText::Length},       {"temperature", CQuantityText::Temperature},
    {"pressure", CQuantityText::Pressure},      {"k", CQuantityText::Dimensionless},
    {"density", CQuantityText::Density},        {"viscosity", CQuantityText::Viscosity}};

std::string Trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The unit at the end of a "number unit" text.
std::string UnitOf(const std::string& text, CQuantityText::Kind kind) {
    // The longest tail that names a unit of the kind.
    const std::string t = Trim(text);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == ' ')
            continue;
        if ((c == 'e' || c == 'E') && i + 1 < t.size() &&
            ((t[i + 1] >= '0' && t[i + 1] <= '9') || t[i + 1] == '-' || t[i + 1] == '+'))
            continue;
        const std::string u = Trim(t.substr(i));
        (void)kind;
        return u;
    }
    return {};
}

} // namespace

CSweep::CSweep() : m_nVariable(VolumeFlow), m_dFrom(0), m_dTo(0), m_nPoints(50), m_bLog(false) {}

const char* CSweep::VariableName(Variable v) {
    return v >= 0 && v < VariableCount ? kVariables[v].name : "";
}

CQuantityText::Kind CSweep::VariableKind(Variable v) {
    return v >= 0 && v < VariableCount ? kVariables[v].kind : CQuantityText::Dimensionless;
}

int CSweep::FindVariable(const std::string& name) {
    std::string n = Trim(name);
    for (char& c : n) {
        if (c == '-')
            c = '_';
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    for (int i = 0; i < VariableCount; ++i)
        if (n == kVariables[i].name)
            return i;
    return -1;
}

std::string CSweep::ParseSpec(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos)
        return "sweep " + text + ": write it as name=from..to, e.g. volume-flow=1..20L/s";
    const int v = FindVariable(text.substr(0, eq));
    if (v < 0) {
        std::string known;
        for (int i = 0; i < VariableCount; ++i)
            known += (i ? ", " : "") + std::string(kVariables[i].name);
        return "sweep: unknown quantity \"" + Trim(text.substr(0, eq)) + "\"; known: " + known;
    }
    const std::string range = text.substr(eq + 1);
    const std::size_t dots = range.find("..");
    if (dots == std::string::npos)
        return "sweep " + text + ": write the range as from..to, e.g. 1..20L/s";
    const std::string a = range.substr(0, dots), b = range.substr(dots + 2);
    const CQuantityText::Kind kind = kVariables[v].kind;
    // The unit after the end applies to the start when the start has none.
    const std::string unitB = UnitOf(b, kind);
    const std::string unitA = UnitOf(a, kind);
    double from = 0, to = 0;
    std::string message =
        CQuantityText::Parse(a, kind, from, unitA.empty() ? std::string_view(unitB) : "");
    if (message.empty())
        message = CQuantityText::Parse(b, kind, to);
    if (!message.empty())
        return "sweep " + std::string(kVariables[v].name) + ": " + message;
    m_nVariable = static_cast<Variable>(v);
    m_dFrom = from;
    m_dTo = to;
    m_strUnit = unitB.empty() ? unitA : unitB;
    return {};
}

std::string CSweep::Validate() const {
    if (m_nVariable < 0 || m_nVariable >= VariableCount)
        return "sweep: no quantity to vary";
    if (!std::isfinite(m_dFrom) || !std::isfinite(m_dTo))
        return "sweep: the range ends must be finite numbers";
    // Callers clamp counts that do not fit an int, so the message says on
    // which side of the range the count lies rather than repeat it.
    if (m_nPoints < 1 || m_nPoints > kMaxPoints)
        return "sweep: the number of steps must be from 1 to " + std::to_string(kMaxPoints) +
               (m_nPoints < 1 ? " (the count given is below 1)"
                              : " (the count given is above " + std::to_string(kMaxPoints) + ")");
    if (m_bLog && !(m_dFrom > 0 && m_dTo > 0))
        return "sweep: a logarithmic sweep needs both ends above zero";
    return {};
}

double CSweep::Value(int n) const {
    if (m_nPoints <= 1 || n <= 0)
        return m_dFrom;
    if (n >= m_nPoints - 1)
        return m_dTo;
    const double t = static_cast<double>(n) / static_cast<double>(m_nPoints - 1);
    if (m_bLog) {
        // Ends further apart than a double's range (1e-300 to 1e300), or a
        // start below the smallest normal double, make the ratio of the ends
        // overflow or lose its digits: the points then go by the difference
        // of the ends' logarithms, which always stays in range.
        const double ratio = m_dTo / m_dFrom;
        if (std::isnormal(ratio))
            return m_dFrom * std::exp(t * std::log(ratio));
        const double lo = std::log(m_dFrom), hi = std::log(m_dTo);
        return std::exp(lo + t * (hi - lo));
    }
    // Ends of opposite sign near the largest double have a difference no
    // double holds; the points are then weighted from each end instead.
    const double span = m_dTo - m_dFrom;
    if (std::isfinite(span))
        return m_dFrom + span * t;
    return m_dFrom * (1.0 - t) + m_dTo * t;
}

CFlowCase CSweep::PointCase(const CFlowCase& base, int n) const {
    CFlowCase c = base;
    const double v = Value(n);
    switch (m_nVariable) {
    case VolumeFlow:
        c.SetGiven(CFlowCase::GivenVolumeFlow, v);
        break;
    case MassFlow:
        c.SetGiven(CFlowCase::GivenMassFlow, v);
        break;
    case Velocity:
        c.SetGiven(CFlowCase::GivenVelocity, v);
        break;
    case PressureDrop:
        c.SetGiven(CFlowCase::GivenPressureDrop, v);
        break;
    case Length:
        c.m_dLength = v;
        break;
    case Diameter:
        // A varied diameter is a round pipe of that diameter.
        if (c.m_nConduit != CFlowCase::HydraulicArea)
            c.m_nConduit = CFlowCase::RoundPipe;
        c.m_dDiameter = v;
        break;
    case Roughness:
        c.m_strMaterial.clear();
        c.m_dRoughness = v;
        break;
    case Temperature:
        c.m_dTemperature = v;
        break;
    case Pressure:
        c.m_dPressure = v;
        break;
    case KFactor:
        c.m_dKFactor = v;
        break;
    case Density:
        c.m_strFluid.clear();
        c.m_dDensity = v;
        break;
    case Viscosity:
        c.m_strFluid.clear();
        c.m_dViscosity = v;
        break;
    default:
        break;
    }
    return c;
}

std::vector<CFlowCase> CSweep::Cases(const CFlowCase& base) const {
    std::vector<CFlowCase> cases;
    if (!Validate().empty())
        return cases;
    cases.reserve(static_cast<std::size_t>(m_nPoints));
    for (int n = 0; n < m_nPoints; ++n)
        cases.push_back(PointCase(base, n));
    return cases;
}
