/*
 * Solves one case from the command line and prints it as aligned text or as one JSON object. Run
 * settles the output units, loads the solver, turns the options into a case and solves it,
 * stopping with the usage code at the first thing that cannot be read. Strictness is applied
 * straight after the solve, so the report, the output and the exit code agree on whether the case
 * failed. The report is written before anything is printed. A case that was read but not solved is
 * still printed, without its results.
 */
#include "cli/SolveCommand.h"

#include "batch/CaseReport.h"
#include "cli/CliContext.h"
#include "cli/ResultJson.h"
#include "framework/SafeFile.h"

#include <CLI/CLI.hpp>
#include <ostream>

CSolveCommand::CSolveCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_bJson(false), m_bStrict(false) {}

void CSolveCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("solve", "Solve one case and print every quantity");
    m_options.AddTo(*m_pApp);
    m_pApp->add_option("--units", m_strUnits,
                       "Output units, comma-separated, e.g. L/s,kPa,degC (default: the units "
                       "typed, else SI)");
    m_pApp->add_flag("--json", m_bJson, "Print one JSON object, values in SI");
    m_pApp->add_flag("--strict", m_bStrict,
                     "A warning (a range reset, ...) fails the case: exit code 1");
    m_pApp->add_option("--report", m_strReport, "Write the calculation report (HTML) to FILE");
}

// False until AddTo has set the pointer, and after that true only if this subcommand was parsed.
bool CSolveCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

namespace {

// Values start at column 20, or one space after a longer name: "k" is followed by 19 spaces, while
// a name of 25 characters takes 26 before its value.
std::string Line(const std::string& name, const std::string& value) {
    std::string s = name;
    s.resize(std::max<std::size_t>(name.size() + 1, 20), ' ');
    return s + value + "\n";
}

} // namespace

int CSolveCommand::Run() {
    CQuantityText::UnitChoice units;
    // The units typed with the inputs go in first and --units is read over them, so an explicit
    // choice wins. Swapping the two calls would let the typed units override it.
    m_options.TypedUnits(units);
    const std::string unitError = CCliContext::ParseUnits(m_strUnits, units);
    if (!unitError.empty()) {
        m_context.Error(unitError);
        return CCliContext::kExitUsage;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    CCaseTable table;
    CFlowCase c;
    const std::string message = m_options.ToCase(table, c);
    if (!message.empty()) {
        m_context.Error(message);
        return CCliContext::kExitUsage;
    }
    CCaseResult r = m_context.m_solver.Solve(c);
    // This must come before the status is looked at, because it can turn a solved case with a
    // warning into a failed one.
    if (m_bStrict)
        r.MakeStrict();
    // An input error ends here with neither report nor output. Other failures go on, so that the
    // case and its message are still printed.
    if (r.m_nStatus == CCaseResult::kInputError) {
        m_context.Error(r.m_strMessage);
        return CCliContext::kExitUsage;
    }

    // Done before the first output, so a report that cannot be written leaves the result stream
    // empty and the caller does not get results together with a usage exit code.
    if (!m_strReport.empty()) {
        const std::string reason =
            CSafeFile::WriteFile(m_strReport, CCaseReport::Html(c, r, m_context.m_solver, units));
        if (!reason.empty()) {
            m_context.Error(CSafeFile::Message(m_strReport, reason));
            return CCliContext::kExitUsage;
        }
    }

    std::ostream& out = m_context.m_out;
    if (m_bJson) {
        // The chosen units play no part here; they apply to the text and the report.
        out << CResultJson::Object(c, r) << '\n';
    } else {
        // Formats an SI value in the unit chosen for its kind. The kind is also the index into
        // units, so the two must keep the same order.
        auto q = [&](double si, CQuantityText::Kind kind) {
            return CQuantityText::Format(si, kind, units[static_cast<std::size_t>(kind)], 6);
        };
        std::string text;
        text += Line("status", std::to_string(r.m_nStatus));
        if (!r.m_strMessage.empty()) {
            std::string m = r.m_strMessage;
            // Puts " - " where the message has a paragraph break, so "a\n\nb" prints as "a - b".
            // The loop ends because the replacement contains no newline.
            for (std::size_t p; (p = m.find("\n\n")) != std::string::npos;)
                m.replace(p, 2, " - ");
            text += Line("message", m);
        }
        if (r.Solved()) {
            text += Line("volume flow", q(r.m_dVolumeFlow, CQuantityText::VolumeFlow));
            text += Line("mass flow", q(r.m_dMassFlow, CQuantityText::MassFlow));
            text += Line("velocity", q(r.m_dVelocity, CQuantityText::Velocity));
            // A drop has no gauge: "2barg" typed gives the drop in bar.
            text += Line("pressure drop",
                         CQuantityText::Format(
                             r.m_dPressureDrop, CQuantityText::Pressure,
                             CQuantityText::DifferenceUnit(units[CQuantityText::Pressure]), 6));
            text += Line("reynolds",
                         CQuantityText::FormatNumber(r.m_dReynolds, 6) + " " + r.m_strRegime);
            text += Line("fanning", CQuantityText::FormatNumber(r.m_dFanning, 6));
            text += Line("density", q(r.m_dDensity, CQuantityText::Density));
            text += Line("viscosity", q(r.m_dViscosity, CQuantityText::Viscosity));
            text += Line("temperature", q(r.m_dTemperature, CQuantityText::Temperature));
            text += Line("pressure", q(r.m_dPressure, CQuantityText::Pressure));
        }
        // Length and K come from the case, not from the result, so they are printed for a failed
        // case too.
        text += Line("length", q(c.m_dLength, CQuantityText::Length));
        text += Line("k", CQuantityText::FormatNumber(c.m_dKFactor, 6));
        text += Line("conduit", r.m_strConduitName);
        // A second test of the same condition, which keeps the dimensions beneath the conduit line
        // while that line itself appears for a failed case as well.
        if (r.Solved()) {
            text += Line("diameter", q(r.m_dDiameter, CQuantityText::Length));
            text += Line("flow area", q(r.m_dFlowArea, CQuantityText::Area));
            text += Line("roughness", q(r.m_dRoughness, CQuantityText::Length));
        }
        text += Line("fluid", r.m_strFluidName);
        if (r.m_nRangeReset)
            text += Line("range reset", r.RangeResetText());
        // The name is a null pointer when there is nothing to tell, and a text must not be built
        // from one.
        if (r.CompressibilityName())
            text += Line("compressibility", r.CompressibilityName());
        for (const std::string& w : r.m_astrWarnings)
            text += Line("warning", w);
        for (const std::string& w : r.m_astrNotes)
            text += Line("note", w);
        out << text;
    }
    // A failure is also passed to Error, in its raw form, in addition to the message in the text
    // or JSON above.
    if (!r.Solved())
        m_context.Error(r.m_strMessage);
    // Exit code 1 from --strict comes about here: a case with a warning no longer counts as
    // solved.
    return r.Solved() ? CCliContext::kExitOk : CCliContext::kExitFailedRows;
}
