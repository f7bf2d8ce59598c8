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
    // Each worker writes the lines of a contiguous share of the block.
    const auto threads = static_cast<std::size_t>(m_nThreads);
    std::vector<std::string> text(threads);
    std::vector<std::int64_t> failed(threads);
    auto work = [&](std::vector<CCaseTable::SRow>& rows, std::size_t n, std::size_t share,
                    std::size_t t) {
        std::string& s = text[t];
        s.clear();
        failed[t] = 0;
        const std::size_t end = std::min(n, (t + 1) * share);
        for (std::size_t i = t * share; i < end; ++i) {
            CCaseTable::SRow& row = rows[i];
            table.ParseRow(row);
            CCaseResult r;
            if (row.strError.empty())
                r = m_solver.Solve(row.flowCase);
            else
                r.m_nStatus = CCaseResult::kInputError;
            if (!r.Solved())
                ++failed[t];
            table.AppendResultLine(s, row, r);
        }
    };

    int cur = 0;
    std::size_t n = read(blocks[cur]);
    if (n == 0)
        return "no rows: the table holds a header only";
    out << table.ResultHeader();
    while (n > 0) {
        std::vector<CCaseTable::SRow>& rows = blocks[cur];
        const std::size_t share = (n + threads - 1) / threads;
        const std::size_t used = (n + share - 1) / share;
        std::size_t next = 0;
        if (threads <= 1) {
            work(rows, n, share, 0);
            if (n == kBlockRows)
                next = read(blocks[1 - cur]);
        } else {
            std::vector<std::thread> pool;
            pool.reserve(used);
            for (std::size_t t = 0; t < used; ++t)
                pool.emplace_back(work, std::ref(rows), n, share, t);
            if (n == kBlockRows)
                next = read(blocks[1 - cur]);
            for (auto& th : pool)
                th.join();
        }
        for (std::size_t t = 0; t < used; ++t) {
            out << text[t];
            m_nFailed += failed[t];
        }
        m_nRows += static_cast<std::int64_t>(n);
        if (m_progress)
            m_progress(m_nRows);
        n = next;
        cur = 1 - cur;
    }
    return {};
}
