/*
 * Solves rows on several threads that draw blocks of row numbers from one atomic counter. Each
 * thread prepares, waits at a latch for the others, then makes its own row reader, result writer
 * and worker and takes blocks until the rows run out or the stop flag is set. The first exception
 * is kept under a mutex and rethrown to the caller after the joins.
 */
#include "ParallelSolve.h"

#include "batch/CaseWorker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <mutex>
#include <system_error>
#include <thread>

int CParallelSolve::ThreadCount(int requested, std::int64_t rows) {
    int n = requested;
    if (n <= 0)
        n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Rounds up to whole blocks: 600 rows give (600 + 255) / 256 = 3, so a request for 8 threads
    // yields 3. No rows give 0 blocks, which the outer max raises to 1.
    const std::int64_t blocks = (rows + kBlock - 1) / kBlock;
    return static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(n, blocks)));
}

void CParallelSolve::Run(const CCaseSolver& solver, std::int64_t rows, int threads,
                         const MakeRowCase& make, const MakeStoreResult& makeStore,
                         const Prepare& prepare) {
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex failureLock;

    const int n = ThreadCount(threads, rows);
    // Every thread prepares before any solves; the threads that could not be
    // started count as prepared.
    std::latch prepared(n);
    auto work = [&](int thread) {
        try {
            if (prepare)
                prepare(thread, n);
        } catch (...) {
            std::lock_guard<std::mutex> guard(failureLock);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
        // Reached after a failed prepare too, or the other threads would wait forever. Past this
        // point they see stop set and solve nothing.
        prepared.arrive_and_wait();
        try {
            const RowCase rowCase = make();
            const StoreResult store = makeStore();
            // The thread's document and results serve all its rows.
            CCaseWorker worker(solver);
            worker.SetNotes(false);
            CCaseResult result, failed;
            SRow row;
            while (!stop.load(std::memory_order_relaxed)) {
                const std::int64_t first = next.fetch_add(kBlock);
                if (first >= rows)
                    break;
                // The last block may be short, and stop is tested only between blocks, so a block
                // once begun is finished unless it throws itself.
                const std::int64_t last = std::min(rows, first + kBlock);
                for (std::int64_t i = first; i < last; ++i) {
                    row.pCase = nullptr;
                    row.pKnown = nullptr;
                    row.strMessage.clear();
                    rowCase(i, row);
                    if (row.pCase) {
                        if (row.pKnown)
                            worker.Solve(*row.pCase, *row.pKnown, result);
                        else
                            worker.Solve(*row.pCase, result);
                        store(i, result);
                    } else {
                        failed.Clear();
                        failed.m_nStatus = CCaseResult::kInputError;
                        failed.m_strMessage = row.strMessage;
                        store(i, failed);
                    }
                }
            }
        } catch (...) {
            std::lock_guard<std::mutex> guard(failureLock);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
    };

    if (n == 1) {
        work(0);
    } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<std::size_t>(n));
        try {
            for (int t = 0; t < n; ++t)
                pool.emplace_back(work, t);
        } catch (const std::system_error&) {
            // No more threads to be had: those started share the rows.
            prepared.count_down(n - static_cast<int>(pool.size()) - (pool.empty() ? 1 : 0));
        }
        if (pool.empty())
            work(0);
        for (std::thread& t : pool)
            t.join();
    }
    if (failure)
        std::rethrow_exception(failure);
}
