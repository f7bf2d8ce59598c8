#include "batch/TableRun.h"

#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

CTableRun::CTableRun(const CCaseSolver& solver)
    : m_solver(solver), m_nThreads(1), m_bStrict(false), m_dHeatCapacityRatio(0), m_nRows(0),
      m_nFailed(0) {}

void CTableRun::SetThreads(int threads) {
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    m_nThreads = std::min(threads, kMaxThreads);
}

std::string CTableRun::Run(std::istream& in, std::ostream& out, CCaseTable& table) {
    m_nRows = 0;
    m_nFailed = 0;
    table.Attach(in);
    const std::string message = table.ReadHeader();
    if (!message.empty())
        return message;

    // Two blocks: the workers solve one while this thread reads the next.
    std::vector<CCaseTable::SRow> blocks[2] = {std::vector<CCaseTable::SRow>(kBlockRows),
                                               std::vector<CCaseTable::SRow>(kBlockRows)};
    auto read = [&](std::vector<CCaseTable::SRow>& rows) {
        std::size_t n = 0;
        while (n < kBlockRows && table.ReadRecord(rows[n]))
            ++n;
        return n;
    };
    // The block goes out in chunks that idle threads take in turn, so a
    // thread the machine slows down holds back no more than one chunk. Each
    // chunk's lines are kept apart and written in order.
    constexpr std::size_t kChunkRows = 256;
    constexpr std::size_t kChunks = (kBlockRows + kChunkRows - 1) / kChunkRows;
    // Two sets of chunk texts: this thread writes one block's lines while
    // the workers make the next block's.
    std::vector<std::string> texts[2] = {std::vector<std::string>(kChunks),
                                         std::vector<std::string>(kChunks)};
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::int64_t> failed{0};
    // Each thread keeps its document and result from block to block.
    struct SWorker {
        explicit SWorker(const CCaseSolver& solver) : worker(solver) {}
        CCaseWorker worker;
        CCaseResult result;
    };
    std::vector<std::unique_ptr<SWorker>> workers;
    auto work = [&](SWorker& w, std::vector<CCaseTable::SRow>& rows, std::size_t n,
                    std::vector<std::string>& text) {
        const std::size_t chunks = (n + kChunkRows - 1) / kChunkRows;
        std::int64_t bad = 0;
        CCaseResult& r = w.result;
        for (std::size_t c; (c = nextChunk.fetch_add(1)) < chunks;) {
            std::string& s = text[c];
            s.clear();
            const std::size_t end = std::min(n, (c + 1) * kChunkRows);
            for (std::size_t i = c * kChunkRows; i < end; ++i) {
                CCaseTable::SRow& row = rows[i];
                table.ParseRow(row);
                if (row.strError.empty()) {
                    row.flowCase.m_dHeatCapacityRatio = m_dHeatCapacityRatio;
                    w.worker.Solve(row.flowCase, r);
                } else {
                    r = CCaseResult();
                    r.m_nStatus = CCaseResult::kInputError;
                }
                if (m_bStrict)
                    r.MakeStrict();
                if (!r.Solved())
                    ++bad;
                if (m_format)
                    m_format(s, row, r);
                else
                    table.AppendResultLine(s, row, r);
            }
        }
        failed += bad;
    };

    // Writes a block's lines and counts its rows.
    auto write = [&](const std::vector<std::string>& text, std::size_t n) {
        const std::size_t chunks = (n + kChunkRows - 1) / kChunkRows;
        for (std::size_t c = 0; c < chunks; ++c)
            out << text[c];
        m_nRows += static_cast<std::int64_t>(n);
        if (m_progress)
            m_progress(m_nRows);
    };

    int cur = 0;
    std::size_t n = read(blocks[cur]);
    // A header alone is a list of no lines: an empty result.
    if (!m_format)
        out << table.ResultHeader();
    std::size_t pending = 0; // rows of the block before, solved, not yet written
    while (n > 0) {
        std::vector<CCaseTable::SRow>& rows = blocks[cur];
        const std::size_t chunks = (n + kChunkRows - 1) / kChunkRows;
        const std::size_t used = std::min(static_cast<std::size_t>(m_nThreads), chunks);
        while (workers.size() < std::max<std::size_t>(used, 1))
            workers.push_back(std::make_unique<SWorker>(m_solver));
        nextChunk = 0;
        std::size_t next = 0;
        if (used <= 1) {
            if (pending)
                write(texts[1 - cur], pending);
            work(*workers[0], rows, n, texts[cur]);
            if (n == kBlockRows)
                next = read(blocks[1 - cur]);
        } else {
            std::vector<std::thread> pool;
            pool.reserve(used);
            for (std::size_t t = 0; t < used; ++t)
                pool.emplace_back(work, std::ref(*workers[t]), std::ref(rows), n,
                                  std::ref(texts[cur]));
            // The block before goes out first: its rows are then free for
            // the block after this one.
            if (pending)
                write(texts[1 - cur], pending);
            if (n == kBlockRows)
                next = read(blocks[1 - cur]);
            for (auto& th : pool)
                th.join();
        }
        pending = n;
        n = next;
        cur = 1 - cur;
    }
    write(texts[1 - cur], pending);
    m_nFailed = failed;
    return {};
}

void CTableRun::SolveRows(const std::vector<CCaseTable::SRow>& rows,
                          std::vector<CCaseResult>& results) {
    results.assign(rows.size(), CCaseResult());
    // Chunks taken in turn by idle threads, as Run hands out a block.
    constexpr std::size_t kChunkRows = 64;
    const std::size_t chunks = (rows.size() + kChunkRows - 1) / kChunkRows;
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::int64_t> failed{0};
    auto work = [&] {
        CCaseWorker worker(m_solver);
        std::int64_t bad = 0;
        for (std::size_t c; (c = nextChunk.fetch_add(1)) < chunks;) {
            const std::size_t end = std::min(rows.size(), (c + 1) * kChunkRows);
            for (std::size_t i = c * kChunkRows; i < end; ++i) {
                CCaseResult& r = results[i];
                if (rows[i].strError.empty()) {
                    CFlowCase flowCase = rows[i].flowCase;
                    flowCase.m_dHeatCapacityRatio = m_dHeatCapacityRatio;
                    worker.Solve(flowCase, r);
                } else {
                    r.m_nStatus = CCaseResult::kInputError;
                    r.m_strMessage = rows[i].strError;
                }
                if (!r.Solved())
                    ++bad;
            }
        }
        failed += bad;
    };
    const std::size_t used = std::min(static_cast<std::size_t>(m_nThreads), chunks);
    if (used <= 1) {
        if (chunks)
            work();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(used);
        for (std::size_t t = 0; t < used; ++t)
            pool.emplace_back(work);
        for (auto& th : pool)
            th.join();
    }
    m_nRows = static_cast<std::int64_t>(rows.size());
    m_nFailed = failed;
}
