/*
 * Finds where a pump runs on each line of a line file and prints it as text or JSON, with an HTML
 * report for one line on request. Run first builds the pump curve through LoadCurve, then loads
 * the solver, the fittings and the lines, and solves the lines one after another with a single
 * solver. The curve is the same for all of them, already scaled for speed and trim. Problems with
 * the input end the run with the usage code, while a line that does not solve is printed and only
 * changes the final exit code.
 */
#include "cli/PumpCommand.h"
#include "framework/SafeFile.h"

#include "batch/QuantityText.h"
#include "cli/CliContext.h"
#include "cli/LineFileInput.h"
#include "cli/SizingOutput.h"
#include "line/LinePump.h"
#include "line/LineSolver.h"
#include "line/PumpReport.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace {

// Null stands for a value that is infinite or not a number, as \"-\" does in the text output.
nlohmann::ordered_json Number(double v) {
    return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
}

std::string Text(double v, int digits = 5) {
    return std::isfinite(v) ? CQuantityText::FormatNumber(v, digits) : std::string("-");
}

std::string Line(const std::string& name, const std::string& value) {
    std::string s = name;
    // Values start at column 20, and a name of 20 characters or more still gets one space after
    // it.
    s.resize(std::max<std::size_t>(name.size() + 1, 20), ' ');
    return s + value + "\n";
}

// Every key is written for every line. The values set through num are null unless the line solved;
// the pressures, message and warnings are written as they are.
nlohmann::ordered_json Json(const std::string& tag, const CPumpOperation::SResult& r) {
    nlohmann::ordered_json j;
    j["line"] = tag;
    j["status"] = r.m_nStatus;
    j["message"] = r.m_strMessage;
    const bool ok = r.Solved();
    auto num = [&](const char* key, double v) { j[key] = ok ? Number(v) : nullptr; };
    num("volume_flow", r.m_dFlow);
    num("head", r.m_dHead);
    num("efficiency", r.m_dEfficiency);
    num("power", r.m_dPower);
    num("fluid_power", r.m_dFluidPower);
    num("npsh_available", r.m_dNpshAvailable);
    num("npsh_required", r.m_dNpshRequired);
    num("npsh_margin", r.m_dNpshMargin);
    num("npsh_margin_limit", r.m_dMarginLimit);
    num("vapour_pressure", r.m_dVapourPressure);
    num("static_head", r.m_dStaticHead);
    num("density", r.m_dDensity);
    num("suction_pressure", r.m_dSuctionPressure);
    num("discharge_pressure", r.m_dDischargePressure);
    j["pressures"] = nlohmann::ordered_json::array();
    for (double p : r.m_adPressure)
        j["pressures"].push_back(Number(p));
    j["warnings"] = r.m_astrWarnings;
    return j;
}

// Values come in SI and are scaled for reading: 0.004 m3/s prints as 4 L/s and 14.4 m3/h, 250000
// Pa as 250 kPa, and an efficiency of 0.72 as 72 %. A line that did not solve shows its status,
// message and warnings only.
std::string Plain(const std::string& tag, const CPumpOperation::SResult& r,
                  const std::vector<std::string>& labels) {
    std::string t = Line("line", tag) + Line("status", std::to_string(r.m_nStatus));
    if (!r.m_strMessage.empty())
        t += Line("message", CSizingOutput::OneLine(r.m_strMessage));
    if (r.Solved()) {
        t += Line("volume flow",
                  Text(r.m_dFlow * 1000.0, 6) + " L/s (" + Text(r.m_dFlow * 3600.0, 6) + " m3/h)");
        t += Line("head", Text(r.m_dHead, 6) + " m (static " + Text(r.m_dStaticHead, 6) + " m)");
        // Tested before the unit is added, so a missing efficiency prints \"-\" and not \"- %\";
        // the shaft power does the same.
        t += Line("efficiency",
                  std::isfinite(r.m_dEfficiency) ? Text(100.0 * r.m_dEfficiency, 4) + " %" : "-");
        t += Line("shaft power", std::isfinite(r.m_dPower) ? Text(r.m_dPower / 1000.0, 5) + " kW"
                                                           : std::string("-"));
        t += Line("fluid power", Text(r.m_dFluidPower / 1000.0, 5) + " kW");
        t += Line("suction", Text(r.m_dSuctionPressure / 1000.0, 6) + " kPa abs");
        t += Line("discharge", Text(r.m_dDischargePressure / 1000.0, 6) + " kPa abs");
        t += Line("vapour pressure", Text(r.m_dVapourPressure / 1000.0, 5) + " kPa");
        t += Line("npsh available", Text(r.m_dNpshAvailable, 5) + " m");
        t += Line("npsh required", Text(r.m_dNpshRequired, 5) + " m");
        t += Line("npsh margin",
                  Text(r.m_dNpshMargin, 5) + " m (limit " + Text(r.m_dMarginLimit, 4) + " m)");
        // One pressure per boundary, numbered from 0 as --at counts them. The label is left blank
        // if there are fewer labels than pressures.
        for (std::size_t k = 0; k < r.m_adPressure.size(); ++k)
            t += Line("pressure " + std::to_string(k),
                      Text(r.m_adPressure[k] / 1000.0, 6) + " kPa abs  " +
                          (k < labels.size() ? labels[k] : std::string()));
    }
    for (const std::string& w : r.m_astrWarnings)
        t += Line("warning", CSizingOutput::OneLine(w));
    return t;
}

