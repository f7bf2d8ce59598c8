// Lines: a 10-segment line with 20 fittings solved for its flow and for its
// end pressures, against the segments' own calculations alone; and a
// 10,000-line file through dravik-cli line -j 0.
//
// Goals: a given-flow line costs no more than its segments' calculations
// plus 20 % (the ratio is the counter "vs_segments" of BM_LineGivenFlow,
// against BM_SegmentCalculationsOnly); a given-pressures line under 30
// given-flow solves (the counter "solves").
#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"
#include "line/FittingLibrary.h"
#include "line/LineSolver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const CCaseSolver& Solver() {
    static CCaseSolver* solver = [] {
        auto* s = new CCaseSolver;
        s->Load(DRAVIK_BENCH_INI, DRAVIK_BENCH_DB);
        return s;
    }();
    return *solver;
}

const CFittingLibrary& Library() {
    static CFittingLibrary* library = [] {
        auto* l = new CFittingLibrary;
        l->Load(DRAVIK_BENCH_FITTINGS);
        return l;
    }();
    return *library;
}

// Ten segments of 4 in and 3 in Sch 40 steel with two fittings each (Crane
// and 3-K alternately), rises and falls, a heat exchanger; water at 20 degC.
CLine TenSegments() {
    CLine line;
    line.m_strTag = "bench";
    line.m_strFluid = "Water";
    line.m_dTemperature = 293.15;
    line.m_dPressure = 8e5;
    const char* fittings[] = {
        "2 elbow-90-lr",     "1 gate; 1 tee-run-3k",       "1 contraction; 1 elbow-90",
        "2 elbow-45-3k",     "1 globe; 1 check-swing",     "1 tee-branch; 1 ball-3k",
        "2 elbow-90-3k",     "1 expansion; 1 elbow-90-lr", "1 plug; 1 gate-3k",
        "1 exit; 1 elbow-90"};
    for (int i = 0; i < 10; ++i) {
        CLineSegment s;
        s.m_Conduit.m_nConduit = CFlowCase::CataloguePipe;
        s.m_Conduit.m_strPipe = (i >= 2 && i < 7) ? "3 in Sch 40" : "4 in Sch 40";
        s.m_Conduit.m_strMaterial = "CS";
        s.m_Conduit.m_dLength = 10.0 + 7.0 * i;
        s.m_dElevation = (i % 3) - 0.5;
        CFittingUse::ParseList(fittings[i], Library(), s.m_aFittings);
        if (i == 4)
            s.m_aFixedLosses.emplace_back(35000, 0.012);
        line.m_aSegments.push_back(std::move(s));
    }
    return line;
}

// The ten calculations a line's solve makes, and nothing else.
std::vector<CFlowCase> SegmentCases(const CLine& line) {
    std::vector<CFlowCase> cases;
    for (const CLineSegment& s : line.m_aSegments) {
        CFlowCase c = line.FluidCase();
        c.m_nConduit = s.m_Conduit.m_nConduit;
        c.m_strPipe = s.m_Conduit.m_strPipe;
        c.m_strMaterial = s.m_Conduit.m_strMaterial;
        c.m_dLength = s.m_Conduit.m_dLength;
        c.SetGiven(CFlowCase::GivenVolumeFlow, 0.012);
        cases.push_back(c);
    }
    return cases;
}

void BM_SegmentCalculationsOnly(benchmark::State& state) {
    const std::vector<CFlowCase> cases = SegmentCases(TenSegments());
    CCaseWorker worker(Solver());
    CCaseResult r;
    for (auto _ : state)
        for (const CFlowCase& c : cases) {
            worker.Solve(c, r);
            benchmark::ClobberMemory();
        }
}
BENCHMARK(BM_SegmentCalculationsOnly);

void BM_LineGivenFlow(benchmark::State& state) {
    const CLine line = TenSegments();
    CLineSolver solver(Solver());
    SLineResult r;
    for (auto _ : state) {
        solver.SolveVolumeFlow(line, 0.012, r);
        benchmark::ClobberMemory();
    }
    // The ratio to the segments' own calculations, from blocks of each
    // taken in turn (the fastest block of each), so the load of a shared
    // machine falls on both alike.
    const std::vector<CFlowCase> cases = SegmentCases(line);
    CCaseWorker worker(Solver());
    CCaseResult c;
    double bestLine = 1e300, bestSegments = 1e300;
    for (int block = 0; block < 30; ++block) {
        constexpr int kRepeat = 1000;
        auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kRepeat; ++k)
            solver.SolveVolumeFlow(line, 0.012, r);
        auto t1 = std::chrono::steady_clock::now();
        for (int k = 0; k < kRepeat; ++k)
            for (const CFlowCase& fc : cases)
                worker.Solve(fc, c);
        auto t2 = std::chrono::steady_clock::now();
        bestLine = std::min(bestLine, std::chrono::duration<double>(t1 - t0).count());
        bestSegments = std::min(bestSegments, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["vs_segments"] = bestLine / bestSegments;
    state.counters["status"] = r.nStatus;
}
BENCHMARK(BM_LineGivenFlow);

void BM_LineGivenPressures(benchmark::State& state) {
    const CLine line = TenSegments();
    CLineSolver solver(Solver());
    SLineResult r;
    for (auto _ : state) {
        solver.SolvePressures(line, 8e5, 2.5e5, r);
        benchmark::ClobberMemory();
    }
    state.counters["solves"] = r.nSolves;
    state.counters["status"] = r.nStatus;
    state.counters["flow_L_per_s"] = r.dVolumeFlow * 1000;
}
BENCHMARK(BM_LineGivenPressures);

// 10,000 lines of three segments each (30,000 rows), water and the user's
// fluid, given flows and given outlet pressures.
std::string LineFile() {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "dravik-bench-lines.csv";
    std::ofstream out(path, std::ios::trunc);
    out << "line,length [m],pipe,material,elevation [m],fittings,fixed_loss,fluid,density,"
           "viscosity,temperature [degC],pressure [bar],volume_flow [L/s],outlet_pressure [bar]\n";
    for (int i = 0; i < 10000; ++i) {
        const bool water = i % 2 == 0, byPressure = i % 5 == 0;
        const double q = 4.0 + (i % 17);
        out << "L" << i << ",40,4 in Sch 40,CS,0,\"2 elbow-90-lr; 1 gate\",,"
            << (water ? "Water,," : ",998,0.001") << ",20,8,";
        if (byPressure)
            out << ",3.5\n";
        else
            out << q << ",\n";
        out << ",120,3 in Sch 40,CS,12,\"1 contraction; 6 elbow-90; 1 "
               "globe-3k\",35kPa@12L/s,,,,,,,\n";
        out << ",30,3 in Sch 40,CS,-2,\"1 check-swing; 1 exit\",,,,,,,,\n";
    }
    return path.string();
}

void BM_CliLineFile10000(benchmark::State& state) {
    static const std::string file = LineFile();
    const std::string cmd = std::string("'") + DRAVIK_BENCH_CLI + "' --ini '" + DRAVIK_BENCH_INI +
                            "' line -j 0 '" + file + "' -o /dev/null";
    int code = 0;
    for (auto _ : state)
        code = std::system(cmd.c_str());
    state.counters["lines"] = 10000;
    state.counters["exit"] = code;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_CliLineFile10000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
