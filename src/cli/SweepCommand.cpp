/*
 * Varies one input over a range by writing a table in memory, one row a point, and running it
 * through the same table runner as a line list. Run reads the range, settles the units, loads the
 * solver, builds the table text and tries its first point alone. Only then does it open the
 * output, so an input error in the base case is reported before a file is touched. The results are
 * flushed and checked before the output is committed. Points that fail do not stop the sweep; they
 * show in the exit code.
 */
#include "cli/SweepCommand.h"

#include "batch/TableRun.h"
#include "cli/CliContext.h"
#include "cli/ResultJson.h"
#include "framework/SafeFile.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <sstream>

namespace {

// The table column of each sweep variable and the columns it replaces.
int Column(CSweep::Variable v) {
    // Keep this in step with CSweep::Variable: a variable not listed here falls through to -1,
    // which names no column.
    switch (v) {
    case CSweep::VolumeFlow:
        return CCaseTable::ColVolumeFlow;
    case CSweep::MassFlow:
        return CCaseTable::ColMassFlow;
    case CSweep::Velocity:
        return CCaseTable::ColVelocity;
    case CSweep::PressureDrop:
        return CCaseTable::ColPressureDrop;
    case CSweep::Length:
        return CCaseTable::ColLength;
    case CSweep::Diameter:
        return CCaseTable::ColDiameter;
    case CSweep::Roughness:
        return CCaseTable::ColRoughness;
    case CSweep::Temperature:
        return CCaseTable::ColTemperature;
    case CSweep::Pressure:
        return CCaseTable::ColPressure;
    case CSweep::KFactor:
        return CCaseTable::ColK;
    case CSweep::Density:
        return CCaseTable::ColDensity;
    case CSweep::Viscosity:
        return CCaseTable::ColViscosity;
    default:
        return -1;
    }
}

// Lists the typed columns to leave out of the rows: the varied one, whose value comes from the
// sweep, and those that would give the same input a second time.
std::vector<int> Replaced(CSweep::Variable v) {
    const int col = Column(v);
    std::vector<int> skip{col};
    // Varying a flow or the pressure drop removes the whole group, so the row holds just the
    // varied one. The test relies on the group being a contiguous run with no other sweep column
    // after it in the enum.
    if (col >= CCaseTable::ColVolumeFlow)
        for (int g = CCaseTable::ColVolumeFlow; g <= CCaseTable::ColPressureDrop; ++g)
            skip.push_back(g);
    if (v == CSweep::Diameter)
        for (int c : {CCaseTable::ColPipe, CCaseTable::ColDuct, CCaseTable::ColAnnulus,
                      CCaseTable::ColPartFull, CCaseTable::ColTrough})
            skip.push_back(c);
    // A material would be a second source of the roughness, so it gives way to the varied value.
    if (v == CSweep::Roughness)
        skip.push_back(CCaseTable::ColMaterial);
    // A fluid brings its own density and viscosity, so it is left out when one of them is varied;
    // the other one then has to come from the options.
    if (v == CSweep::Density || v == CSweep::Viscosity)
        skip.push_back(CCaseTable::ColFluid);
    return skip;
}

} // namespace

CSweepCommand::CSweepCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_nSteps(50), m_bLog(false), m_nThreads(1), m_nDigits(0),
      m_bJson(false), m_bStrict(false) {}

void CSweepCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("sweep", "Vary one input over a range: a curve as CSV");
    m_options.AddTo(*m_pApp);
    m_pApp
        ->add_option("--vary", m_strVary,
                     "What to vary and over which range, e.g. "
                     "volume-flow=1..20L/s")
        ->required();
    // The parser refuses a count outside 1 to kMaxPoints, so Run does not see zero or negative
    // steps from the command line.
    m_pApp->add_option("--steps", m_nSteps, "Number of points (default 50)")
        ->check(CLI::Range(1, CSweep::kMaxPoints));
    m_pApp->add_flag("--log", m_bLog, "Points evenly spaced in the logarithm");
    m_pApp->add_option("-o,--output", m_strOutput, "Output file; standard output when absent or -");
    m_pApp->add_option("--units", m_strUnits, "Output units, comma-separated, e.g. L/s,kPa");
    m_pApp->add_option("-j,--threads", m_nThreads, "Threads (0: all the machine has)")
        ->check(CLI::Range(0, 256));
    m_pApp->add_option("--digits", m_nDigits, "Significant digits of the results")
        ->check(CLI::Range(0, 17));
    m_pApp->add_flag("--json", m_bJson,
                     "JSON Lines: one object a point, the keys of solve --json, values in SI");
    m_pApp->add_flag("--strict", m_bStrict, "Fail every point with a warning: exit code 1");
}

bool CSweepCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

