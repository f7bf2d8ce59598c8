#include "line/Fitting.h"

#include <cmath>

namespace {

constexpr const char* kMethodNames[CFitting::MethodCount] = {"crane",     "3k", "k", "contraction",
                                                             "expansion", "cv", "kv"};
constexpr double kPi = 3.14159265358979323846;
constexpr double kInch = 0.0254; // m
// Flow coefficients: the flow of water (density kReferenceDensity) through
// the valve at a unit pressure drop. Cv: US gal/min at 1 psi; Kv: m3/h at
// 1 bar. The unit factors are the defined ones.
constexpr double kReferenceDensity = 1000.0;               // kg/m3
constexpr double kGallonPerMinute = 3.785411784e-3 / 60.0; // m3/s
constexpr double kPsi = 6894.757293168;                    // Pa
constexpr double kCubicMetrePerHour = 1.0 / 3600.0;        // m3/s
constexpr double kBar = 1e5;                               // Pa

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// K of a valve whose flow coefficient c passes flowUnit (m3/s) of water at
// pressureUnit (Pa): dP = pressureUnit (rho/rho_ref) (Q / (c flowUnit))^2,
// so K = 2 dP / (rho V^2) = 2 pressureUnit / rho_ref (A / (c flowUnit))^2.
double FlowCoefficientK(double c, double A, double flowUnit, double pressureUnit) {
    const double r = A / (c * flowUnit);
    return 2.0 * pressureUnit / kReferenceDensity * r * r;
}

} // namespace

CFitting::CFitting() : m_nMethod(PlainK), m_dC{0, 0, 0}, m_bUser(false) {}

CFitting::CFitting(std::string name, Method method, double c0, double c1, double c2,
                   std::string source)
    : m_strName(std::move(name)), m_nMethod(method), m_dC{c0, c1, c2},
      m_strSource(std::move(source)), m_bUser(false) {}

const char* CFitting::MethodName(int method) {
    return method >= 0 && method < MethodCount ? kMethodNames[method] : "";
}

int CFitting::FindMethod(const std::string& name) {
    for (int m = 0; m < MethodCount; ++m) {
        const std::string_view n = kMethodNames[m];
        if (n.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < n.size() && same; ++i)
            same = Lower(name[i]) == n[i];
        if (same)
            return m;
    }
    return -1;
}

int CFitting::ConstantCount(int method) {
    return method == ThreeK ? 3 : 1;
}

std::string CFitting::Check() const {
    if (m_nMethod < 0 || m_nMethod >= MethodCount)
        return "unknown method";
    for (int i = 0; i < ConstantCount(m_nMethod); ++i)
        if (!std::isfinite(m_dC[i]) || m_dC[i] < 0)
            return "constants must be finite and not negative";
    switch (m_nMethod) {
    case Contraction:
    case Expansion:
        if (!(m_dC[0] > 0 && m_dC[0] <= 180))
            return "the included angle must be above 0 and at most 180 degrees";
        break;
    case Cv:
    case Kv:
        if (!(m_dC[0] > 0))
            return "a flow coefficient must be above zero";
        break;
    default:
        break;
    }
    return {};
}

double CFitting::FullyTurbulentDarcy(double D, double e) {
    if (!(D > 0) || !(e > 0))
        return 0;
    const double x = -2.0 * std::log10(e / (3.7 * D));
    return x > 0 ? 1.0 / (x * x) : 0;
}

double CFitting::K(double Re, double D, double A, double fT) const {
    switch (m_nMethod) {
    case Crane:
        return m_dC[0] * fT;
    case ThreeK:
        // Darby's 3-K: the laminar term K1/Re, and Kinf with its size
        // correction in the diameter in inches.
        return m_dC[0] / Re + m_dC[1] * (1.0 + m_dC[2] / std::pow(D / kInch, 0.3));
    case PlainK:
        return m_dC[0];
    case Cv:
        return FlowCoefficientK(m_dC[0], A, kGallonPerMinute, kPsi);
    case Kv:
        return FlowCoefficientK(m_dC[0], A, kCubicMetrePerHour, kBar);
    default:
        return 0;
    }
}

double CFitting::AreaChangeK(double aSmall, double aLarge) const {
    const double b2 = aSmall / aLarge;                // beta^2
    const double s = std::sin(m_dC[0] * kPi / 360.0); // sin(angle / 2)
    const double one = 1.0 - b2;
    if (m_nMethod == Contraction)
        return m_dC[0] <= 45.0 ? 0.8 * s * one : 0.5 * one * std::sqrt(s);
    if (m_nMethod == Expansion)
        return m_dC[0] <= 45.0 ? 2.6 * s * one * one : one * one;
    return 0;
}
