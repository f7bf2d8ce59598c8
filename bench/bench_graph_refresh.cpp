// What a graph window costs after each Calculate while it is on the screen:
// the document solves a new flow, the open window hears of it and redraws,
// and the window is painted. The flows alternate so that every pass moves
// the case's curve, its point and the ranges of the axes. The same loop
// without a window shows what the calculation itself takes.
// Runs under any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.
#include "calc/PipeDoc.h"
#include "plots/MoodyChartWnd.h"
#include "plots/SystemCurveWnd.h"
#include "settings/Settings.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// A document of its own settings file, water through 30 m of 50 mm pipe.
class CBenchDoc {
  public:
    CBenchDoc() {
        std::random_device rd;
        m_strIni = (std::filesystem::temp_directory_path() /
                    ("dravik-bench-graphs-" + std::to_string(rd()) + ".ini"))
                       .string();
        CSettings::SetPath(m_strIni);
        m_pDoc = std::make_unique<CPipeDoc>();
        CPipeDoc& doc = *m_pDoc;
        doc.OnNewDocument();
        doc.m_dDiameter = 0.05;
        doc.m_dRoughness = 4.5e-5;
        doc.m_dLength = 30;
        doc.m_dKFactor = 2;
        doc.m_dDensity = 998.2;
        doc.m_dViscosity = 0.001002;
        doc.m_nInputMode = CPipeDoc::InputVolumeFlow;
        Solve(0);
    }
    ~CBenchDoc() {
        // The document writes its values as it goes: it goes before the path.
        m_pDoc.reset();
        CSettings::SetPath(CSettings::kFileName);
        std::remove(m_strIni.c_str());
    }
    // Calculate at the n-th of two flows (1 and 1.8 L/s).
    void Solve(int n) {
        m_pDoc->m_nInputMode = CPipeDoc::InputVolumeFlow;
        m_pDoc->m_dVolumeFlow = (n & 1) ? 0.0018 : 0.001;
        m_pDoc->Calculate();
    }
    CPipeDoc& Doc() { return *m_pDoc; }

  private:
    std::string m_strIni;
    std::unique_ptr<CPipeDoc> m_pDoc;
};

// Shows w and lets it settle (first layout and paint outside the timing).
void Present(QWidget& w) {
    w.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    w.repaint();
}

// One refresh: the calculation (which tells the window), the chart's
// deferred layout and scene updates, and the window painted.
void Refresh(CBenchDoc& d, QWidget* w, int n) {
    d.Solve(n);
    QApplication::processEvents();
    if (w)
        w->repaint();
}

void BM_CalculateWithoutAGraph(benchmark::State& state) {
    CBenchDoc d;
    int n = 0;
    for (auto _ : state)
        Refresh(d, nullptr, ++n);
    benchmark::DoNotOptimize(d.Doc().m_dPressureDrop);
}
BENCHMARK(BM_CalculateWithoutAGraph)->Unit(benchmark::kMillisecond);

void BM_MoodyChartRefreshShown(benchmark::State& state) {
    CBenchDoc d;
    auto w = std::make_unique<CMoodyChartWnd>(d.Doc());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    Present(*w);
    int n = 0;
    for (auto _ : state)
        Refresh(d, w.get(), ++n);
    if (!w->Data().m_bCasePoint)
        state.SkipWithError("no case point");
}
BENCHMARK(BM_MoodyChartRefreshShown)->Unit(benchmark::kMillisecond);

void BM_SystemCurveRefreshShown(benchmark::State& state) {
    CBenchDoc d;
    // L/s and kPa.
    auto w = std::make_unique<CSystemCurveWnd>(d.Doc(), [] { return CPlotUnits{3, 1}; });
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    Present(*w);
    int n = 0;
    for (auto _ : state)
        Refresh(d, w.get(), ++n);
    if (w->Curve().m_aPoints.size() != static_cast<std::size_t>(CSystemCurve::kDefaultPoints))
        state.SkipWithError("the curve was not drawn");
}
BENCHMARK(BM_SystemCurveRefreshShown)->Unit(benchmark::kMillisecond);

// Both windows open at once, as a user has them beside the calculator.
void BM_BothGraphsRefreshShown(benchmark::State& state) {
    CBenchDoc d;
    auto moody = std::make_unique<CMoodyChartWnd>(d.Doc());
    auto curve = std::make_unique<CSystemCurveWnd>(d.Doc(), [] { return CPlotUnits{3, 1}; });
    for (QWidget* w : {static_cast<QWidget*>(moody.get()), static_cast<QWidget*>(curve.get())}) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        Present(*w);
    }
    int n = 0;
    for (auto _ : state) {
        Refresh(d, moody.get(), ++n);
        curve->repaint();
    }
}
BENCHMARK(BM_BothGraphsRefreshShown)->Unit(benchmark::kMillisecond);

} // namespace
