#pragma once
#include "batch/CaseTable.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class CCaseSolver;
class CCaseWorker;

// A whole line list from text to text: reads the table, solves every row
// with the solver on a number of threads and writes the results table in
// the order of the input, the same bytes whatever the number of threads.
// Rows go through in blocks, so memory stays bounded however long the input:
// on more than one thread a reader fills blocks, a pool of workers started
// once for the run solves their chunks and the calling thread writes each
// block as soon as it is done.
class CTableRun {
  public:
    static constexpr int kMaxThreads = 256;
    static constexpr std::size_t kBlockRows = 8192;

    explicit CTableRun(const CCaseSolver& solver);

    // 1..kMaxThreads; 0 or less takes the machine's hardware threads.
    void SetThreads(int threads);
    int Threads() const { return m_nThreads; }
    // Called on the calling thread after each block with the rows done.
    void SetProgress(std::function<void(std::int64_t)> progress) {
        m_progress = std::move(progress);
    }

    // A strict run fails every row with a warning (CCaseResult::MakeStrict).
    void SetStrict(bool strict) { m_bStrict = strict; }
    // Every row's gas line solved adiabatically with this ratio of heat
    // capacities (CFlowCase::m_dHeatCapacityRatio; 0 isothermal).
    void SetHeatCapacityRatio(double ratio) { m_dHeatCapacityRatio = ratio; }
    // Writes each row with format instead of the results table's line (and
    // no header): JSON Lines, for one. format is called on the worker
    // threads and must only read what it shares.
    using Format = std::function<void(std::string&, const CCaseTable::SRow&, const CCaseResult&)>;
    void SetFormat(Format format) { m_format = std::move(format); }

    // Reads the header from in (messages as CCaseTable::ReadHeader) and
    // returns its message without writing anything; otherwise writes the
    // results header and one line per row (none for a header alone) to out
    // and returns "". table carries the output units.
    std::string Run(std::istream& in, std::ostream& out, CCaseTable& table);

    // Solves rows already read (a line list held in memory) on the run's
    // threads into results, one per row in the same order: a row with its
    // own error gets status CCaseResult::kInputError and that message.
    void SolveRows(const std::vector<CCaseTable::SRow>& rows, std::vector<CCaseResult>& results);

    // After Run: rows read, and rows whose status is negative (not solved).
    std::int64_t Rows() const { return m_nRows; }
    std::int64_t Failed() const { return m_nFailed; }

  private:
    void RunSerial(std::ostream& out, CCaseTable& table);
    void RunPooled(std::ostream& out, CCaseTable& table);
    // The texts of a block's rows as its reader left them.
    struct SRecords {
        const std::string& bytes;
        const std::vector<CCaseTable::SRecordRef>& refs;
    };
    // Rows first..end-1 (made first from records, when given) parsed, solved
    // and formatted into text; returns the rows not solved.
    std::int64_t SolveChunk(const CCaseTable& table, CCaseWorker& worker, CCaseResult& result,
                            std::vector<CCaseTable::SRow>& rows, std::size_t first, std::size_t end,
                            std::string& text, const SRecords* records = nullptr) const;

    const CCaseSolver& m_solver;
    int m_nThreads;
    std::function<void(std::int64_t)> m_progress;
    bool m_bStrict;
    double m_dHeatCapacityRatio;
    Format m_format;
    std::int64_t m_nRows;
    std::int64_t m_nFailed;
};
