/*
 * Solves a whole line list in one go: Run turns the parsed options into units, a heat capacity
 * ratio and two streams, gives them to a CTableRun with a CCaseTable, and maps the outcome to an
 * exit code. AddTo has to run before the command line is parsed, because the parser writes into
 * the members that Run reads. Options and input are checked before the output is opened, so a
 * wrong unit or an unreadable list ends the run with no output file begun. An output file gets its
 * final name only after the run and the flush succeeded.
 */
#include "cli/BatchCommand.h"

#include "batch/TableRun.h"
#include "cli/CaseOptions.h"
#include "cli/CliContext.h"
#include "cli/ProgressBar.h"
#include "cli/ResultJson.h"
#include "framework/SafeFile.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

CBatchCommand::CBatchCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_nThreads(1), m_nDigits(0), m_bJson(false),
      m_bStrict(false) {}

void CBatchCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("batch", "Solve every row of a line list (CSV)");
    m_pApp->add_option("input", m_strInput, "Line list (CSV); standard input when absent or -");
    m_pApp->add_option("-o,--output", m_strOutput,
                       "Results table; standard output when absent or -");
    m_pApp->add_option("-j,--threads", m_nThreads, "Threads (0: all the machine has)")
        ->check(CLI::Range(0, 256));
    m_pApp->add_option("--units", m_strUnits,
                       "Output units, comma-separated, e.g. L/s,kPa (default: each column's, "
                       "else SI)");
    m_pApp
        ->add_option("--digits", m_nDigits,
                     "Significant digits of the results (default: all that read back exactly)")
        ->check(CLI::Range(0, 17));
    m_pApp->add_flag("--json", m_bJson,
                     "JSON Lines: one object a row, the keys of solve --json, values in SI");
    m_pAdiabatic = CCaseOptions::AddAdiabatic(*m_pApp, m_astrAdiabatic);
    m_pApp->add_flag("--strict", m_bStrict,
                     "Fail every row with a warning (a range reset, ...): exit code 1");
}

// m_pApp is null until AddTo has run, and the answer is false then.
bool CBatchCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

int CBatchCommand::Run() {
    CQuantityText::UnitChoice units;
    const std::string unitError = CCliContext::ParseUnits(m_strUnits, units);
    if (!unitError.empty()) {
        m_context.Error(unitError);
        return CCliContext::kExitUsage;
    }
    double heatCapacityRatio = 0;
    const std::string ratioError =
        CCaseOptions::HeatCapacityRatio(m_pAdiabatic, m_astrAdiabatic, heatCapacityRatio);
    if (!ratioError.empty()) {
        m_context.Error(ratioError);
        return CCliContext::kExitUsage;
    }
    std::ifstream file;
    // Both streams are reached through pointers; file is declared outside the block below so that
    // it lives as long as in points to it.
    std::istream* in = &std::cin;
    if (!m_strInput.empty() && m_strInput != "-") {
        std::error_code ec;
        // Opening a folder for reading can succeed on some platforms and fail only at the first
        // read, hence the separate test. With ec a missing path gives false instead of an
        // exception, and the open below reports it.
        if (std::filesystem::is_directory(m_strInput, ec)) {
            m_context.Error("\"" + m_strInput + "\" is a folder, not a line list");
            return CCliContext::kExitUsage;
        }
        file.open(m_strInput, std::ios::binary);
        if (!file) {
            m_context.Error("cannot read \"" + m_strInput + "\"");
            return CCliContext::kExitUsage;
        }
        in = &file;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;

    CCaseTable table;
    CCliContext::SetOutput(table, units, m_nDigits);
    CSafeFile outFile;
    // "-" is standard output, as no name is.
    if (m_strOutput == "-")
        m_strOutput.clear();
    std::ostream* out = m_context.OpenOutput(m_strOutput, outFile);
    if (!out)
        return CCliContext::kExitUsage;
    CTableRun run(m_context.m_solver);
    run.SetThreads(m_nThreads);
    run.SetStrict(m_bStrict);
    run.SetHeatCapacityRatio(heatCapacityRatio);
    if (m_bJson)
        run.SetFormat(CResultJson::RowFormat(table));
    CProgressBar bar;
    run.SetProgress([&](std::int64_t done) { bar.Update(done); });
    const std::string message = run.Run(*in, *out, table);
    bar.Finish();
    const std::string where =
        m_strInput.empty() || m_strInput == "-" ? "standard input" : "\"" + m_strInput + "\"";
    // Leaving here skips CommitOutput, so an older results file keeps its name and content.
    if (!message.empty()) {
        m_context.Error(where + ": " + message);
        return CCliContext::kExitUsage;
    }
    // Buffered output may fail only when it is written out, so the stream's state means little
    // before the flush.
    out->flush();
    if (!*out) {
        m_context.Error(m_strOutput.empty() ? "could not write the results"
                                            : CSafeFile::Message(m_strOutput, outFile.Commit()));
        return CCliContext::kExitUsage;
    }
    if (!m_context.CommitOutput(m_strOutput, outFile))
        return CCliContext::kExitUsage;
    // The output is already committed here: with 3 failed rows of 200 the table is complete and
    // only the exit code tells of them.
    if (run.Failed() > 0) {
        m_context.Error(std::to_string(run.Failed()) + " of " + std::to_string(run.Rows()) +
                        " rows failed (see their status and message)");
        return CCliContext::kExitFailedRows;
    }
    return CCliContext::kExitOk;
}
