/*
 * Judges a case before and after the calculator runs. Check walks the inputs in a fixed order and
 * stops at the first one it refuses; Sentence turns a numbered resource string into one line.
 * After a solve, NoteRangeReset and JudgeCompressibility add warnings, notes and, where needed, a
 * new status to the result. Each text is pushed together with its code, so the text and code lists
 * must keep the same length and order.
 */
#include "batch/CaseChecks.h"

#include "batch/CaseResult.h"
#include "batch/FlowCase.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"
#include "resources/StringTable.h"

#include <cmath>
#include <cstdlib>

namespace {

// The calculator's codes of the inputs a check below refuses.
constexpr int kLength = -1001, kDiameter = -1002, kRoughness = -1003, kDensity = -1004,
              kViscosity = -1005, kKFactor = -1007, kGiven = -1010;

// The words are those a case uses for its inputs. A pressure drop has no case of its own and comes
// from the default; Check does not call this for GivenNone.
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
    // Tested first, so that whatever v holds for a quantity that was not given is never judged.
    if (missing) {
        message = std::string(name) + " is missing" + hint;
        return code;
    }
    // NaN compares false with every number, so without this test it would pass the zero and sign
    // tests below and be accepted.
    if (std::isnan(v)) {
        message = std::string(name) + " is not a number (NaN)";
        return CCaseResult::kNotANumber;
    }
    // Minus infinity ends here too, reported as not finite rather than as negative.
    if (std::isinf(v)) {
        message = std::string(name) + " is not finite";
        return CCaseResult::kNotANumber;
    }
    if (v == 0) {
        message = std::string(name) + " is zero";
        return code;
    }
    if (v < 0) {
        message = std::string(name) + " is negative: " + CQuantityText::FormatReadable(v);
        return code;
    }
    return 0;
}

// False for a finite value; else true, with the message naming it.
bool NotFinite(double v, const char* name, std::string& message) {
    if (std::isfinite(v))
        return false;
    message = std::string(name) + (std::isnan(v) ? " is not a number (NaN)" : " is not finite");
    return true;
}

} // namespace

