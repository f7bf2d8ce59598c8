// Cost of one flow calculation in each kind of input mode and of the
// friction factor alone, at single points and over the whole regime.
#include "calc/PipeDoc.h"
#include "settings/Settings.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A settings file of the benchmark's own, gone after the document that
// writes it at its end (members go in reverse order).
struct SettingsFile {
    SettingsFile() { CSettings::SetPath("/tmp/dravik-bench.ini"); }
    ~SettingsFile() { std::remove("/tmp/dravik-bench.ini"); }
};

// Every input set here, whatever a settings file left behind: a 1-inch
// line of 10 m with K = 1, water-like fluid.
struct Doc {
    Doc() {
        doc.OnNewDocument();
        doc.m_dDiameter = 0.0254;
        doc.m_dRoughness = 1e-5;
        doc.m_dLength = 10;
        doc.m_dKFactor = 1;
        doc.m_dFlowArea = 0;
        doc.m_bAvgFanning = 1;
        doc.m_dDensity = 998;
        doc.m_dViscosity = 0.001;
        doc.m_dVolumeFlow = 0.001;
    }
    SettingsFile file;
    CPipeDoc doc;
};

void BM_CalculateVolumeFlow(benchmark::State& state) {
    Doc d;
    for (auto _ : state) {
        d.doc.m_nInputMode = CPipeDoc::InputVolumeFlow;
        benchmark::DoNotOptimize(d.doc.Calculate());
    }
}
BENCHMARK(BM_CalculateVolumeFlow);

void BM_CalculatePressureDrop(benchmark::State& state) {
    Doc d;
    d.doc.Calculate();
    const double dP = d.doc.m_dPressureDrop;
    for (auto _ : state) {
        d.doc.m_nInputMode = CPipeDoc::InputPressureDrop;
        d.doc.m_dPressureDrop = dP;
        benchmark::DoNotOptimize(d.doc.Calculate());
    }
}
BENCHMARK(BM_CalculatePressureDrop);

void BM_FrictionFactor(benchmark::State& state) {
    Doc d;
    d.doc.m_dReynolds = static_cast<double>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.doc.FrictionFactor(true));
}
BENCHMARK(BM_FrictionFactor)->Arg(1000)->Arg(2900)->Arg(100000)->Arg(1000000000);

// The spread of the regime: every input mode over Reynolds numbers from 500
// to 1e7 (the transition band 2000-3800 sampled densely), three lengths and
// two fitting losses, the blend on and off. Each case is timed on its own
// (the best of its repeats over the benchmark's iterations); the counters
// give the worst case, where it lies, and the median.
struct ScanCase {
    double Re, L, K, Q, dP;
};

std::vector<double> ScanReynolds() {
    std::vector<double> re;
    for (int i = 0; i <= 103; ++i) // 500 .. 1e7, about 24 points a decade
        re.push_back(500.0 * std::pow(2e4, i / 103.0));
    for (int i = 0; i < 72; ++i) // the transition band, every 25
        re.push_back(2000.0 + 25.0 * i + 12.5);
    std::sort(re.begin(), re.end());
    return re;
}

std::vector<ScanCase> ScanCases(bool average) {
    std::vector<ScanCase> cases;
    Doc d;
    d.doc.m_bAvgFanning = average ? 1 : 0;
    const double D = d.doc.m_dDiameter, A = D * D * 0.7853981635;
    for (double L : {1.0, 10.0, 100.0})
        for (double K : {0.0, 1.0})
            for (double Re : ScanReynolds()) {
                const double V = Re * 0.001 / (998 * D);
                d.doc.m_dLength = L;
                d.doc.m_dKFactor = K;
                d.doc.m_dVolumeFlow = V * A;
                d.doc.m_nInputMode = CPipeDoc::InputVolumeFlow;
                d.doc.Calculate();
                cases.push_back({Re, L, K, V * A, d.doc.m_dPressureDrop});
            }
    return cases;
}

