/*
 * Solves the lines of a line file on several threads and writes the results in the file's order.
 * Command-line parsing fills the members through the options AddTo binds; Run then loads the
 * solver, the fittings library and the lines, in that order. Workers draw line numbers from one
 * shared counter and write into slots of their own, and only after they have joined are the slots
 * written out and the exit code chosen.
 */
#include "cli/LineCommand.h"

#include "cli/CliContext.h"
#include "cli/LineFiles.h"
#include "cli/LineOutput.h"
#include "line/LineSolver.h"
#include "line/LineTable.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

CLineCommand::CLineCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_bJson(false), m_nThreads(1) {}

// The options write straight into the members during parsing, so this object must stay in place
// until parsing is over.
void CLineCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("line", "Solve the lines of a line file (segments in series, "
                                           "fittings, fixed losses, elevation)");
    m_pApp->add_option("FILE", m_strFile, "Line file (CSV; - for standard input)")->required();
    m_pApp->add_flag("--json", m_bJson, "One JSON object a line (JSON Lines), SI units");
    m_pApp->add_option("-o,--output", m_strOutput, "Write the results to this file");
    m_pApp->add_option("-j,--threads", m_nThreads, "Threads (0: all the machine has)");
}

bool CLineCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

int CLineCommand::Run() {
    // The solver comes first: LoadFittings asks it for the settings path, and the workers build
    // their solvers from it.
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    CFittingLibrary library;
    if (!CLineFiles::LoadFittings(m_context, library))
        return CCliContext::kExitUsage;
    std::vector<CLineTable::SLineRead> lines;
    std::string message;
    if (m_strFile == "-") {
        // Stream-buffer iterators skip no white space, so the line breaks reach ReadText.
        std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
        message = CLineTable::ReadText(text, library, lines);
    } else {
        message = CLineTable::ReadFile(m_strFile, library, lines);
    }
    if (!message.empty()) {
        m_context.Error(m_strFile + ": " + message);
        return CCliContext::kExitUsage;
    }
    // Lines solve on worker threads, each with its own solver; the output
    // keeps the file's order.
    const std::size_t n = lines.size();
    std::vector<std::string> texts(n);
    // Chars, not vector<bool>, whose packed bits would make threads with neighbouring lines write
    // the same byte.
    std::vector<char> failed(n, 0);
    // Zero or less means the machine's count, which the library may report as 0, hence the floor
    // of 1. The number of lines then caps it: 8 threads for 3 lines become 3, and an empty file
    // keeps 1.
    unsigned threads = m_nThreads > 0 ? static_cast<unsigned>(m_nThreads)
                                      : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, n)));
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        CLineSolver solver(m_context.m_solver);
        SLineResult result;
        // The atomic post-increment hands each index out once; a worker stops when its number
        // reaches n.
        for (std::size_t i = next++; i < n; i = next++) {
            const CLineTable::SLineRead& l = lines[i];
            if (!l.strError.empty()) {
                CLineOutput::AppendUnread(texts[i], m_bJson, l.line.m_strTag, l.strError);
                failed[i] = 1;
                continue;
            }
            solver.Solve(l.line, result);
            failed[i] = result.Solved() ? 0 : 1;
            if (m_bJson)
                CLineOutput::AppendJson(texts[i], l.line, result);
            else
                CLineOutput::AppendCsv(texts[i], l.line, result);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because this thread works too: 4 threads are 3 in the pool and this one.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The slots may be read only after every join.
    for (std::thread& t : pool)
        t.join();

    std::ofstream file;
    std::ostream* out = m_context.OpenOutput(m_strOutput, file);
    if (!out)
        return CCliContext::kExitUsage;
    if (!m_bJson)
        *out << CLineOutput::CsvHeader();
    for (const std::string& t : texts)
        *out << t;
    out->flush();
    return std::count(failed.begin(), failed.end(), 1) ? CCliContext::kExitFailedRows
                                                       : CCliContext::kExitOk;
}