// A curve scaled by the affinity laws, checked as a given one: an extreme
// speed or trim leaves flows or heads past any number, or heads of zero.
std::string Checked(CPumpCurve& pump) {
    CPumpCurve c;
    // The curve is rebuilt from its own points. It replaces the caller's only when SetPoints has
    // no message, so a refused curve is left as it was.
    const std::string message =
        c.SetPoints(pump.Points(), pump.HasEfficiency(), pump.HasNpsh(), pump.Speed());
    if (message.empty())
        pump = c;
    return message;
}

} // namespace

CPumpCommand::CPumpCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_nAt(0), m_bJson(false) {}

// The numbers for --speed and --trim are taken as text and parsed in LoadCurve, which gives its
// own messages for them.
void CPumpCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand(
        "pump",
        "Where a pump runs on a line: the line file's pressure is the source's surface pressure, "
        "its outlet_pressure the destination's, the elevations the static lift; the pump curve "
        "is fitted by a monotone piecewise cubic through its points. NPSH margin warned of "
        "below 1 m or 10 % of the NPSH required, whichever is more");
    m_pApp->add_option("LINEFILE", m_strLineFile, "The line file (as dravik-cli line reads)")
        ->required();
    CLI::Option* curve =
        m_pApp->add_option("--curve", m_strCurve,
                           "Pump curve CSV: volume_flow and head, optionally efficiency and "
                           "npsh_required (units in brackets, e.g. \"volume_flow [m3/h]\"), "
                           "speed (rev/min) on the first row");
    CLI::Option* points =
        m_pApp->add_option("--points", m_strPoints,
                           "The curve inline: the curve file's rows with ';' between them, e.g. "
                           "\"volume_flow [L/s],head [m]; 0,42; 4,41; 8,38.5\"");
    // Giving both is refused during parsing, so LoadCurve never has to choose between two curves.
    curve->excludes(points);
    m_pApp->add_option("--at", m_nAt,
                       "Segment boundary of the pump: 0 (default) before the first segment; the "
                       "segments before it are the suction side");
    m_pApp->add_option("--line", m_strTag, "Only the line of this tag");
    m_pApp->add_option("--speed", m_strSpeed,
                       "Run the pump at this speed (rev/min; the curve states its own), by the "
                       "affinity laws");
    m_pApp->add_option("--trim", m_strTrim,
                       "Impeller trimmed to this diameter ratio D2/D1 (0 to 1), by the affinity "
                       "laws");
    m_pApp->add_flag("--json", m_bJson,
                     "One JSON object a line (SI: volume_flow, head m, efficiency, power W, "
                     "npsh_available, npsh_required, npsh_margin, status, message, ...)");
    m_pApp->add_option("--report", m_strReport,
                       "Write the pump check (HTML) of the first line (or --line's) to FILE");
}

bool CPumpCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

