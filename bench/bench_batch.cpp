// A line list of 1,000,000 rows from a CSV file to a CSV file (the mixed
// table below, or the liquid lines of the Python peers): a quarter of
// the rows in each input mode, Reynolds numbers spread evenly in log from
// 500 to 1e7, half the rows with the user's own fluid and half with shipped
// records; the gas lines run at 50 m/s at most and are kept short enough that their pressure drop
// stays below a tenth of their pressure, so every row solves. Once on one thread, once on all the
// machine has; and the same cases, read beforehand, through the solver alone (no text in or out),
// the floor the batch is measured against. Set DRAVIK_BENCH_CASES to a file name to have the
// generated table written there (for bench/peers/).
#include "BenchCases.h"
#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"
#include "batch/TableRun.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using benchcases::CasesOf;
using benchcases::CountPerItem;
using benchcases::Lcg;
using benchcases::Solver;

constexpr int kRows = 1000000;

std::string Number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 8);
    return std::string(buf, r.ptr);
}

const std::string& Table() {
    static const std::string text = [] {
        // Fluids with their density and viscosity near the row's T and P,
        // to aim each row at its Reynolds number.
        struct Fluid {
            const char* name;
            double rho, mu, T, P;
        } const fluids[] = {{"Water", 998, 1.0e-3, 293.15, 3e5},
                            {"Air", 5.8, 1.85e-5, 300, 5e5},
                            {"Methane", 13.5, 1.1e-5, 290, 2e6},
                            {"n-Hexane", 655, 3.0e-4, 300, 2e5}};
        std::string t = "line,length,diameter,roughness,fluid,density,viscosity,temperature,"
                        "pressure,k,volume_flow,mass_flow,velocity,pressure_drop\n";
        t.reserve(static_cast<std::size_t>(kRows) * 96);
        Lcg g;
        for (int i = 0; i < kRows; ++i) {
            double re = 500.0 * std::pow(2e4, g.Next());
            const double D = 0.02 * std::pow(25.0, g.Next());
            const double L0 = 10 + 990 * g.Next();
            const double e = 1e-6 * std::pow(300.0, g.Next());
            // Modes cycle with the row, fluids with every fourth row, so each
            // mode meets the user's fluid and every shipped one.
            const bool user = (i / 4) % 2 == 0;
            const Fluid& f = fluids[(i / 8) % 4];
            const double rho = user ? 700 + 300 * g.Next() : f.rho;
            const double mu = user ? 5e-4 * std::pow(40.0, g.Next()) : f.mu;
            const bool gas = !user && f.rho < 100;
            // A gas line runs at 50 m/s at most, so its fitting loss is small.
            if (gas)
                re = std::min(re, 50 * rho * D / mu);
            const double V = re * mu / (rho * D);
            const double A = D * D * 0.7853981635;
            const double fan = re < 2000 ? 16 / re : 0.079 / std::pow(re, 0.25);
            double L = L0;
            // A gas line loses at most a tenth of its pressure.
            if (gas)
                L = std::min(L, 0.1 * f.P / (2 * fan / D * rho * V * V) / 1.2);
            const double given[] = {V * A, rho * V * A, V, 2 * fan * L / D * rho * V * V};
            t += std::to_string(i) + "," + Number(L) + "," + Number(D) + "," + Number(e) + ",";
            if (user)
                t += "," + Number(rho) + "," + Number(mu) + ",,,";
            else
                t += std::string(f.name) + ",,," + Number(f.T) + "," + Number(f.P) + ",";
            t += "1.5";
            const int mode = i % 4;
            for (int k = 0; k < 4; ++k)
                t += "," + (k == mode ? Number(given[k]) : std::string());
            t += '\n';
        }
        if (const char* path = std::getenv("DRAVIK_BENCH_CASES"))
            std::ofstream(path, std::ios::binary) << t;
        return t;
    }();
    return text;
}

