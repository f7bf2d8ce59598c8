// The pump on a line and pipe sizing, on one core:
//  - sizing of a 10-segment line over a family of 30 catalogue sizes
//    (every segment tried at every size: 300 solves);
//  - the operating point of a pump on a 10-segment line (the line solved
//    at each flow the root search needs).
// Goal: each under 1 ms.
#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"
#include "line/LinePump.h"
#include "line/LineSizer.h"
#include "line/LineSolver.h"
#include "line/PipeSizer.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string Number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The shipped settings with a family of 30 sizes added ("DN ... bench",
// 15 mm to 600 mm inside, evenly in the logarithm), in a folder of its own.
const CCaseSolver& Solver() {
    static CCaseSolver solver;
    static const bool loaded = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("dravik-bench-pump-" + Number(::getpid()));
        std::filesystem::create_directories(dir);
        std::ifstream in(DRAVIK_BENCH_INI, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string ini = text.str();
        std::string extra;
        for (int i = 0; i < 30; ++i)
            extra += "Pipe" + std::to_string(90 + i) + "=DN" + std::to_string(i + 1) + " bench," +
                     Number(0.015 * std::pow(40.0, i / 29.0)) + "\n";
        const std::size_t end = ini.find("Pipe89=");
        const std::size_t eol = ini.find('\n', end);
        ini.insert(eol + 1, extra);
        const std::string path = (dir / "DRAVIK.INI").string();
        std::ofstream(path, std::ios::binary) << ini;
        const std::string message = solver.Load(path, DRAVIK_BENCH_DB);
        if (!message.empty())
            std::fprintf(stderr, "bench_pump: %s\n", message.c_str());
        std::filesystem::remove_all(dir);
        return message.empty();
    }();
    (void)loaded;
    return solver;
}

void BM_SizeTenSegments(benchmark::State& state) {
    const CCaseSolver& solver = Solver();
    // One line of 10 segments: 12 L/s of water at 20 degC, each segment its
    // own wall.
    CLine line;
    line.m_strFluid = "Water";
    line.m_dTemperature = 293.15;
    line.m_nGiven = CLine::GivenVolumeFlow;
    line.m_dGiven = 0.012;
    for (int i = 0; i < 10; ++i) {
        CLineSegment s;
        s.m_Conduit.m_nConduit = CFlowCase::RoundPipe;
        s.m_Conduit.m_dDiameter = 0.1;
        s.m_Conduit.m_dRoughness = 1e-5 * (1 + i);
        s.m_Conduit.m_dLength = 20.0;
        line.m_aSegments.push_back(s);
    }
    CCaseWorker worker(solver);
    if (CPipeSizer::Family(solver, "bench").size() != 30)
        state.SkipWithError("the bench family does not have 30 sizes");
    int chosen = 0;
    for (auto _ : state) {
        const CLineSizer::SResult r = CLineSizer::Size(solver, line, "bench", {}, &worker);
        for (const CPipeSizer::SResult& s : r.m_aSegments)
            chosen += s.m_nChosen;
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["sizes"] = 30;
    state.counters["segments"] = 10;
}
BENCHMARK(BM_SizeTenSegments)->Unit(benchmark::kMicrosecond);

// A pump at boundary 2 of a 10-segment water line (4 in suction, 3 in
// discharge, 18 m of static lift, a heat exchanger of 35 kPa at 12 L/s),
// open tank to open tank.
void BM_OperatingPoint(benchmark::State& state) {
    const CCaseSolver& solver = Solver();
    CLine line;
    line.m_strFluid = "Water";
    line.m_dTemperature = 293.15;
    line.m_dPressure = 101325.0;
    line.m_nGiven = CLine::GivenOutletPressure;
    line.m_dGiven = 101325.0;
    const double rises[10] = {-1.0, -1.0, 4.0, 0.0, 6.0, 0.0, 5.0, 0.0, 3.0, 2.0};
    for (int i = 0; i < 10; ++i) {
        CLineSegment s;
        s.m_Conduit.m_nConduit = CFlowCase::RoundPipe;
        s.m_Conduit.m_dDiameter = i < 2 ? 0.10226 : 0.07792;
        s.m_Conduit.m_dRoughness = 4.5e-5;
        s.m_Conduit.m_dLength = i < 2 ? 4.0 : 25.0;
        s.m_dElevation = rises[i];
        if (i == 5)
            s.m_aFixedLosses.emplace_back(35.0e3, 0.012, "HX-1");
        line.m_aSegments.push_back(s);
    }
    CPumpCurve pump;
    pump.SetPoints({{0.000, 42.0, 0.00, 1.2},
                    {0.004, 41.0, 0.45, 1.4},
                    {0.008, 38.5, 0.64, 1.9},
                    {0.012, 34.0, 0.72, 2.8},
                    {0.016, 27.5, 0.70, 4.2},
                    {0.020, 19.0, 0.62, 6.3}},
                   true, true, 2900.0);
    CLineSolver lineSolver(solver);
    int solves = 0;
    for (auto _ : state) {
        const CPumpOperation::SResult r = CLinePump::Solve(lineSolver, line, pump, 2);
        if (!r.Solved())
            state.SkipWithError(r.m_strMessage.c_str());
        solves = r.m_nLineSolves;
        benchmark::DoNotOptimize(r.m_dFlow);
    }
    state.counters["line_solves"] = solves;
}
BENCHMARK(BM_OperatingPoint)->Unit(benchmark::kMicrosecond);

} // namespace
