// Density + viscosity of one record at one state, per method family, and the
// slowest paths: a saturation-pressure iteration that runs all its passes and
// Lee-Kesler solutions that search for a long time; the state test swept
// near the critical point.
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// One benchmark case: a fluid record and the single state it is evaluated at, T in K and P in Pa.
// The pressure limits inside the record are in kPa, so the two differ by a factor of 1000.
struct Case {
    const char* name;
    CFluProp rec;
    float T, P;
};

// Builds a record in memory, without the database. The critical pressure pc is in bar, and vc5
// holds the viscosity constants, not a volume. The limits are set nearly as wide as the 16-bit
// fields allow, so the states used here lie inside them. Constants a caller leaves out of a braced
// list become zero.
CFluProp Record(float mw, float tc, float pc, float vc, int den, std::array<float, 5> dc, int vis,
                std::array<float, 5> vc5) {
    CFluProp r;
    r.m_fMolWt = mw;
    r.m_fTc = tc;
    r.m_fPc = pc;
    r.m_fVc = vc;
    r.m_nTMin = 1;
    r.m_nTMax = 30000;
    r.m_nPMin = 0;
    r.m_nPMax = 32000;
    r.m_nDenMethod = static_cast<std::int16_t>(den);
    r.m_nVisMethod = static_cast<std::int16_t>(vis);
    for (std::size_t i = 0; i < 5; ++i) {
        r.m_fDenConst[i] = dc[i];
        r.m_fVisConst[i] = vc5[i];
    }
    return r;
}

CFluProp Propane(int den, std::array<float, 5> dc, int vis = 2) {
    return Record(44.097f, 369.83f, 42.48f, 200, den, dc, vis, {-9.5f, 0, 0, 0, 0});
}

// The density constant called start is the only one that varies between the butane cases; the
// LK_undefined_start case passes NaN through it.
CFluProp Butane(int den, float start, int vis = 5) {
    return Record(58.123f, 425.12f, 37.96f, 255, den, {start, 0.2f, 0.2724f, 0, 0}, vis,
                  {531.4f, 4.687f, 0, 0, 0});
}

// The prefix before the slash groups the cases by method family in the report. The butane states
// of the worst cases are written as multiples of the critical point: 0.74 * 425.12 K is about
// 314.6 K, and 1.65 * 37.96 bar about 62.6 bar, with e5 turning bar into Pa.
std::vector<Case> Cases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 5> hbt = {0, 0.152f, 369.83f, 0.2f, 0.1532f};
    return {
        {"simple/constant", Record(18, 647, 220, 56, 0, {998}, 0, {1e-3f}), 300, 1e5},
        {"simple/ideal_gas+ChapmanEnskog",
         Record(28.014f, 126.2f, 33.98f, 90.1f, 1, {1}, 1, {71.4f, 3.798f}), 300, 1e5},
        {"simple/ln_poly+power", Record(18, 647, 220, 56, 3, {6.9f, 0, 0, 0, 0}, 4, {1e-6f, 0.7f}),
         300, 1e5},
        {"simple/power_law", Record(18, 647, 220, 56, 4, {322, 0.23f, 647}, 2, {-6.9f}), 300, 1e5},
        {"cubic/SRK_gas+JST", Butane(6, 1), 350, 5e5},
        {"cubic/PR+Peneloux_liquid+JST_polar", Butane(10, 0, 9), 300, 5e6},
        {"costald/saturated", Propane(11, hbt), 300, 1e6},
        {"costald/compressed_SRK_Psat", Propane(13, hbt), 300, 1e7},
        {"costald/compressed_LeeKesler_Psat", Propane(15, hbt), 300, 1e7},
        {"saturation/SRK_Psat", Propane(17, {0, 0.152f, 0.2766f}), 300, 1e6},
        {"saturation/PR_Psat+Peneloux", Propane(18, {1, 0.152f, 0.2766f}), 300, 1e6},
        {"leekesler/gas+JST", Butane(20, 1), 510, 25e5},
        {"leekesler/liquid+JST", Butane(21, 0), 300, 5e6},
        // Worst cases.
        {"worst/ZPsat_at_Tc_all_200_passes", Propane(17, {1, 0.152f, 0}), 369.83f, 1e6},
        {"worst/LK_long_search_2112", Butane(21, 1), 0.74f * 425.12f, 1.65f * 37.96e5f},
        {"worst/LK_undefined_start", Butane(21, nan), 2.8f * 425.12f, 1e-8f * 37.96e5f},
    };
}

// T and P are set afresh in each pass, so every pass starts from the same state. Density must come
// first because its result is an input of Viscosity. The status counter is read after the loop and
// so reflects the last pass only.
void Evaluate(benchmark::State& state, Case c) {
    g_bJstOff = 0;
    for (auto _ : state) {
        float T = c.T, P = c.P;
        const float d = Density(c.rec, T, P);
        const float mu = Viscosity(c.rec, T, P, d);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(mu);
    }
    state.counters["status"] = g_nPropStatus;
}

// The initialiser runs during static initialisation, which registers the cases before main starts
// the benchmarks. Each registration keeps its own copy of the case, since the vector is gone once
// the loop ends.
const bool g_registered = [] {
    for (const Case& c : Cases())
        benchmark::RegisterBenchmark(c.name, Evaluate, c)->Unit(benchmark::kMicrosecond);
    return true;
}();

