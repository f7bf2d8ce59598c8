#include "batch/CaseChecks.h"

#include "batch/CaseResult.h"
#include "batch/FlowCase.h"
#include "batch/QuantityText.h"
#include "resources/StringTable.h"

#include <cmath>
#include <cstdlib>

namespace {

// The calculator's codes of the inputs a check below refuses.
constexpr int kLength = -1001, kDiameter = -1002, kRoughness = -1003, kDensity = -1004,
              kViscosity = -1005, kKFactor = -1007, kGiven = -1010;

const char* GivenName(int mode) {
    switch (mode) {
    case CFlowCase::GivenVolumeFlow:
        return "volume_flow";
    case CFlowCase::GivenMassFlow:
        return "mass_flow";
    case CFlowCase::GivenVelocity:
        return "velocity";
    default:
        return "pressure_drop";
    }
}

// A positive quantity: missing (not given at all), zero, negative or not
// finite.
int Positive(double v, const char* name, int code, bool missing, const char* hint,
             std::string& message) {
    if (missing) {
        message = std::string(name) + " is missing" + hint;
        return code;
    }
    if (std::isnan(v)) {
        message = std::string(name) + " is not a number (NaN)";
        return CCaseResult::kNotANumber;
    }
    if (std::isinf(v)) {
        message = std::string(name) + " is not a finite number";
        return CCaseResult::kNotANumber;
    }
    if (v == 0) {
        message = std::string(name) + " is zero";
        return code;
    }
    if (v < 0) {
        message = std::string(name) + " is negative: " + CQuantityText::FormatNumber(v);
        return code;
    }
    return 0;
}

} // namespace

int CCaseChecks::Check(const CFlowCase& c, std::string& message) {
    message.clear();
    const int missing = c.m_nMissing;
    int s =
        Positive(c.m_dLength, "length", kLength, missing & CFlowCase::MissingLength, "", message);
    if (s)
        return s;
    if (c.m_nConduit == CFlowCase::RoundPipe || c.m_nConduit == CFlowCase::HydraulicArea) {
        const char* name = c.m_nConduit == CFlowCase::RoundPipe ? "diameter" : "hydraulic_diameter";
        if ((s = Positive(c.m_dDiameter, name, kDiameter, false, "", message)))
            return s;
        if (c.m_nConduit == CFlowCase::HydraulicArea &&
            (s = Positive(c.m_dFlowArea, "flow_area", kDiameter, false, "", message)))
            return s;
    }
    for (const double d : c.m_dDim)
        if (!std::isfinite(d) && c.m_nConduit >= CFlowCase::Duct &&
            c.m_nConduit <= CFlowCase::Trough) {
            message = "a dimension of the conduit is not a finite number";
            return CCaseResult::kNotANumber;
        }
    if (!c.HasMaterial()) {
        // Zero is a smooth wall.
        const double e = c.m_dRoughness;
        if (missing & CFlowCase::MissingRoughness) {
            message = "roughness is missing: give roughness or material";
            return kRoughness;
        }
        if (!std::isfinite(e)) {
            message = "roughness is not a finite number";
            return CCaseResult::kNotANumber;
        }
        if (e < 0) {
            message = "roughness is negative: " + CQuantityText::FormatNumber(e);
            return kRoughness;
        }
    }
    if (!c.HasFluidRecord()) {
        const char* hint = ": give fluid, or density and viscosity";
        if ((s = Positive(c.m_dDensity, "density", kDensity, missing & CFlowCase::MissingDensity,
                          hint, message)) ||
            (s = Positive(c.m_dViscosity, "viscosity", kViscosity,
                          missing & CFlowCase::MissingViscosity, hint, message)))
            return s;
    }
    if (!std::isfinite(c.m_dKFactor)) {
        message = "k is not a finite number";
        return CCaseResult::kNotANumber;
    }
    if (c.m_dKFactor < 0) {
        message = "k is negative: " + CQuantityText::FormatNumber(c.m_dKFactor);
        return kKFactor;
    }
    if (!std::isfinite(c.m_dTemperature)) {
        message = "temperature is not a finite number";
        return CCaseResult::kNotANumber;
    }
    if (!(c.m_dTemperature > 0)) {
        message = "temperature " + CQuantityText::FormatNumber(c.m_dTemperature) +
                  " K is at or below absolute zero (a bare number is kelvin: write 20degC)";
        return CCaseResult::kTemperatureNotAbove0K;
    }
    if (!std::isfinite(c.m_dPressure)) {
        message = "pressure is not a finite number";
        return CCaseResult::kNotANumber;
    }
    if (!(c.m_dPressure > 0)) {
        message = "pressure " + CQuantityText::FormatNumber(c.m_dPressure) +
                  " Pa absolute is not above zero (a bare number is pascal: write 3bar or 2barg)";
        return CCaseResult::kPressureNotAbove0;
    }
    if (c.m_nInputMode != CFlowCase::GivenNone &&
        (s = Positive(c.m_dGiven, GivenName(c.m_nInputMode), kGiven, false, "", message)))
        return s;
    return 0;
}

std::string CCaseChecks::Sentence(int code) {
    std::string text = LoadResString(static_cast<unsigned>(10000 + std::abs(code)));
    // One line: the message box's line breaks become "; ", runs of blanks one.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
                out.pop_back();
            if (!out.empty() && out.back() != ';')
                out += "; ";
            continue;
        }
        if (ch == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += ch;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.' || out.back() == ';'))
        out.pop_back();
    for (std::size_t p = 0; (p = out.find(" was ", p)) != std::string::npos; p += 4)
        out.replace(p, 5, " is ");
    if (out.size() > 4 && out.compare(out.size() - 4, 4, " was") == 0)
        out.replace(out.size() - 4, 4, " is");
    // "Length ..." but not "P > ..." or "SRK ...".
    if (out.size() > 1 && out[0] >= 'A' && out[0] <= 'Z' && out[1] >= 'a' && out[1] <= 'z')
        out[0] = static_cast<char>(out[0] - 'A' + 'a');
    if (out.empty())
        out = "status " + std::to_string(code);
    if (code > 0)
        out = "warning " + std::to_string(code) + ": " + out;
    return out;
}
