/*
 * Writes one case and its outcome as a single HTML page with its style inside it. Html goes
 * through the inputs, the result and the solver's fluid record section by section, while a local
 * page object gathers the markup, escapes the texts and formats SI values in the chosen units. The
 * inputs are shown as given and later sections show what the calculation used, so a value moved
 * during the solve can be compared. The name functions put method and status numbers into words.
 */
#include "batch/CaseReport.h"

#include "batch/CaseResult.h"
#include "batch/CaseSolver.h"
#include "batch/CsvText.h"
#include "batch/FlowCase.h"
#include "fluids/FluProp.h"
#include "framework/Win1252.h"

#include <cmath>
#include <iterator>

#ifndef DRAVIK_VERSION
// Used only when the build does not define the version itself; the page then reads "Dravik
// unknown".
#define DRAVIK_VERSION "unknown"
#endif

namespace {

// The index is the fluid record's m_nDenMethod, so the order must not change: 0 is "constant" and
// 5 the plain Redlich-Kwong equation. An entry put in the middle would rename the methods after
// it.
const char* const kDensityMethods[] = {
    "constant",
    "ideal gas",
    "temperature polynomial",
    "temperature polynomial of ln density",
    "saturated liquid power law (Rackett)",
    "Redlich-Kwong equation of state",
    "Soave-Redlich-Kwong equation of state",
    "Peng-Robinson equation of state",
    "Redlich-Kwong equation of state with Peneloux translation",
    "Soave-Redlich-Kwong equation of state with Peneloux translation",
    "Peng-Robinson equation of state with Peneloux translation",
    "Hankinson-Brobst-Thomson saturated liquid",
    "Hankinson-Brobst-Thomson saturated liquid with Peneloux translation",
    "Hankinson-Brobst-Thomson compressed liquid, SRK vapour pressure",
    "Hankinson-Brobst-Thomson compressed liquid, PR vapour pressure",
    "Hankinson-Brobst-Thomson compressed liquid, Lee-Kesler vapour pressure",
    "Soave-Redlich-Kwong at the estimated vapour pressure, with Peneloux translation",
    "Soave-Redlich-Kwong at the estimated vapour pressure",
    "Peng-Robinson at the estimated vapour pressure, with Peneloux translation",
    "Peng-Robinson at the estimated vapour pressure",
    "Lee-Kesler corresponding states with Peneloux translation",
    "Lee-Kesler corresponding states"};
// Indexed by m_nVisMethod. Entries 5 to 8 are methods 1 to 4 with the non-polar correction and 9
// to 12 the same four with the polar one, so 6 and 10 both build on 2. Entry 7 is two literals
// joined; a comma between them would shift the rest.
const char* const kViscosityMethods[] = {
    "constant",
    "Chapman-Enskog dilute gas",
    "temperature polynomial of ln viscosity",
    "temperature polynomial of ln kinematic viscosity",
    "power law of temperature",
    "Chapman-Enskog with Jossi-Stiel-Thodos dense-fluid correction (non-polar)",
    "ln viscosity polynomial with Jossi-Stiel-Thodos dense-fluid correction (non-polar)",
    "ln kinematic viscosity polynomial with Jossi-Stiel-Thodos dense-fluid correction "
    "(non-polar)",
    "power law with Jossi-Stiel-Thodos dense-fluid correction (non-polar)",
    "Chapman-Enskog with Stiel-Thodos dense-fluid correction (polar)",
    "ln viscosity polynomial with Stiel-Thodos dense-fluid correction (polar)",
    "ln kinematic viscosity polynomial with Stiel-Thodos dense-fluid correction (polar)",
    "power law with Stiel-Thodos dense-fluid correction (polar)"};
// Indexed by m_nState. Html tests the number against these five entries, so a new state needs that
// bound raised as well.
const char* const kStates[] = {"undefined", "gas", "liquid", "saturated vapour",
                               "saturated liquid"};

using Kind = CQuantityText::Kind;

// Gathers the page in m_html. Raw adds markup unchanged, so words from the case, the result or the
// database must go through Text or Row, which escape them. One table at most is open at a time,
// and m_open remembers whether there is one.
class CPage {
  public:
    // Only a reference to the units is kept, so they must outlive the page.
    explicit CPage(const CQuantityText::UnitChoice& units) : m_units(units) {}
    void Text(std::string_view s) { m_html += CCaseReport::Escape(s); }
    void Raw(std::string_view s) { m_html += s; }
    void Section(std::string_view title) {
        // Ends the table of the section before, so sections can follow one another without a Close
        // between them. A heading written with Raw gets no such help and needs its own Close
        // first.
        Close();
        Raw("<h2>");
        Text(title);
        Raw("</h2>\n<table>\n");
        m_open = true;
    }
    // Name and value are escaped, but cls goes into the attribute as it is: pass fixed class names
    // only. An empty cls leaves the attribute out.
    void Row(std::string_view name, std::string_view value, std::string_view cls = {}) {
        Raw("<tr><th>");
        Text(name);
        Raw("</th><td");
        if (!cls.empty()) {
            Raw(" class=\"");
            Raw(cls);
            Raw("\"");
        }
        Raw(">");
        Text(value);
        Raw("</td></tr>\n");
    }
    std::string Value(double si, Kind kind) const {
        // The unit list is indexed by Kind, so the value and its kind must belong together: a
        // length passed as a pressure would be given a pressure unit.
        const std::string& u = m_units[static_cast<std::size_t>(kind)];
        return CQuantityText::Format(si, kind, u, 6);
    }
    void Quantity(std::string_view name, double si, Kind kind) { Row(name, Value(si, kind)); }
    // A pressure difference: in the pressure unit, its gauge dropped.
    void Drop(std::string_view name, double si) {
        // A difference has no zero point. In a gauge unit such as barg, formatting it as a
        // pressure would take the atmosphere off it, and a drop of 1 bar would read close to zero.
        const std::string& u = m_units[static_cast<std::size_t>(CQuantityText::Pressure)];
        Row(name, CQuantityText::Format(si, CQuantityText::Pressure,
                                        CQuantityText::DifferenceUnit(u), 6));
    }
    void Close() {
        // Does nothing when no table is open, so an extra call cannot leave a stray end tag.
        if (m_open)
            Raw("</table>\n");
        m_open = false;
    }
    std::string m_html;