// The state test near the critical point: gas records evaluated by SRK
// (method 6) with Test State on, swept over T/Tc from 0.88 to 1 and over their
// pressure range. Each point is timed on its own (the best of its repeats over
// the iterations); the counters give the worst point and the median.
struct SrkGas {
    const char* name;
    float mw, tc, pc, omega;
    int tmin, tmax, pmin, pmax; // K and kPa, as in the database
};

// Critical data and ranges of the database's SRK gas records.
constexpr SrkGas kSrkGases[] = {
    {"Steam", 18.015f, 647.096f, 220.64f, 0.3443f, 400, 800, 10, 240},
    {"Carbon dioxide", 44.01f, 304.13f, 73.77f, 0.225f, 260, 1000, 10, 1000},
    {"Ethane", 30.07f, 305.32f, 48.72f, 0.099f, 250, 700, 10, 1000},
    {"Propane", 44.097f, 369.83f, 42.48f, 0.152f, 300, 700, 10, 500},
    {"n-Butane", 58.123f, 425.12f, 37.96f, 0.2f, 300, 700, 10, 200},
    {"Isobutane", 58.123f, 407.81f, 36.29f, 0.184f, 300, 700, 10, 300},
    {"Ammonia", 17.031f, 405.4f, 113.33f, 0.256f, 300, 700, 10, 500},
    {"R-134a", 102.03f, 374.21f, 40.593f, 0.327f, 298, 450, 10, 400},
};

// A point refers to its record by index, which stays valid while the vector of records grows.
struct StatePoint {
    std::size_t rec;
    float T, P;
};

// Builds one record per gas and a grid of 61 by 61 points over its range, then times Density alone
// at each point; viscosity is never evaluated.
void BM_StateTestNearCritical(benchmark::State& state) {
    std::vector<CFluProp> recs;
    std::vector<StatePoint> points;
    for (const SrkGas& g : kSrkGases) {
        CFluProp r = Record(g.mw, g.tc, g.pc, 0, 6, {1, g.omega, 0, 0, 0}, 0, {1e-5f, 0, 0, 0, 0});
        r.m_nState = CFluProp::gas;
        r.m_nTMin = static_cast<std::int16_t>(g.tmin);
        r.m_nTMax = static_cast<std::int16_t>(g.tmax);
        r.m_nPMin = static_cast<std::int16_t>(g.pmin);
        r.m_nPMax = static_cast<std::int16_t>(g.pmax);
        recs.push_back(r);
        // Both ends are clipped to the record's own range, and a gas whose range ends below 0.88
        // Tc would add no points. Steam runs from 0.88 * 647.096 = 569.4 K to 647.096 K.
        const float t0 = std::max(0.88f * g.tc, static_cast<float>(g.tmin));
        const float t1 = std::min(g.tc, static_cast<float>(g.tmax));
        for (int i = 0; i <= 60 && t0 <= t1; ++i)
            for (int k = 0; k <= 60; ++k) {
                const float T = t0 + (t1 - t0) * static_cast<float>(i) / 60.0f;
                // Pressures are spaced evenly in the logarithm, so pmin must be above zero. For
                // steam, 10 to 240 kPa, the middle step k = 30 gives 10 kPa * sqrt(24), about 49
                // kPa.
                const float P = static_cast<float>(
                    g.pmin * 1e3 * std::pow(static_cast<double>(g.pmax) / g.pmin, k / 60.0));
                points.push_back({recs.size() - 1, T, P});
            }
    }
    for (CFluProp& r : recs)
        r.m_bTestState = 1;
    // Indexed like points and kept across iterations; the huge start value gives way to the first
    // measurement.
    std::vector<double> best(points.size(), 1e30);
    constexpr int kRepeats = 3;
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            CFluProp& r = recs[points[i].rec];
            const auto t0 = std::chrono::steady_clock::now();
            for (int n = 0; n < kRepeats; ++n) {
                float T = points[i].T, P = points[i].P;
                benchmark::DoNotOptimize(Density(r, T, P));
            }
            const std::chrono::duration<double, std::micro> t =
                std::chrono::steady_clock::now() - t0;
            // Each measurement is the mean of three calls in microseconds. Keeping the smallest
            // over the iterations drops those lengthened by interruptions.
            best[i] = std::min(best[i], t.count() / kRepeats);
        }
    }
    const auto worst =
        static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
    // nth_element reorders its input, so it works on a copy: best must keep the order of points
    // for the worst index to find its state. With an even number of points this median is the
    // upper of the two middle values.
    std::vector<double> sorted = best;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["over_20us"] = static_cast<double>(
        std::count_if(best.begin(), best.end(), [](double b) { return b > 20; }));
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["worst_us"] = best[worst];
    state.counters["worst_TTc"] = points[worst].T / recs[points[worst].rec].m_fTc;
    state.counters["worst_P"] = points[worst].P;
}
// The iteration count is fixed, so each point gets three measurements of three calls, nine
// evaluations in all.
BENCHMARK(BM_StateTestNearCritical)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