// Writes the sweep as CSV: the typed options as constant columns and the varied input as the last
// one. With the cells "a" and "b" and the value 10.5, the row reads "a,b,10.5".
std::string CSweepCommand::TableText(const CCaseOptions& options, const CSweep& sweep) {
    std::vector<std::string> header, cells;
    options.Cells(header, cells, Replaced(sweep.m_nVariable));
    const CQuantityText::Kind kind = CSweep::VariableKind(sweep.m_nVariable);
    std::string name = CSweep::VariableName(sweep.m_nVariable);
    // The unit goes into the header because the values below are written in it, not in SI; without
    // it the reader of the table would take them in another unit.
    if (!sweep.m_strUnit.empty())
        name += " [" + sweep.m_strUnit + "]";
    header.push_back(name);
    std::string text;
    for (std::size_t i = 0; i < header.size(); ++i)
        text += (i ? "," : "") + CCaseTable::QuoteCell(header[i]);
    text += '\n';
    // The constant part of the row is built once. It ends in a comma because the varied cell
    // follows, which is why the varied name must be the last one in the header.
    std::string fixed;
    for (const std::string& c : cells)
        fixed += CCaseTable::QuoteCell(c) + ",";
    // Fifteen digits: the steps read as typed ("10.5", not "10.499999999999998").
    for (int n = 0; n < sweep.m_nPoints; ++n)
        text += fixed +
                CQuantityText::FormatNumber(
                    CQuantityText::FromSI(kind, sweep.m_strUnit, sweep.Value(n)), 15) +
                '\n';
    return text;
}

int CSweepCommand::Run() {
    CSweep sweep;
    std::string message = sweep.ParseSpec(m_strVary);
    // The points and the spacing are set before Validate, so that the check covers the complete
    // sweep and not just the range. Validate is skipped when the range itself could not be read.
    sweep.m_nPoints = m_nSteps;
    sweep.m_bLog = m_bLog;
    if (message.empty())
        message = sweep.Validate();
    if (!message.empty()) {
        m_context.Error("--vary: " + message);
        return CCliContext::kExitUsage;
    }
    CQuantityText::UnitChoice units;
    // Three layers, each over the one before: the units typed with the options, the unit of the
    // --vary range, then --units. With volume-flow=1..20L/s the flow prints in L/s unless --units
    // names another flow unit.
    m_options.TypedUnits(units);
    if (!sweep.m_strUnit.empty())
        units[static_cast<std::size_t>(CSweep::VariableKind(sweep.m_nVariable))] = sweep.m_strUnit;
    message = CCliContext::ParseUnits(m_strUnits, units);
    // The ratio is not written into the table text; it is read here and handed to the run
    // directly.
    double heatCapacityRatio = 0;
    if (message.empty())
        message = m_options.HeatCapacityRatio(heatCapacityRatio);
    if (!message.empty()) {
        m_context.Error(message);
        return CCliContext::kExitUsage;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;

    // The base case must stand on its own (with the varied input put in).
    const std::string text = TableText(m_options, sweep);
    CCaseTable check;
    std::vector<CCaseTable::SRow> first;
    {
        // Finds the end of the second line, so that only the header and the first point are read.
        // For "h\n1\n2\n" the position is 3 and the text checked is "h\n1\n". This also holds for
        // a sweep of one point, since the last row ends in a newline too.
        const std::size_t second = text.find('\n', text.find('\n') + 1);
        message = check.ReadText(text.substr(0, second + 1), first);
        // Drops the text up to the first ": ", so "x: y" leaves "y". The user typed options and
        // not a table, so a row's place in this table would mean nothing to them.
        if (message.empty() && !first.empty() && !first[0].strError.empty())
            message = first[0].strError.substr(first[0].strError.find(": ") + 2);
        if (message.empty() && !first.empty()) {
            // Only an input error stops the sweep here. If the first point fails in another way,
            // it is left to the run as a failed row, since later points may still solve.
            const CCaseResult r = m_context.m_solver.Solve(first[0].flowCase);
            if (r.m_nStatus == CCaseResult::kInputError)
                message = r.m_strMessage;
        }
    }
    if (!message.empty()) {
        m_context.Error(message);
        return CCliContext::kExitUsage;
    }

    CCaseTable table;
    CCliContext::SetOutput(table, units, m_nDigits);
    CSafeFile outFile;
    // "-" is standard output, as no name is.
    if (m_strOutput == "-")
        m_strOutput.clear();
    std::ostream* out = m_context.OpenOutput(m_strOutput, outFile);
    if (!out)
        return CCliContext::kExitUsage;
    std::istringstream in(text);
    CTableRun run(m_context.m_solver);
    run.SetThreads(m_nThreads);
    run.SetStrict(m_bStrict);
    run.SetHeatCapacityRatio(heatCapacityRatio);
    // The format keeps a reference to table, which is declared before run and so outlives it.
    if (m_bJson)
        run.SetFormat(CResultJson::RowFormat(table));
    message = run.Run(in, *out, table);
    // Pushes buffered rows out, so that a full disk shows in the stream state before it is tested
    // on the next line.
    out->flush();
    if (message.empty() && !*out)
        message = m_strOutput.empty() ? "could not write the results"
                                      : CSafeFile::Message(m_strOutput, outFile.Commit());
    // Leaves before CommitOutput, so the normal commit is reached only by a run without a message.
    if (!message.empty()) {
        m_context.Error(message);
        return CCliContext::kExitUsage;
    }
    if (!m_context.CommitOutput(m_strOutput, outFile))
        return CCliContext::kExitUsage;
    // Failed points are in the output that was just committed; the exit code tells a script that
    // the curve has gaps.
    return run.Failed() > 0 ? CCliContext::kExitFailedRows : CCliContext::kExitOk;
}
