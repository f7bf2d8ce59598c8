#pragma once
// What the line-list benchmarks share: a fixed sequence to generate their
// tables, the solver loaded once, a table's rows read into cases, and the
// time a row or case takes as a counter.
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace benchcases {

// A fixed sequence, the same on every run.
struct Lcg {
    std::uint64_t s = 0x2545F4914F6CDD1Dull;
    double Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) * (1.0 / 9007199254740992.0);
    }
};

// The shipped settings and fluids database, loaded once.
inline const CCaseSolver& Solver() {
    static const CCaseSolver& solver = []() -> const CCaseSolver& {
        static CCaseSolver s;
        s.Load(DRAVIK_BENCH_INI, DRAVIK_BENCH_DB);
        return s;
    }();
    return solver;
}

// The cases of a table's rows; none when its header does not read.
inline std::vector<CFlowCase> CasesOf(const std::string& text) {
    std::vector<CFlowCase> cases;
    std::istringstream in(text);
    CCaseTable table;
    table.Attach(in);
    if (!table.ReadHeader().empty())
        return cases;
    CCaseTable::SRow row;
    while (table.ReadRow(row))
        cases.push_back(row.flowCase);
    return cases;
}

// items a pass, and the microseconds each takes under counter.
inline void CountPerItem(benchmark::State& state, std::size_t items, const char* counter) {
    state.SetItemsProcessed(static_cast<std::int64_t>(items) * state.iterations());
    state.counters[counter] = benchmark::Counter(static_cast<double>(items) * 1e-6,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

} // namespace benchcases
