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
// depend on the number of threads. Needs no GIL. The results are those of
// the arrays the module returns, which hold no notes: the workers leave them
// out (CCaseWorker::SetNotes).
class CParallelSolve {
  public:
    // A row as its thread's RowCase gives it: the case to solve (owned by
    // the RowCase, valid until its next call), with the names it gives
    // already found when pKnown is set; or, with no case, the message of
    // what is wrong with the row.
    struct SRow {
        const CFlowCase* pCase = nullptr;
        const CCaseSolver::SLookups* pKnown = nullptr;
        std::string strMessage;
    };
    // Fills row with row i.
    using RowCase = std::function<void(std::int64_t i, SRow& row)>;
    // Gives each thread its own RowCase (with its own scratch state).
    using MakeRowCase = std::function<RowCase()>;
    // Takes row i's result (each row exactly once).
    using StoreResult = std::function<void(std::int64_t i, const CCaseResult&)>;
    // Gives each thread its own StoreResult.
    using MakeStoreResult = std::function<StoreResult()>;
    // Work of thread `thread` of `threads` done by all before any row is
    // solved (such as bringing in the result memory it is to write).
    using Prepare = std::function<void(int thread, int threads)>;

    // The threads a call with `requested` uses for `rows` rows: requested
    // (0: every core), never more than there are blocks of rows.
    static int ThreadCount(int requested, std::int64_t rows);
    // Solves rows 0 .. rows-1, each thread with its own make(). An exception in a worker (out of
    // memory) is passed on once all threads have stopped.
    static void Run(const CCaseSolver& solver, std::int64_t rows, int threads,
                    const MakeRowCase& make, const MakeStoreResult& store,
                    const Prepare& prepare = {});

    // Rows a thread takes at a time.
    static constexpr std::int64_t kBlock = 256;
};
