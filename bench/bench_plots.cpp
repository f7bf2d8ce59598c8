// Cost of the graphs' points: a system curve of the default 201 flows and a
// whole Moody chart, each solved by the calculation document.
#include "calc/PipeDoc.h"
#include "plots/MoodyChart.h"
#include "plots/SystemCurve.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Doc {
    Doc() {
        CSettings::SetPath("/tmp/dravik-bench-plots.ini");
        doc.OnNewDocument();
        doc.m_dDiameter = 0.05;
        doc.m_dDensity = 998;
        doc.m_dViscosity = 0.001;
        doc.m_dVolumeFlow = 0.002;
        doc.Calculate();
    }
    ~Doc() { std::remove("/tmp/dravik-bench-plots.ini"); }
    CPipeDoc doc;
};

void BM_SystemCurve(benchmark::State& state) {
    Doc d;
    CSystemCurve curve;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            curve.Compute(d.doc, 0.0002, 0.004, CSystemCurve::kDefaultPoints, state.range(0) != 0));
    state.SetItemsProcessed(state.iterations() * CSystemCurve::kDefaultPoints);
}
BENCHMARK(BM_SystemCurve)->Arg(0)->Arg(1);

void BM_MoodyChart(benchmark::State& state) {
    Doc d;
    CMoodyChart chart;
    for (auto _ : state) {
        chart.Compute(d.doc);
        benchmark::DoNotOptimize(chart.m_case.adFanning.data());
    }
}
BENCHMARK(BM_MoodyChart);

} // namespace
