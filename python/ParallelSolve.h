#pragma once
#include "batch/CaseResult.h"
#include "batch/CaseSolver.h"
#include "batch/FlowCase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Many cases solved on several threads. The rows are independent and each
// goes through the same solver call as a single case, so the results do not
// depend on the number of threads. Needs no GIL.
class CParallelSolve {
  public:
    // Builds row i's case; "" or the message of what is wrong with the row.
    using RowCase = std::function<std::string(std::int64_t i, CFlowCase&)>;
    // Gives each thread its own RowCase (with its own scratch state).
    using MakeRowCase = std::function<RowCase()>;
    // Takes row i's result (each row exactly once).
    using StoreResult = std::function<void(std::int64_t i, const CCaseResult&)>;
    // Gives each thread its own StoreResult.
    using MakeStoreResult = std::function<StoreResult()>;

    // The threads a call with `requested` uses for `rows` rows: requested
    // (0: every core), never more than there are blocks of rows.
    static int ThreadCount(int requested, std::int64_t rows);
    // Solves rows 0 .. rows-1, each thread with its own make(). An exception in a worker (out of
    // memory) is passed on once all threads have stopped.
    static void Run(const CCaseSolver& solver, std::int64_t rows, int threads,
                    const MakeRowCase& make, const MakeStoreResult& store);

    // Rows a thread takes at a time.
    static constexpr std::int64_t kBlock = 256;
};
