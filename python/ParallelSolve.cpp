#include "ParallelSolve.h"

#include "batch/CaseWorker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

int CParallelSolve::ThreadCount(int requested, std::int64_t rows) {
    int n = requested;
    if (n <= 0)
        n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t blocks = (rows + kBlock - 1) / kBlock;
    return static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(n, blocks)));
}

void CParallelSolve::Run(const CCaseSolver& solver, std::int64_t rows, int threads,
                         const MakeRowCase& make, const MakeStoreResult& makeStore) {
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex failureLock;

    auto work = [&] {
        try {
            const RowCase rowCase = make();
            const StoreResult store = makeStore();
            CFlowCase flowCase;
            // The thread's document and result serve all its rows.
            CCaseWorker worker(solver);
            CCaseResult result;
            while (!stop.load(std::memory_order_relaxed)) {
                const std::int64_t first = next.fetch_add(kBlock);
                if (first >= rows)
                    break;
                const std::int64_t last = std::min(rows, first + kBlock);
                for (std::int64_t i = first; i < last; ++i) {
                    const std::string message = rowCase(i, flowCase);
                    if (message.empty()) {
                        worker.Solve(flowCase, result);
                        store(i, result);
                    } else {
                        CCaseResult r;
                        r.m_nStatus = CCaseResult::kInputError;
                        r.m_strMessage = message;
                        store(i, r);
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

    const int n = ThreadCount(threads, rows);
    if (n == 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<std::size_t>(n));
        try {
            for (int t = 0; t < n; ++t)
                pool.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: those started share the rows.
        }
        if (pool.empty())
            work();
        for (std::thread& t : pool)
            t.join();
    }
    if (failure)
        std::rethrow_exception(failure);
}