int CCaseChecks::Check(const CFlowCase& c, std::string& message) {
    message.clear();
    const int missing = c.m_nMissing;
    // The first refusal returns, so the order decides what is reported: a case with a zero length
    // and a negative k gives -1001 and "length is zero", and k is not reached.
    int s =
        Positive(c.m_dLength, "length", kLength, missing & CFlowCase::MissingLength, "", message);
    if (s)
        return s;
    // Only these two shapes are judged by m_dDiameter. A refused flow area returns the diameter's
    // code, -1002, and only the message tells the two apart.
    if (c.m_nConduit == CFlowCase::RoundPipe || c.m_nConduit == CFlowCase::HydraulicArea) {
        const char* name = c.m_nConduit == CFlowCase::RoundPipe ? "diameter" : "hydraulic_diameter";
        if ((s = Positive(c.m_dDiameter, name, kDiameter, false, "", message)))
            return s;
        if (c.m_nConduit == CFlowCase::HydraulicArea &&
            (s = Positive(c.m_dFlowArea, "flow_area", kDiameter, false, "", message)))
            return s;
    }
    // This test looks for NaN and infinity only, not for sign or size. It depends on the shapes
    // with dimensions lying between Duct and Trough in the enumeration.
    for (const double d : c.m_dDim)
        if (!std::isfinite(d) && c.m_nConduit >= CFlowCase::Duct &&
            c.m_nConduit <= CFlowCase::Trough) {
            message = "a dimension of the conduit is not a finite number";
            return CCaseResult::kNotANumber;
        }
    // With a material named, m_dRoughness is not looked at, whatever it holds.
    if (!c.HasMaterial()) {
        // Zero is a smooth wall.
        const double e = c.m_dRoughness;
        if (missing & CFlowCase::MissingRoughness) {
            message = "roughness is missing: give roughness or material";
            return kRoughness;
        }
        if (NotFinite(e, "roughness", message))
            return CCaseResult::kNotANumber;
        if (e < 0) {
            message = "roughness is negative: " + CQuantityText::FormatReadable(e);
            return kRoughness;
        }
    }
    // Density and viscosity are needed only when no fluid record is named. If density is refused,
    // the || stops there, so its status and message are not overwritten by viscosity's.
    if (!c.HasFluidRecord()) {
        const char* hint = ": give fluid, or density and viscosity";
        if ((s = Positive(c.m_dDensity, "density", kDensity, missing & CFlowCase::MissingDensity,
                          hint, message)) ||
            (s = Positive(c.m_dViscosity, "viscosity", kViscosity,
                          missing & CFlowCase::MissingViscosity, hint, message)))
            return s;
    }
    // Zero is a valid k, a line without fittings, so Positive cannot be used here.
    if (NotFinite(c.m_dKFactor, "k", message))
        return CCaseResult::kNotANumber;
    if (c.m_dKFactor < 0) {
        message = "k is negative: " + CQuantityText::FormatReadable(c.m_dKFactor);
        return kKFactor;
    }
    // Temperature and pressure are tested even when the user gives density and viscosity. A bare
    // -5 meant as Celsius is read as kelvin and refused below, which is why that message explains
    // the unit.
    if (NotFinite(c.m_dTemperature, "temperature", message))
        return CCaseResult::kNotANumber;
    if (!(c.m_dTemperature > 0)) {
        message = "temperature " + CQuantityText::FormatReadable(c.m_dTemperature) +
                  " K is at or below absolute zero (a bare number is kelvin: write 20degC)";
        return CCaseResult::kTemperatureNotAbove0K;
    }
    if (NotFinite(c.m_dPressure, "pressure", message))
        return CCaseResult::kNotANumber;
    if (!(c.m_dPressure > 0)) {
        message = "pressure " + CQuantityText::FormatReadable(c.m_dPressure) +
                  " Pa absolute is not above zero (a bare number is pascal: write 3bar or 2barg)";
        return CCaseResult::kPressureNotAbove0;
    }
    // With GivenNone the value is not looked at. The four modes share code -1010; the name in the
    // message says which quantity it was.
    if (c.m_nInputMode != CFlowCase::GivenNone &&
        (s = Positive(c.m_dGiven, GivenName(c.m_nInputMode), kGiven, false, "", message)))
        return s;
    return 0;
}

std::string CCaseChecks::Sentence(int code) {
    // Errors and warnings share one string table: -1001 reads string 11001 and 2106 reads 12106.
    std::string text = LoadResString(static_cast<unsigned>(10000 + std::abs(code)));
    // One line: the message box's line breaks become "; ", runs of blanks one.
    std::string out;
    // At a line break the blanks and periods before it are dropped first, so "Length was
    // zero.\nCheck it." becomes "Length was zero; Check it" once the end is trimmed too.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
                out.pop_back();
            if (!out.empty() && out.back() != ';')
                out += "; ";
            continue;
        }
        // Also drops a blank that opens a new line, since "; " already ends in one.
        if (ch == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += ch;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.' || out.back() == ';'))
        out.pop_back();
    // The blanks on both sides keep words such as "wasted" whole. The step of 4 passes over the "
    // is " just put in.
    for (std::size_t p = 0; (p = out.find(" was ", p)) != std::string::npos; p += 4)
        out.replace(p, 5, " is ");
    // The end has been trimmed, so a final " was" has no blank after it and the loop above cannot
    // match it.
    if (out.size() > 4 && out.compare(out.size() - 4, 4, " was") == 0)
        out.replace(out.size() - 4, 4, " is");
    // "Length ..." but not "P > ..." or "SRK ...".
    if (out.size() > 1 && out[0] >= 'A' && out[0] <= 'Z' && out[1] >= 'a' && out[1] <= 'z')
        out[0] = static_cast<char>(out[0] - 'A' + 'a');
    // An empty text still gives the reader the code, as in "status -1001".
    if (out.empty())
        out = "status " + std::to_string(code);
    if (code > 0)
        out = "warning " + std::to_string(code) + ": " + out;
    return out;
}

