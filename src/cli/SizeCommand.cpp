/*
 * Sizes pipes from the command line, either for one case given by options or for the segments of a
 * line file. AddTo binds the options, the parse fills them, and Run then checks the criteria,
 * loads the solver and branches on whether a line file was named. Both branches get their figures
 * from the sizers and their wording from CSizingOutput. The exit code separates a command line
 * that cannot be used from a sizing that ran but did not succeed. In a line file a bad line is
 * reported in its place and the lines after it are still sized.
 */
#include "cli/SizeCommand.h"

#include "batch/CaseTable.h"
#include "batch/CaseWorker.h"
#include "calc/StatusText.h"
#include "cli/CliContext.h"
#include "cli/LineFileInput.h"
#include "cli/SizingOutput.h"
#include "line/LineSizer.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace {

// These figures only inform the user: the command sets no default limit itself, so changing one
// here changes no result. 2 psi per 100 ft is 13.79 kPa per 30.48 m, which is about 45 kPa per 100
// m.
const char* const kHelp =
    "Size a pipe: the smallest catalogue size of a family that meets the criteria, for one case "
    "(its options without a pipe) or for each segment of a line file. The drop per 100 m is the "
    "friction gradient of straight pipe (fittings left out). Defaults, from the common practice "
    "line-sizing tables for water, steam and gas lines: a liquid up to 3 m/s and 45 kPa per "
    "100 m (2 psi per 100 ft); steam up to 30 m/s and 11 kPa per 100 m (0.5 psi per 100 ft); "
    "other gases up to 20 m/s and 11 kPa per 100 m; no minimum velocity.";

} // namespace

CSizeCommand::CSizeCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_strFamily("Sch 40"), m_bJson(false) {}

// The parser keeps references to the members and writes to them during the parse, so this object
// must stay alive and in place until parsing is over.
void CSizeCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("size", kHelp);
    m_pApp->add_option("LINEFILE", m_strLineFile,
                       "A line file (as dravik-cli line reads): size every segment");
    m_options.AddTo(*m_pApp);
    m_pApp->add_option(
        "--family", m_strFamily,
        "Catalogue names containing this text, e.g. \"Sch 80\" (default \"Sch 40\")");
    m_pApp->add_option("--max-velocity", m_strMaxVelocity,
                       "Largest velocity, e.g. 2.5m/s (default by service, see above)");
    m_pApp->add_option("--max-drop-per-100m", m_strMaxDrop,
                       "Largest friction drop per 100 m of pipe, e.g. 30kPa (default by service)");
    m_pApp->add_option("--min-velocity", m_strMinVelocity,
                       "Smallest velocity, e.g. 1m/s (default none)");
    m_pApp->add_flag("--json", m_bJson,
                     "Print JSON, values in SI: the chosen pipe and a candidates list of objects "
                     "with pipe, diameter, velocity, drop_per_100m, pass");
}

// The pointer is null until AddTo has run, so asking earlier gives false rather than a crash.
bool CSizeCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

// Each entry ties an option to its typed text, the kind of quantity it is read as and the field it
// fills. The loop stops at the first bad option, so fields of earlier entries may already be set
// when a message comes back.
std::string CSizeCommand::Criteria(CPipeSizer::SCriteria& criteria) const {
    struct {
        const char* option;
        const std::string& text;
        CQuantityText::Kind kind;
        double& value;
    } items[] = {
        {"--max-velocity", m_strMaxVelocity, CQuantityText::Velocity, criteria.m_dMaxVelocity},
        {"--max-drop-per-100m", m_strMaxDrop, CQuantityText::Pressure, criteria.m_dMaxDropPer100m},
        {"--min-velocity", m_strMinVelocity, CQuantityText::Velocity, criteria.m_dMinVelocity},
    };
    for (auto& item : items) {
        // An option not given leaves its field as SCriteria constructed it, which stands for the
        // default by service, or for no minimum velocity.
        if (item.text.empty())
            continue;
        const std::string message = CQuantityText::Parse(item.text, item.kind, item.value);
        if (!message.empty())
            return std::string(item.option) + ": " + message;
        // Written as "not above zero" so that NaN is refused along with zero and negative values.
        // A minimum of 0 is refused too: to have no minimum, leave the option out.
        if (!(item.value > 0.0))
            return std::string(item.option) + ": give a value above zero";
    }
    return {};
}

