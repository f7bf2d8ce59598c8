// The floor of dravik.solve_many on the cases of bench/peers/solve_many_vs_fluids.py:
// 1,000,000 liquid lines in catalogue pipes of 0.02 to 0.6 m named by the
// pipe's name, carbon-steel roughness, lengths of 5 to 2000 m, K of 0 to 20,
// each case its own density (700-1300 kg/m3) and viscosity (10^-3.5 to 10^-1
// Pa*s), a quarter in each input mode (velocities of 0.1 to 4 m/s, pressure
// drops of 100 Pa to 1 MPa). The cases are read beforehand and solved one
// after another on one thread, without arrays in or out:
//   known:0  each case's names looked up by the worker, every text made
//            (as BM_SolveOnly of bench_batch solves);
//   known:1  the names found once beforehand and the notes left out, the
//            worker calls solve_many makes for each row.
#include "BenchCases.h"
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"
#include "batch/CaseWorker.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using benchcases::CasesOf;
using benchcases::CountPerItem;
using benchcases::Lcg;
using benchcases::Solver;

constexpr int kCases = 1000000;

std::string Number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const std::vector<CFlowCase>& Cases() {
    static const std::vector<CFlowCase> cases = [] {
        const CCaseSolver& solver = Solver();
        std::vector<int> pipes;
        for (int i = 1; i < solver.PipeCount(); ++i)
            if (solver.PipeDiameter(i) >= 0.02 && solver.PipeDiameter(i) <= 0.6)
                pipes.push_back(i);
        std::string t = "pipe,material,length,k,density,viscosity,volume_flow,mass_flow,velocity,"
                        "pressure_drop\n";
        Lcg g;
        for (int i = 0; i < kCases && !pipes.empty(); ++i) {
            const int pipe = pipes[static_cast<std::size_t>(g.Next() * pipes.size())];
            const double D = solver.PipeDiameter(pipe);
            const double L = 5 + 1995 * g.Next();
            const double K = 20 * g.Next();
            const double rho = 700 + 600 * g.Next();
            const double mu = std::pow(10.0, -3.5 + 2.5 * g.Next());
            const double V = std::pow(10.0, -1.0 + 1.6 * g.Next());
            const double A = D * D * 0.7853981633974483;
            const double dP = std::pow(10.0, 2.0 + 4.0 * g.Next());
            const double given[] = {V * A, rho * V * A, V, dP};
            t += solver.PipeName(pipe) + ",CS," + Number(L) + "," + Number(K) + "," + Number(rho) +
                 "," + Number(mu);
            const int mode = i % 4;
            for (int k = 0; k < 4; ++k)
                t += "," + (k == mode ? Number(given[k]) : std::string());
            t += '\n';
        }
        return CasesOf(t);
    }();
    return cases;
}

void BM_SolveManyFloor(benchmark::State& state) {
    const CCaseSolver& solver = Solver();
    const std::vector<CFlowCase>& cases = Cases();
    if (cases.size() != static_cast<std::size_t>(kCases)) {
        state.SkipWithError("cases");
        return;
    }
    const bool known = state.range(0) != 0;
    std::vector<CCaseSolver::SLookups> lookups;
    if (known)
        for (const CFlowCase& c : cases)
            lookups.push_back(solver.Lookups(c));
    CCaseWorker worker(solver);
    worker.SetNotes(!known);
    CCaseResult result;
    std::int64_t failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (known)
                worker.Solve(cases[i], lookups[i], result);
            else
                worker.Solve(cases[i], result);
            failed += result.Solved() ? 0 : 1;
        }
        benchmark::DoNotOptimize(result.m_dPressureDrop);
    }
    CountPerItem(state, cases.size(), "us_per_case");
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_SolveManyFloor)
    ->ArgName("known")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