void BM_CalculateScan(benchmark::State& state) {
    const auto mode = static_cast<std::int16_t>(state.range(0));
    const bool average = state.range(1) != 0;
    const std::vector<ScanCase> cases = ScanCases(average);
    std::vector<double> best(cases.size(), 1e30);
    Doc d;
    d.doc.m_bAvgFanning = average ? 1 : 0;
    constexpr int kRepeats = 20;
    for (auto _ : state) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const ScanCase& c = cases[i];
            const auto t0 = std::chrono::steady_clock::now();
            for (int r = 0; r < kRepeats; ++r) {
                d.doc.m_dLength = c.L;
                d.doc.m_dKFactor = c.K;
                d.doc.m_nInputMode = mode;
                d.doc.m_dVolumeFlow = c.Q;
                d.doc.m_dMassFlow = 998 * c.Q;
                d.doc.m_dVelocity = c.Q / (d.doc.m_dDiameter * d.doc.m_dDiameter * 0.7853981635);
                d.doc.m_dPressureDrop = c.dP;
                benchmark::DoNotOptimize(d.doc.Calculate());
            }
            const std::chrono::duration<double, std::micro> t =
                std::chrono::steady_clock::now() - t0;
            best[i] = std::min(best[i], t.count() / kRepeats);
        }
    }
    std::size_t worst = 0;
    for (std::size_t i = 1; i < best.size(); ++i)
        if (best[i] > best[worst])
            worst = i;
    std::vector<double> sorted = best;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    state.counters["worst_us"] = best[worst];
    state.counters["worst_Re"] = cases[worst].Re;
    state.counters["worst_L"] = cases[worst].L;
    state.counters["worst_K"] = cases[worst].K;
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["cases"] = static_cast<double>(cases.size());
}
BENCHMARK(BM_CalculateScan)
    ->ArgNames({"mode", "blend"})
    ->ArgsProduct({{301, 302, 303, 304}, {1, 0}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// FrictionFactor over a grid of Reynolds numbers (500 to 1e9) and relative
// roughnesses (the admitted 1e-10 to 0.06), the blend on and off: the mean
// time of one call over the grid, and the worst point.
void BM_FrictionFactorGrid(benchmark::State& state) {
    const bool average = state.range(0) != 0;
    std::vector<double> re, eD = {1.0001e-10, 1e-8, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 0.06};
    for (int i = 0; i <= 60; ++i)
        re.push_back(500.0 * std::pow(2e6, i / 60.0));
    for (int i = 0; i < 18; ++i)
        re.push_back(2050.0 + 100.0 * i);
    Doc d;
    const double D = d.doc.m_dDiameter;
    std::vector<double> best(re.size() * eD.size(), 1e30);
    constexpr int kRepeats = 50;
    for (auto _ : state) {
        std::size_t k = 0;
        for (double r : eD) {
            d.doc.m_dRoughness = r * D;
            for (double Re : re) {
                d.doc.m_dReynolds = Re;
                const auto t0 = std::chrono::steady_clock::now();
                for (int n = 0; n < kRepeats; ++n) {
                    benchmark::ClobberMemory();
                    benchmark::DoNotOptimize(d.doc.FrictionFactor(average));
                }
                const std::chrono::duration<double, std::nano> t =
                    std::chrono::steady_clock::now() - t0;
                best[k] = std::min(best[k], t.count() / kRepeats);
                ++k;
            }
        }
    }
    const auto worst =
        static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
    double sum = 0;
    for (double b : best)
        sum += b;
    state.counters["mean_ns"] = sum / static_cast<double>(best.size());
    state.counters["worst_ns"] = best[worst];
    state.counters["worst_Re"] = re[worst % re.size()];
    state.counters["worst_eD"] = eD[worst / re.size()];
}
BENCHMARK(BM_FrictionFactorGrid)
    ->ArgNames({"blend"})
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