// The criteria are read before the solver is loaded, so a mistyped limit is reported without that
// work.
int CSizeCommand::Run() {
    CPipeSizer::SCriteria criteria;
    const std::string message = Criteria(criteria);
    if (!message.empty()) {
        m_context.Error(message);
        return CCliContext::kExitUsage;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    return m_strLineFile.empty() ? RunCase(criteria) : RunLineFile(criteria);
}

// Turns the options into a complete base case, with a pipe and a length filled in for the reading,
// has the sizer try the family on it, and prints the result as JSON or as a table.
int CSizeCommand::RunCase(const CPipeSizer::SCriteria& criteria) {
    // The size is the answer: a conduit among the options is a mistake.
    for (int col : {CCaseTable::ColPipe, CCaseTable::ColDiameter, CCaseTable::ColDuct,
                    CCaseTable::ColAnnulus, CCaseTable::ColPartFull, CCaseTable::ColTrough,
                    CCaseTable::ColHydraulicDiameter, CCaseTable::ColFlowArea})
        if (!m_options.m_astrValue[col].empty()) {
            m_context.Error(std::string("size chooses the pipe: leave out --") +
                            CCaseTable::ColumnName(static_cast<CCaseTable::Column>(col)));
            return CCliContext::kExitUsage;
        }
    // An empty family does not stop the command here. Pipe 1 is then used for the reading, and the
    // refusal comes from the sizer's kNoFamily status below.
    const std::vector<int> family = CPipeSizer::Family(m_context.m_solver, m_strFamily);
    // Any catalogue pipe stands in while the options are read; the sizer
    // replaces conduit and length.
    CCaseOptions options = m_options;
    options.m_astrValue[CCaseTable::ColPipe] =
        m_context.m_solver.PipeName(family.empty() ? 1 : family.front());
    // A typed length is kept, so it still goes through ToCase with the other options.
    if (options.m_astrValue[CCaseTable::ColLength].empty())
        options.m_astrValue[CCaseTable::ColLength] = "100";
    CCaseTable table;
    CFlowCase base;
    const std::string message = options.ToCase(table, base);
    if (!message.empty()) {
        m_context.Error(message);
        return CCliContext::kExitUsage;
    }
    const CPipeSizer::SResult r = CPipeSizer::Size(m_context.m_solver, base, m_strFamily, criteria);
    // What cannot be sized at all is a wrong command line, not a failed size.
    if (r.m_nStatus == CCaseResult::kInputError || r.m_nStatus == CPipeSizer::kNoFamily ||
        r.m_nStatus == CPipeSizer::kNoFlow || r.m_nStatus == CPipeSizer::kBadCriteria) {
        m_context.Error(r.m_strMessage);
        return CCliContext::kExitUsage;
    }
    if (m_bJson)
        m_context.m_out << CSizingOutput::Json(r).dump(-1, ' ', false,
                                                       nlohmann::json::error_handler_t::replace)
                        << '\n';
    else
        m_context.m_out << CSizingOutput::Text(r);
    // The result has been printed by now even when no size was chosen, so the user can see how the
    // candidates fared; only the exit code tells the failure.
    return r.Solved() ? CCliContext::kExitOk : CCliContext::kExitFailedRows;
}

int CSizeCommand::RunLineFile(const CPipeSizer::SCriteria& criteria) {
    CFittingLibrary library;
    std::vector<CLineTable::SLineRead> lines;
    if (!CLineFileInput::Read(m_context, m_strLineFile, m_strTag, library, lines))
        return CCliContext::kExitUsage;
    // Checked once before the loop, so that a mistyped family gives one message instead of the
    // same failure for every line.
    if (CPipeSizer::Family(m_context.m_solver, m_strFamily).empty()) {
        m_context.Error(StatusMessageText(CPipeSizer::kNoFamily) +
                        ": no catalogue pipe name contains \"" + m_strFamily + "\"");
        return CCliContext::kExitUsage;
    }
    // One worker is handed to the sizing of all the lines instead of one being made for each.
    CCaseWorker worker(m_context.m_solver);
    bool allSolved = true;
    std::ostream& out = m_context.m_out;
    for (const CLineTable::SLineRead& read : lines) {
        const CLine& line = read.line;
        CLineSizer::SResult r;
        // A line that could not be read gets an input-error result and follows the same output
        // path, so the output has an entry for each line of the file.
        if (!read.strError.empty()) {
            r.m_nStatus = CCaseResult::kInputError;
            r.m_strMessage = read.strError;
        } else {
            r = CLineSizer::Size(m_context.m_solver, line, m_strFamily, criteria, &worker);
        }
        // One unsolved line makes the whole run return the failed-rows code, but the loop carries
        // on to the end.
        allSolved = allSolved && r.Solved();
        if (m_bJson) {
            nlohmann::ordered_json j;
            j["line"] = line.m_strTag;
            j["status"] = r.m_nStatus;
            j["message"] = r.m_strMessage;
            j["segments"] = nlohmann::ordered_json::array();
            // Results and segments are paired by index, so the sizer must return its results in
            // the order of the line's segments and no more of them than the line has.
            for (std::size_t i = 0; i < r.m_aSegments.size(); ++i) {
                nlohmann::ordered_json s = CSizingOutput::Json(r.m_aSegments[i]);
                s["segment"] = line.m_aSegments[i].m_strLabel;
                j["segments"].push_back(s);
            }
            out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            continue;
        }
        out << "line                " << line.m_strTag << "\n";
        // The status of the line itself is printed only when there are no segment results;
        // otherwise the table of each segment brings its own status and message.
        if (r.m_aSegments.empty())
            out << "status              " << r.m_nStatus << "\nmessage             "
                << CSizingOutput::OneLine(r.m_strMessage) << "\n";
        for (std::size_t i = 0; i < r.m_aSegments.size(); ++i) {
            // Segments are counted from 1 in the text, so index 0 prints as segment 1.
            out << "\nsegment             " << i + 1;
            if (!line.m_aSegments[i].m_strLabel.empty())
                out << " \"" << line.m_aSegments[i].m_strLabel << "\"";
            out << "\n" << CSizingOutput::Text(r.m_aSegments[i]);
        }
        // A blank line goes between lines but not after the last, so three lines get two.
        // Comparing addresses works because read refers to the element in the vector, not to a
        // copy.
        out << (&read == &lines.back() ? "" : "\n");
    }
    return allSolved ? CCliContext::kExitOk : CCliContext::kExitFailedRows;
}
