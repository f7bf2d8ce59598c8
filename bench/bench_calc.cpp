// Cost of one flow calculation in each kind of input mode and of the
// friction factor alone.
#include "calc/PipeDoc.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Doc {
    Doc() {
        // Keep the document's settings away from the working folder.
        CSettings::SetPath("/tmp/dravik-bench.ini");
        doc.OnNewDocument();
        doc.m_dDensity = 998;
        doc.m_dViscosity = 0.001;
        doc.m_dVolumeFlow = 0.001;
    }
    ~Doc() { std::remove("/tmp/dravik-bench.ini"); }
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

} // namespace