void CCaseChecks::NoteRangeReset(CCaseResult& r) {
    // Which value moved: the calculator holds T and P in single precision.
    const bool t =
        static_cast<float>(r.m_dTemperature) != static_cast<float>(r.m_dGivenTemperature);
    // Comparing as floats keeps plain rounding from counting as a move: 293.15 as a double and the
    // same value once held as a float differ, but are equal after the cast.
    const bool p = static_cast<float>(r.m_dPressure) != static_cast<float>(r.m_dGivenPressure);
    r.m_nRangeReset = (t ? CCaseResult::kResetT : 0) | (p ? CCaseResult::kResetP : 0);
    if (!r.m_nRangeReset)
        r.m_nRangeReset = CCaseResult::kResetT | CCaseResult::kResetP; // unknown: both named
    const int code = r.m_nRangeReset == CCaseResult::kResetT   ? CCaseResult::kTemperatureReset
                     : r.m_nRangeReset == CCaseResult::kResetP ? CCaseResult::kPressureReset
                                                               : CCaseResult::kBothReset;
    std::string text = CCaseChecks::Sentence(code);
    const char* sep = " (";
    // Appends one from-to pair and then changes the separator, so one move reads " (T ...)" and
    // two read " (T ..., P ...)".
    auto moved = [&](const char* name, double from, double to, const char* unit) {
        text += std::string(sep) + name + " " + CQuantityText::FormatReadable(from) + " " + unit +
                " -> " + CQuantityText::FormatReadable(to, true) + " " + unit;
        sep = ", ";
    };
    if (r.m_nRangeReset & CCaseResult::kResetT)
        moved("T", r.m_dGivenTemperature, r.m_dTemperature, "K");
    if (r.m_nRangeReset & CCaseResult::kResetP)
        moved("P", r.m_dGivenPressure, r.m_dPressure, "Pa");
    text += ")";
    r.m_astrWarnings.push_back(std::move(text));
    r.m_anWarningCodes.push_back(code);
    // A clean status would hide the move.
    if (r.m_nStatus == 0 || r.m_nStatus == 2100 || r.m_nStatus == 2101) {
        // Any other status, an error or a different warning, is kept; the move is then told by the
        // warning list alone.
        r.m_nStatus = code;
        r.m_strMessage = r.m_astrWarnings.back();
    }
}

void CCaseChecks::JudgeCompressibility(const CPipeDoc& doc, CCaseResult& r, bool notes) {
    const CCompressibilityCheck check(doc);
    // A ratio of zero or less leaves the result's field as it was.
    if (check.m_dRatio > 0)
        r.m_dCompressibilityRatio = check.m_dRatio;
    if (check.m_nVerdict == CCompressibilityCheck::OutletBelowZero && check.m_bGasLike) {
        // No gas line ends below zero pressure: the answer is not one. (For
        // a liquid P is where its properties are taken, often left at the
        // default atmosphere, so the note below says it.) The pressure named
        // is the one the drop was measured against: the inlet's as given,
        // not where a range reset took the fluid's properties.
        r.m_nStatus = CCaseResult::kOutletBelowZero;
        r.m_strMessage = "outlet pressure below zero: the pressure drop " +
                         CQuantityText::FormatNumber(r.m_dPressureDrop, 6) +
                         " Pa exceeds the pressure " +
                         CQuantityText::FormatReadable(doc.GivenPressure()) + " Pa absolute";
        // Leaves before the verdict and the note, which would describe an answer that has just
        // been failed.
        return;
    }
    // Without notes the text stays as it was, and if empty no note is pushed below; the verdict
    // field is set either way.
    if (notes)
        r.m_strCompressibility = check.Text();
    // Only gas-like fluids get a verdict in the field. An outlet below zero has already returned
    // for them, so NotValid stands for the verdicts that remain.
    if (check.m_bGasLike && check.m_dRatio > 0)
        r.m_nCompressibility = check.m_nVerdict == CCompressibilityCheck::Fine ? CCaseResult::Fine
                               : check.m_nVerdict == CCompressibilityCheck::UseMeanDensity
                                   ? CCaseResult::UseCompressible
                                   : CCaseResult::NotValid;
    if (!r.m_strCompressibility.empty()) {
        r.m_astrNotes.push_back(r.m_strCompressibility);
        r.m_anNoteCodes.push_back(CCaseResult::kNoteCompressibility);
    }
}
