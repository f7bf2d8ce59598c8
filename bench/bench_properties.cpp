// Density + viscosity of one record at one state, per method family, and the
// slowest paths: a saturation-pressure iteration that runs all its passes and
// Lee-Kesler solutions that search for a long time.
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Case {
    const char* name;
    CFluProp rec;
    float T, P;
};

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

CFluProp Butane(int den, float start, int vis = 5) {
    return Record(58.123f, 425.12f, 37.96f, 255, den, {start, 0.2f, 0.2724f, 0, 0}, vis,
                  {531.4f, 4.687f, 0, 0, 0});
}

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

const bool g_registered = [] {
    for (const Case& c : Cases())
        benchmark::RegisterBenchmark(c.name, Evaluate, c)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
