#include "batch/TableRun.h"

#include "batch/CaseSolver.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

CTableRun::CTableRun(const CCaseSolver& solver)
    : m_solver(solver), m_nThreads(1), m_nRows(0), m_nFailed(0) {}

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
    std::vector<std::string> text(kChunks);
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::int64_t> failed{0};
    auto work = [&](std::vector<CCaseTable::SRow>& rows, std::size_t n) {
        const std::size_t chunks = (n + kChunkRows - 1) / kChunkRows;
        std::int64_t bad = 0;
        for (std::size_t c; (c = nextChunk.fetch_add(1)) < chunks;) {
            std::string& s = text[c];
            s.clear();
            const std::size_t end = std::min(n, (c + 1) * kChunkRows);
            for (std::size_t i = c * kChunkRows; i < end; ++i) {
                CCaseTable::SRow& row = rows[i];
                table.ParseRow(row);
                CCaseResult r;
                if (row.strError.empty())
                    r = m_solver.Solve(row.flowCase);
                else
                    r.m_nStatus = CCaseResult::kInputError;
                if (!r.Solved())
                    ++bad;
                table.AppendResultLine(s, row, r);
            }
        }
        failed += bad;
    };

    int cur = 0;
    std::size_t n = read(blocks[cur]);
    if (n == 0)
        return "no rows: the table holds a header only";
    out << table.ResultHeader();
    while (n > 0) {
        std::vector<CCaseTable::SRow>& rows = blocks[cur];
        const std::size_t chunks = (n + kChunkRows - 1) / kChunkRows;
        const std::size_t used = std::min(static_cast<std::size_t>(m_nThreads), chunks);
        nextChunk = 0;
        std::size_t next = 0;
        if (used <= 1) {
            work(rows, n);
            if (n == kBlockRows)
                next = read(blocks[1 - cur]);
        } else {
            std::vector<std::thread> pool;
            pool.reserve(used);
            for (std::size_t t = 0; t < used; ++t)
                pool.emplace_back(work, std::ref(rows), n);
            if (n == kBlockRows)
                next = read(blocks[1 - cur]);
            for (auto& th : pool)
                th.join();
        }
        for (std::size_t c = 0; c < chunks; ++c)
            out << text[c];
        m_nRows += static_cast<std::int64_t>(n);
        if (m_progress)
            m_progress(m_nRows);
        n = next;
        cur = 1 - cur;
    }
    m_nFailed = failed;
    return {};
}