  private:
    const CQuantityText::UnitChoice& m_units;
    bool m_open = false;
};

// Html prints these words in the "given" row and, for flows and velocity, also builds the name of
// the value's row from them: "given " and "mass flow" make "given mass flow".
const char* GivenName(int mode) {
    switch (mode) {
    case CFlowCase::GivenVolumeFlow:
        return "volume flow";
    case CFlowCase::GivenMassFlow:
        return "mass flow";
    case CFlowCase::GivenVelocity:
        return "velocity";
    case CFlowCase::GivenPressureDrop:
        return "pressure drop";
    default:
        return "none";
    }
}

// Picks the unit for the given value's row. Html sends a given pressure drop through Drop instead
// and skips GivenNone, so the default serves only a mode not listed here.
Kind GivenKind(int mode) {
    switch (mode) {
    case CFlowCase::GivenVolumeFlow:
        return CQuantityText::VolumeFlow;
    case CFlowCase::GivenMassFlow:
        return CQuantityText::MassFlow;
    case CFlowCase::GivenVelocity:
        return CQuantityText::Velocity;
    default:
        return CQuantityText::Pressure;
    }
}

} // namespace

// Makes text fit for element content and quoted attributes: "a<b" becomes "a&lt;b". Each pass
// moves i on by one byte, or by a whole multi-byte character, so broken input cannot stall the
// loop.
std::string CCaseReport::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            // HTML would show a plain line break as a blank, so it becomes a tag to keep the lines
            // apart.
            case '\n':
                out += "<br>";
                break;
            default:
                // The other control characters, tab and carriage return among them, become blanks,
                // as does DEL (0x7f).
                if (c < 0x20 || c == 0x7f)
                    out += ' ';
                else
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const std::size_t n = csvtext::Utf8Sequence(text, i);
        // No valid UTF-8 character starts here. The byte is replaced by U+FFFD, and reading goes
        // on at the very next byte, so one bad byte does not take good text with it.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // The whole character is copied at once; taken byte by byte, its later bytes would each
        // count as broken.
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string CCaseReport::ProgramVersion() {
    return std::string("Dravik ") + DRAVIK_VERSION;
}

