#include "batch/TableRun.h"

#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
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

namespace {

// Rows of a block a worker takes at a time: a thread the machine slows down
// holds back no more than one chunk. Each chunk's lines are kept apart and
// written in order.
constexpr std::size_t kChunkRows = 256;
constexpr std::size_t kChunks = (CTableRun::kBlockRows + kChunkRows - 1) / kChunkRows;
// Blocks in flight at once: one being read, some being solved, one being
// written.
constexpr std::size_t kSlots = 4;

std::size_t ChunksOf(std::size_t rows) {
    return (rows + kChunkRows - 1) / kChunkRows;
}

// A block of rows and the text of its lines, chunk by chunk.
struct SBlock {
    std::vector<CCaseTable::SRow> rows = std::vector<CCaseTable::SRow>(CTableRun::kBlockRows);
    // The rows' texts as the reader left them, one after another, and where
    // each is: the reader writes only these, the workers make the rows.
    std::string bytes;
    std::vector<CCaseTable::SRecordRef> refs =
        std::vector<CCaseTable::SRecordRef>(CTableRun::kBlockRows);
    std::vector<std::string> texts = std::vector<std::string>(kChunks);
    std::size_t n = 0;    // rows read into it
    std::size_t left = 0; // chunks not yet solved
};

} // namespace

// Parses, solves and formats rows [first, end) of rows into text.
std::int64_t CTableRun::SolveChunk(const CCaseTable& table, CCaseWorker& worker, CCaseResult& r,
                                   std::vector<CCaseTable::SRow>& rows, std::size_t first,
                                   std::size_t end, std::string& text,
                                   const SRecords* records) const {
    text.clear();
    std::int64_t bad = 0;
    for (std::size_t i = first; i < end; ++i) {
        CCaseTable::SRow& row = rows[i];
        if (records)
            CCaseTable::TakeRecord(records->bytes, records->refs[i], row);
        // JSON Lines name every input cell; the results table writes a
        // plain row back from its own bytes.
        table.ParseRow(row, static_cast<bool>(m_format));
        if (row.strError.empty()) {
            row.flowCase.m_dHeatCapacityRatio = m_dHeatCapacityRatio;
            worker.Solve(row.flowCase, r);
        } else {
            r = CCaseResult();
            r.m_nStatus = CCaseResult::kInputError;
        }
        if (m_bStrict)
            r.MakeStrict();
        if (!r.Solved())
            ++bad;
        if (m_format)
            m_format(text, row, r);
        else
            table.AppendResultLine(text, row, r);
    }
    return bad;
}