// Reads the curve, then applies the speed, then the trim, so the trim acts on the curve at the new
// speed. After each scaling the curve is checked again. Any failure is reported here and returns
// false, and the caller must then not use the pump.
bool CPumpCommand::LoadCurve(CPumpCurve& pump) const {
    std::string message;
    if (!m_strPoints.empty()) {
        std::string rows = m_strPoints;
        // The inline form becomes the text of a curve file: \"volume_flow [L/s],head [m]; 0,42;
        // 4,41\" turns into a title row and two points.
        for (char& c : rows)
            if (c == ';')
                c = '\n';
        message = pump.ReadCsv(rows);
        if (!message.empty())
            message = "--points: " + message;
    } else if (m_strCurve.empty()) {
        message = "give the pump curve with --curve FILE or --points";
    } else {
        message = pump.ReadFile(m_strCurve);
    }
    if (!message.empty()) {
        m_context.Error(message);
        return false;
    }
    if (!m_strSpeed.empty()) {
        double speed = 0;
        // Written as !(x > 0.0) so that a value that is not a number is refused as well. The
        // curve's own speed must be above zero because it is the divisor below.
        if (!CQuantityText::ParseNumber(m_strSpeed, speed) || !(speed > 0.0) ||
            !(pump.Speed() > 0.0)) {
            m_context.Error("--speed: give a speed above zero (rev/min) and the curve's own "
                            "speed (a speed column)");
            return false;
        }
        // A curve stated at 2900 rev/min and run at 1450 is scaled by 0.5.
        pump = pump.AtSpeedRatio(speed / pump.Speed());
        const std::string message = Checked(pump);
        if (!message.empty()) {
            m_context.Error("--speed: the curve at that speed is not valid: " + message);
            return false;
        }
    }
    if (!m_strTrim.empty()) {
        double trim = 0;
        // A ratio of 1 is accepted and stands for the untrimmed impeller; 0 is refused.
        if (!CQuantityText::ParseNumber(m_strTrim, trim) || !(trim > 0.0 && trim <= 1.0)) {
            m_context.Error("--trim: give a diameter ratio from 0 to 1");
            return false;
        }
        pump = pump.Trimmed(trim);
        const std::string message = Checked(pump);
        if (!message.empty()) {
            m_context.Error("--trim: the trimmed curve is not valid: " + message);
            return false;
        }
    }
    return true;
}

// Draws the pump curve and the system curve of one line into an HTML page. It needs the result r
// already solved for the same line and pump; the solver is used again for the system curve.
bool CPumpCommand::WriteReport(const CPumpCurve& pump, const CLineTable::SLineRead& read,
                               const CPumpOperation::SResult& r, CLineSolver& solver) const {
    CPumpReport::SInput page;
    page.m_strTitle = read.line.m_strTag;
    page.m_nBoundary = m_nAt;
    page.m_astrBoundary = CLinePump::BoundaryLabels(read.line);
    // 41 flows in equal steps from zero to the pump's largest flow: with 0.008 m3/s the step is
    // 0.0002.
    for (int i = 0; i <= 40; ++i)
        page.m_adSystemFlow.push_back(pump.MaxFlow() * i / 40.0);
    SLineResult scratch;
    // The destination's pressure is the line's given value only when that value is an outlet
    // pressure. Otherwise the source's pressure serves for both ends, leaving no pressure
    // difference between them.
    const double dest = read.line.m_nGiven == CLine::GivenOutletPressure ? read.line.m_dGiven
                                                                         : read.line.m_dPressure;
    page.m_adSystemHead = CPumpOperation::SystemCurve(
        CLinePump::Input(solver, read.line, m_nAt, dest, pump.MaxFlow(), scratch),
        page.m_adSystemFlow);
    const std::string reason = CSafeFile::WriteFile(m_strReport, CPumpReport::Html(pump, r, page));
    // WriteFile gives an empty reason on success.
    if (!reason.empty()) {
        m_context.Error(CSafeFile::Message(m_strReport, reason));
        return false;
    }
    return true;
}

int CPumpCommand::Run() {
    CPumpCurve pump;
    // The curve needs neither the solver nor the line file, so a mistake in it is reported before
    // either is loaded.
    if (!LoadCurve(pump))
        return CCliContext::kExitUsage;
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    CFittingLibrary library;
    std::vector<CLineTable::SLineRead> lines;
    if (!CLineFileInput::Read(m_context, m_strLineFile, m_strTag, library, lines))
        return CCliContext::kExitUsage;
    CLineSolver solver(m_context.m_solver);
    // Without --report the report counts as done from the start, so the test in the loop needs no
    // second condition.
    bool allSolved = true, reported = m_strReport.empty();
    std::ostream& out = m_context.m_out;
    for (const CLineTable::SLineRead& read : lines) {
        CPumpOperation::SResult r;
        // A line the file could not give is not solved, but it still gets its place in the output,
        // with the input-error status and the reader's message.
        if (!read.strError.empty()) {
            r.m_nStatus = SLineResult::kInputError;
            r.m_strMessage = read.strError;
            r.m_dFlow = r.m_dHead = std::nan("");
        } else {
            r = CLinePump::Solve(solver, read.line, pump, m_nAt);
        }
        allSolved = allSolved && r.Solved();
        if (m_bJson)
            out << Json(read.line.m_strTag, r)
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                << '\n';
        else
            out << Plain(read.line.m_strTag, r, CLinePump::BoundaryLabels(read.line))
                << (&read == &lines.back() ? "" : "\n");
        // The report goes to the first line that could be read, whether or not it solved. If it
        // cannot be written the run ends there, with the lines so far already printed.
        if (!reported && read.strError.empty()) {
            reported = true;
            if (!WriteReport(pump, read, r, solver))
                return CCliContext::kExitUsage;
        }
    }
    return allSolved ? CCliContext::kExitOk : CCliContext::kExitFailedRows;
}