std::string CCaseReport::DensityMethodName(int method) {
    // The number comes from a fluid record, so one outside the table is printed bare instead of
    // being used as an index: 5 gives "5, Redlich-Kwong equation of state", 22 gives "method 22".
    if (method >= 0 && method < static_cast<int>(std::size(kDensityMethods)))
        return std::to_string(method) + ", " + kDensityMethods[method];
    return "method " + std::to_string(method);
}

std::string CCaseReport::ViscosityMethodName(int method) {
    // The same rule with the shorter table: 1 gives "1, Chapman-Enskog dilute gas", 13 gives
    // "method 13".
    if (method >= 0 && method < static_cast<int>(std::size(kViscosityMethods)))
        return std::to_string(method) + ", " + kViscosityMethods[method];
    return "method " + std::to_string(method);
}

std::string CCaseReport::StatusWords(int status) {
    // The sign decides: zero is a clean answer, a positive code an answer with a warning, a
    // negative code no answer. So 2106 reads "calculated, with warning 2106" and -1001 "failed:
    // error -1001".
    if (status == 0)
        return "calculated";
    if (status > 0)
        return "calculated, with warning " + std::to_string(status);
    return "failed: error " + std::to_string(status);
}

std::string CCaseReport::Html(const CFlowCase& c, const CCaseResult& r, const CCaseSolver& solver,
                              const CQuantityText::UnitChoice& units, const CReportHeader& header) {
    CPage page(units);
    // The declared character set must stay UTF-8, because that is what Escape lets through and
    // what its replacement mark is written in.
    page.Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    page.Text("Pipe flow calculation: " + r.m_strConduitName);
    page.Raw("</title>\n<style>\n"
             "body{font-family:sans-serif;margin:2em;color:#000;background:#fff}\n"
             "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.4em;border-bottom:1px solid "
             "#888}\n"
             "table{border-collapse:collapse}th,td{padding:2px 12px 2px 0;text-align:left;"
             "vertical-align:top}\n"
             "th{font-weight:normal;color:#333}td{font-weight:bold}\n"
             ".error{color:#a00}.warning{color:#850}\n"
             "table.header{margin-bottom:0.6em}table.header td{min-width:14em}\n"
             "@media print{body{margin:0}}\n</style>\n</head>\n<body>\n<h1>");
    page.Text("Pipe flow calculation");
    page.Raw("</h1>\n<p class=\"program\">");
    page.Text(ProgramVersion() + " - Incompressible Pipe Flow");
    page.Raw("</p>\n");
    // This table has its own class and no heading, so it is opened and closed by hand. m_open
    // stays false, and the first Section below adds no second end tag.
    if (!header.Empty()) {
        page.Raw("<table class=\"header\">\n");
        page.Row("Project", header.strProject);
        page.Row("Line tag", header.strLineTag);
        page.Row("Date", header.strDate);
        page.Row("Prepared by", header.strPreparedBy);
        page.Raw("</table>\n");
    }

    page.Section("Status");
    page.Row("status", StatusWords(r.m_nStatus),
             r.m_nStatus < 0   ? "error"
             : r.m_nStatus > 0 ? "warning"
                               : "");
    // A clean status prints fixed words and does not look at m_strMessage.
    page.Row("message", r.m_nStatus == 0 ? std::string("Calculation Done") : r.m_strMessage,
             r.m_nStatus < 0   ? "error"
             : r.m_nStatus > 0 ? "warning"
                               : "");

    page.Section("Inputs");
    // The meaning of m_dDim depends on the shape: width and height for a duct, outer then inner
    // diameter for an annulus. Only the trough uses the third entry, an angle that is printed in
    // degrees without conversion.
    switch (c.m_nConduit) {
    case CFlowCase::CataloguePipe:
        page.Row("pipe", c.m_strPipe);
        break;
    case CFlowCase::RoundPipe:
        page.Quantity("diameter", c.m_dDiameter, CQuantityText::Length);
        break;
    case CFlowCase::Duct:
        page.Quantity("duct width", c.m_dDim[0], CQuantityText::Length);
        page.Quantity("duct height", c.m_dDim[1], CQuantityText::Length);
        break;
    case CFlowCase::Annulus:
        page.Quantity("annulus outer diameter", c.m_dDim[0], CQuantityText::Length);
        page.Quantity("annulus inner diameter", c.m_dDim[1], CQuantityText::Length);
        break;
    case CFlowCase::PartFull:
        page.Quantity("part-full pipe diameter", c.m_dDim[0], CQuantityText::Length);
        page.Quantity("liquid height", c.m_dDim[1], CQuantityText::Length);
        break;
    case CFlowCase::Trough:
        page.Quantity("trough bottom width", c.m_dDim[0], CQuantityText::Length);
        page.Quantity("trough liquid height", c.m_dDim[1], CQuantityText::Length);
        page.Row("trough side angle", CQuantityText::FormatNumber(c.m_dDim[2], 6) + " deg");
        break;
    case CFlowCase::HydraulicArea:
        page.Quantity("hydraulic diameter", c.m_dDiameter, CQuantityText::Length);
        page.Row("flow area", CQuantityText::Format(c.m_dFlowArea, CQuantityText::Area,
                                                    units[CQuantityText::Area], 6));
        break;
    default:
        page.Row("conduit", "none");
        break;
    }
    // A named material takes the place of the roughness value, just as in the input checks. The
    // roughness the calculation used is shown under Conduit.
    if (c.HasMaterial())
        page.Row("material", c.m_strMaterial);
    else
        page.Quantity("roughness", c.m_dRoughness, CQuantityText::Length);
    if (c.HasFluidRecord()) {
        // Density and viscosity are left out here, since with a record they are results of
        // temperature and pressure and appear under Fluid.
        page.Row("fluid", c.m_strFluid);
    } else {
        page.Row("fluid", "User Defined");
        page.Quantity("density", c.m_dDensity, CQuantityText::Density);
        page.Quantity("viscosity", c.m_dViscosity, CQuantityText::Viscosity);
    }
    page.Quantity("temperature", c.m_dTemperature, CQuantityText::Temperature);
    page.Quantity("pressure", c.m_dPressure, CQuantityText::Pressure);
    page.Quantity("length", c.m_dLength, CQuantityText::Length);
    page.Row("K", CQuantityText::FormatNumber(c.m_dKFactor, 6));
    page.Row("given", GivenName(c.m_nInputMode));
    // A drop is a difference, so it must not be formatted by Quantity, which would keep a gauge
    // unit.
    if (c.m_nInputMode == CFlowCase::GivenPressureDrop)
        page.Drop("given pressure drop", c.m_dGiven);
    else if (c.m_nInputMode != CFlowCase::GivenNone)
        page.Quantity(std::string("given ") + GivenName(c.m_nInputMode), c.m_dGiven,
                      GivenKind(c.m_nInputMode));
    // The options, by what they do to this case.
    if (c.HasFluidRecord()) {
        // This option and the next are shown only with a fluid record, because they act on
        // properties taken from one.
        page.Row("vapour-pressure test",
                 c.m_bTestState ? "on: the pressure is checked against the fluid's estimated "
                                  "saturation pressure"
                                : "off: the fluid is taken in the state its record gives");
        // The flag switches the correction off, so true gives the "not corrected" words.
        page.Row("viscosity at pressure",
                 c.m_bDisableJst ? "not corrected: the viscosity at low pressure is used"
                                 : "corrected for pressure (dense-fluid correction of "
                                   "Jossi-Stiel-Thodos or Stiel-Thodos)");
    }
    page.Row("transition friction factor (2000 \u2264 Re < 3800)",
             solver.AverageFanning() ? "blended from laminar at Re 2000 to turbulent at Re 3800"
                                     : "turbulent from Re 2000 on (no blend)");

    // One flag for the rest of the page: without solved values the results, the compressibility
    // verdict and the compressible-flow section must not show numbers.
    const bool values = r.Solved();
    page.Section("Conduit");
    page.Row("conduit", r.m_strConduitName);
    // The conduit's figures are also shown for a calculation that failed later on, where they help
    // to find the reason; only an input error leaves them out.
    if (values || r.m_nStatus != CCaseResult::kInputError) {
        page.Quantity("diameter (hydraulic)", r.m_dDiameter, CQuantityText::Length);
        page.Row("flow area", CQuantityText::Format(r.m_dFlowArea, CQuantityText::Area,
                                                    units[CQuantityText::Area], 6));
        page.Quantity("roughness", r.m_dRoughness, CQuantityText::Length);
        // Keeps the division from meeting a zero diameter. A roughness of 0.000045 m in a 0.05 m
        // pipe gives 0.0009.
        if (r.m_dDiameter > 0)
            page.Row("relative roughness e/D",
                     CQuantityText::FormatNumber(r.m_dRoughness / r.m_dDiameter, 6));
    }

    page.Section("Fluid");
    // Falls back on the name as given in the case when the result carries none.
    page.Row("name", r.m_strFluidName.empty() ? c.m_strFluid : r.m_strFluidName);
    const int rec = r.m_nFluidRecord;
    // Looks up records from 1 to FluidCount() - 1 only; for record 0 or a number beyond the table
    // the single row in the else branch is printed.
    if (c.HasFluidRecord() && rec > 0 && rec < solver.FluidCount()) {
        const CFluProp& f = solver.Fluid(rec);
        page.Row("record", "#" + std::to_string(rec) + " of " + solver.DatabasePath());
        // The database texts are Windows-1252. Without the conversion Escape would take an
        // accented letter for a broken byte and print the replacement mark.
        page.Row("symbol", Win1252ToUtf8(f.m_strSymbol));
        page.Row("state", f.m_nState >= 0 && f.m_nState < 5 ? kStates[f.m_nState] : "undefined");
        page.Row("source", Win1252ToUtf8(f.m_strReference));
        page.Row("density method", DensityMethodName(f.m_nDenMethod));
        page.Row("viscosity method", ViscosityMethodName(f.m_nVisMethod));
        // From here to the valid pressures the record's constants keep fixed units, whatever units
        // the reader chose. Note that the critical pressure is in bar but the valid pressures are
        // in kPa: 40 bar there is 4000 kPa here.
        page.Row("molar mass", CQuantityText::FormatNumber(f.m_fMolWt, 6) + " kg/kmol");
        page.Row("critical temperature", CQuantityText::FormatNumber(f.m_fTc, 6) + " K");
        page.Row("critical pressure", CQuantityText::FormatNumber(f.m_fPc, 6) + " bar");
        page.Row("valid temperatures",
                 std::to_string(f.m_nTMin) + " to " + std::to_string(f.m_nTMax) + " K");
        page.Row("valid pressures",
                 std::to_string(f.m_nPMin) + " to " + std::to_string(f.m_nPMax) + " kPa");
    } else {
        page.Row("record", "none: the user's own density and viscosity (T and P ignored)");
    }
    if (r.m_nStatus != CCaseResult::kInputError) {
        // These are the values the properties were taken at. After a range reset they differ from
        // the temperature and pressure under Inputs, which stay as given.
        page.Quantity("temperature used", r.m_dTemperature, CQuantityText::Temperature);
        page.Quantity("pressure used", r.m_dPressure, CQuantityText::Pressure);
        page.Quantity("density at T and P", r.m_dDensity, CQuantityText::Density);
        page.Quantity("viscosity at T and P", r.m_dViscosity, CQuantityText::Viscosity);
        // Shown only when there is an estimate above zero.
        if (r.m_dPsatEstimate > 0)
            page.Quantity("estimated saturation pressure", r.m_dPsatEstimate,
                          CQuantityText::Pressure);
    }

    page.Section("Results");
    if (values) {
        page.Quantity("volume flow", r.m_dVolumeFlow, CQuantityText::VolumeFlow);
        page.Quantity("mass flow", r.m_dMassFlow, CQuantityText::MassFlow);
        page.Quantity("velocity", r.m_dVelocity, CQuantityText::Velocity);
        page.Drop("pressure drop", r.m_dPressureDrop);
        page.Row("Reynolds number", CQuantityText::FormatNumber(r.m_dReynolds, 6));
        page.Row("flow regime", r.m_strRegime);
        page.Row("Fanning friction factor", CQuantityText::FormatNumber(r.m_dFanning, 6));
        // The Darcy factor is four times the Fanning factor: 0.005 above gives 0.02 here. Both are
        // printed because charts and formulas use either one.
        page.Row("Darcy friction factor", CQuantityText::FormatNumber(4.0 * r.m_dFanning, 6));
    } else {
        page.Row("results", "none: the calculation stopped", "error");
    }

    // The next heading is written with Raw, so the results table has to be ended here.
    page.Close();
    page.Raw("<h2>Compressibility</h2>\n<p class=\"compressibility\">");
    // The order matters: a stopped calculation may also have an empty text, and would then be told
    // that its pressure drop is small.
    if (!values)
        page.Text("Not judged: the calculation stopped.");
    else if (r.m_strCompressibility.empty())
        page.Text("The pressure drop is small against the pressure (or the fluid is a liquid): "
                  "one density for the whole line holds.");
    else
        page.Text(r.m_strCompressibility);
    page.Raw("</p>\n");
    // A drop that is not finite means there is no compressible answer to show, and the whole
    // section is left out.
    if (std::isfinite(r.m_dCompressiblePressureDrop) && values) {
        // The gas line solved as compressible flow, beside the answer above.
        page.Section("Compressible flow (isothermal, with the acceleration of the gas)");
        page.Quantity("mass flow", r.m_dCompressibleMassFlow, CQuantityText::MassFlow);
        page.Quantity("volume flow at the inlet", r.m_dCompressibleVolumeFlow,
                      CQuantityText::VolumeFlow);
        page.Quantity("pressure drop", r.m_dCompressiblePressureDrop, CQuantityText::Pressure);
        page.Quantity("outlet pressure", r.m_dOutletPressure, CQuantityText::Pressure);
        page.Quantity("outlet velocity", r.m_dOutletVelocity, CQuantityText::Velocity);
        page.Quantity("outlet density", r.m_dOutletDensity, CQuantityText::Density);
        // The limit has a test of its own, so the section can appear without it.
        if (std::isfinite(r.m_dChokedMassFlow))
            page.Quantity("choking limit (mass flow)", r.m_dChokedMassFlow,
                          CQuantityText::MassFlow);
        page.Row("gas density",
                 r.m_bCompressibleIdealGas ? "the ideal-gas law" : "the fluid record's own method");
        page.Close();
    }
    // A null name means no phase was found, and the heading is left out with it.
    if (r.PhaseName()) {
        page.Raw("<h2>Phase</h2>\n<p class=\"phase\">");
        std::string phase = std::string("At the given temperature and pressure: ") + r.PhaseName();
        // The saturation pressure is added in brackets only when it is a finite number, so "not a
        // number" never reaches the sentence.
        if (std::isfinite(r.m_dSaturationPressure))
            phase +=
                " (saturation pressure " +
                CQuantityText::Format(r.m_dSaturationPressure, CQuantityText::Pressure, "", 6) +
                ")";
        page.Text(phase + ".");
        page.Raw("</p>\n");
    }

    page.Section("Warnings");
    // The section is written even when empty, so the reader can tell "no warnings" from a page
    // that does not speak of them.
    if (r.m_astrWarnings.empty())
        page.Row("warnings", "none");
    for (std::size_t i = 0; i < r.m_astrWarnings.size(); ++i)
        page.Row("warning " + std::to_string(i + 1), r.m_astrWarnings[i], "warning");
    // Notes share the table but count from 1 on their own and have no warning colour; they can
    // follow the "none" row.
    for (std::size_t i = 0; i < r.m_astrNotes.size(); ++i)
        page.Row("note " + std::to_string(i + 1), r.m_astrNotes[i]);
    page.Close();
    page.Raw("</body>\n</html>\n");
    return page.m_html;
}