// Liquid lines in the mix of bench/peers/solve_many_vs_fluids.py: round
// pipes of 0.02 to 0.6 m with the carbon-steel roughness, lengths of 5 to
// 2000 m, K of 0 to 20, each case its own density (700-1300 kg/m3) and
// viscosity (10^-3.5 to 10^-1 Pa*s), a quarter in each input mode, velocities
// of 0.1 to 4 m/s and pressure drops of 100 Pa to 1 MPa.
const std::string& LiquidTable() {
    static const std::string text = [] {
        std::string t = "diameter,material,length,k,density,viscosity,volume_flow,mass_flow,"
                        "velocity,pressure_drop\n";
        Lcg g;
        for (int i = 0; i < kRows; ++i) {
            const double D = 0.02 * std::pow(30.0, g.Next());
            const double L = 5 + 1995 * g.Next();
            const double K = 20 * g.Next();
            const double rho = 700 + 600 * g.Next();
            const double mu = std::pow(10.0, -3.5 + 2.5 * g.Next());
            const double V = std::pow(10.0, -1.0 + 1.6 * g.Next());
            const double A = D * D * 0.7853981635;
            const double dP = std::pow(10.0, 2.0 + 4.0 * g.Next());
            const double given[] = {V * A, rho * V * A, V, dP};
            t += Number(D) + ",CS," + Number(L) + "," + Number(K) + "," + Number(rho) + "," +
                 Number(mu);
            const int mode = i % 4;
            for (int k = 0; k < 4; ++k)
                t += "," + (k == mode ? Number(given[k]) : std::string());
            t += '\n';
        }
        if (const char* path = std::getenv("DRAVIK_BENCH_LIQUID_CASES"))
            std::ofstream(path, std::ios::binary) << t;
        return t;
    }();
    return text;
}

// The generated table as a file, written once, and the file the results go
// to, both removed at the end.
struct SFiles {
    SFiles() {
        const char* dir = std::getenv("TMPDIR");
        const std::string base = std::string(dir && *dir ? dir : "/tmp") + "/dravik-bench-batch-" +
                                 std::to_string(static_cast<long>(getpid()));
        strIn = base + "-in.csv";
        strLiquidIn = base + "-liquid-in.csv";
        strOut = base + "-out.csv";
        std::ofstream(strIn, std::ios::binary) << Table();
        std::ofstream(strLiquidIn, std::ios::binary) << LiquidTable();
    }
    ~SFiles() {
        std::remove(strIn.c_str());
        std::remove(strLiquidIn.c_str());
        std::remove(strOut.c_str());
    }
    std::string strIn, strLiquidIn, strOut;
};

const SFiles& Files() {
    static const SFiles files;
    return files;
}

void BM_BatchFileToFile(benchmark::State& state) {
    const SFiles& files = Files();
    const CCaseSolver& solver = Solver();
    std::int64_t failed = 0, rows = 0;
    for (auto _ : state) {
        // The last iteration's results go first, untimed: freeing the pages
        // of a 400 MB file is the kernel's work, not the batch's.
        state.PauseTiming();
        std::remove(files.strOut.c_str());
        state.ResumeTiming();
        std::ifstream in(state.range(1) ? files.strLiquidIn : files.strIn, std::ios::binary);
        std::ofstream out(files.strOut, std::ios::binary | std::ios::trunc);
        CCaseTable table;
        CTableRun run(solver);
        run.SetThreads(static_cast<int>(state.range(0)));
        const std::string message = run.Run(in, out, table);
        out.close();
        if (!message.empty() || !out)
            state.SkipWithError(message.empty() ? "writing failed" : message.c_str());
        failed = run.Failed();
        rows = run.Rows();
    }
    CountPerItem(state, kRows, "us_per_row");
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BatchFileToFile)
    ->ArgNames({"threads", "liquid_lines"})
    ->Args({1, 0})
    ->Args({static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), 0})
    ->Args({1, 1})
    ->Args({static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The rows of a table read into cases beforehand and solved one after
// another on one thread: what the batch (the table of BM_BatchFileToFile)
// or solve_many (the liquid lines) costs without its text or arrays.
void BM_SolveOnly(benchmark::State& state) {
    const CCaseSolver& solver = Solver();
    const std::vector<CFlowCase> cases = CasesOf(state.range(0) ? LiquidTable() : Table());
    if (cases.empty())
        state.SkipWithError("header");
    CCaseWorker worker(solver);
    CCaseResult result;
    std::int64_t failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (const CFlowCase& c : cases) {
            worker.Solve(c, result);
            failed += result.Solved() ? 0 : 1;
        }
        benchmark::DoNotOptimize(result.m_dPressureDrop);
    }
    CountPerItem(state, cases.size(), "us_per_row");
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_SolveOnly)
    ->ArgName("liquid_lines")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