std::string CTableRun::Run(std::istream& in, std::ostream& out, CCaseTable& table) {
    m_nRows = 0;
    m_nFailed = 0;
    table.Attach(in);
    const std::string message = table.ReadHeader();
    if (!message.empty())
        return message;
    // A header alone is a list of no lines: an empty result.
    if (!m_format)
        out << table.ResultHeader();
    if (m_nThreads <= 1)
        RunSerial(out, table);
    else
        RunPooled(out, table);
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

void CTableRun::RunSerial(std::ostream& out, CCaseTable& table) {
    // Everything on the calling thread, block after block.
    SBlock block;
    CCaseWorker worker(m_solver);
    CCaseResult result;
    std::string& text = block.texts[0];
    for (;;) {
        std::size_t n = 0;
        while (n < kBlockRows && table.ReadRecord(block.rows[n]))
            ++n;
        if (n == 0)
            break;
        for (std::size_t first = 0; first < n; first += kChunkRows) {
            m_nFailed += SolveChunk(table, worker, result, block.rows, first,
                                    std::min(n, first + kChunkRows), text);
            out << text;
        }
        m_nRows += static_cast<std::int64_t>(n);
        if (m_progress)
            m_progress(m_nRows);
        if (n < kBlockRows)
            break;
    }
}

void CTableRun::RunPooled(std::ostream& out, CCaseTable& table) {
    // One reader thread fills free blocks from the input, the workers (all
    // started once for the whole run) take the chunks of the blocks read in
    // their order, and this thread writes each block out, in the order of
    // the input, as soon as all its chunks are done. Reading, solving and
    // writing thus overlap, and a slot is read into again only once its
    // block is written.
    SBlock blocks[kSlots];
    std::mutex lock;
    std::condition_variable workReady, blockDone, slotFree;
    std::size_t published = 0;                // blocks read and handed to the workers
    std::size_t written = 0;                  // blocks written out
    std::size_t takeBlock = 0, takeChunk = 0; // the next chunk to hand out
    bool endOfInput = false, stop = false;
    std::exception_ptr failure;
    std::atomic<std::int64_t> failed{0};

    auto fail = [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (!failure)
            failure = std::current_exception();
        stop = true;
        workReady.notify_all();
        blockDone.notify_all();
        slotFree.notify_all();
    };
    auto reader = [&] {
        try {
            for (std::size_t seq = 0;; ++seq) {
                SBlock& b = blocks[seq % kSlots];
                {
                    std::unique_lock<std::mutex> guard(lock);
                    slotFree.wait(guard, [&] { return stop || seq < written + kSlots; });
                    if (stop)
                        return;
                }
                std::size_t n = 0;
                b.bytes.clear();
                while (n < kBlockRows && table.ReadRecordText(b.bytes, b.refs[n]))
                    ++n;
                std::lock_guard<std::mutex> guard(lock);
                b.n = n;
                b.left = ChunksOf(n);
                if (n > 0)
                    ++published;
                if (n < kBlockRows)
                    endOfInput = true;
                workReady.notify_all();
                blockDone.notify_all();
                if (endOfInput)
                    return;
            }
        } catch (...) {
            fail();
        }
    };
    auto work = [&] {
        try {
            CCaseWorker worker(m_solver);
            CCaseResult result;
            std::int64_t bad = 0;
            for (;;) {
                SBlock* b = nullptr;
                std::size_t c = 0;
                {
                    std::unique_lock<std::mutex> guard(lock);
                    workReady.wait(guard,
                                   [&] { return stop || takeBlock < published || endOfInput; });
                    if (stop || takeBlock >= published)
                        break;
                    b = &blocks[takeBlock % kSlots];
                    c = takeChunk++;
                    if (takeChunk == ChunksOf(b->n)) {
                        ++takeBlock;
                        takeChunk = 0;
                    }
                }
                const SRecords records{b->bytes, b->refs};
                bad += SolveChunk(table, worker, result, b->rows, c * kChunkRows,
                                  std::min(b->n, (c + 1) * kChunkRows), b->texts[c], &records);
                std::lock_guard<std::mutex> guard(lock);
                if (--b->left == 0)
                    blockDone.notify_all();
            }
            failed += bad;
        } catch (...) {
            fail();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(m_nThreads) + 1);
    try {
        pool.emplace_back(reader);
        for (int t = 0; t < m_nThreads; ++t)
            pool.emplace_back(work);
    } catch (...) {
        fail();
    }
    // Without a worker (no thread could be started) nothing could be solved.
    if (pool.size() < 2)
        fail();
    try {
        for (;;) {
            SBlock* b = nullptr;
            {
                std::unique_lock<std::mutex> guard(lock);
                blockDone.wait(guard, [&] {
                    return stop || (written < published && blocks[written % kSlots].left == 0) ||
                           (endOfInput && written >= published);
                });
                if (stop || written >= published)
                    break;
                b = &blocks[written % kSlots];
            }
            for (std::size_t c = 0; c < ChunksOf(b->n); ++c)
                out << b->texts[c];
            m_nRows += static_cast<std::int64_t>(b->n);
            if (m_progress)
                m_progress(m_nRows);
            std::lock_guard<std::mutex> guard(lock);
            ++written;
            slotFree.notify_all();
        }
    } catch (...) {
        fail();
    }
    {
        // Wakes the threads still waiting at the end of the input.
        std::lock_guard<std::mutex> guard(lock);
        stop = true;
        workReady.notify_all();
        slotFree.notify_all();
    }
    for (std::thread& t : pool)
        t.join();
    m_nFailed = failed;
    if (failure)
        std::rethrow_exception(failure);
}
