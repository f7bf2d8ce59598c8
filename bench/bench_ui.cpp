// The user interface's own costs: building the main window with the
// calculator (start-up to shown window and back), and one Calculate round
// trip through the view (fields read, document solved, results shown),
// also with the fluids view opened on databases up to the 16-bit count.
// Runs under any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "calc/PipeDoc.h"
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"
#include "views/FlowView.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

// Each run works in a fresh folder, so no settings file of the user's is read.
class CScratchDir {
  public:
    CScratchDir() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() / ("dravik-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~CScratchDir() {
        std::filesystem::current_path(m_old);
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

  private:
    std::filesystem::path m_path, m_old;
};

void BM_BuildMainWindowWithCalculator(benchmark::State& state) {
    CScratchDir dir;
    for (auto _ : state) {
        CPipeFlowApp app(false);
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(app.GetMainFrame()->GetActiveView());
        app.ExitInstance(); // writes UNITS and VALUES, as at exit
    }
}
BENCHMARK(BM_BuildMainWindowWithCalculator)->Unit(benchmark::kMillisecond);

void BM_CalculateRoundTrip(benchmark::State& state) {
    CScratchDir dir;
    CPipeFlowApp app(false);
    if (!app.InitInstance()) {
        state.SkipWithError("start-up failed");
        return;
    }
    auto* view = dynamic_cast<CFlowView*>(app.GetMainFrame()->GetActiveView());
    CPipeDoc* doc = app.GetPipeDoc();
    // Alternate two flows so that every round trip changes every result field.
    const char* flows[] = {"0.001", "0.002"};
    int i = 0;
    for (auto _ : state) {
        view->SetDlgItemText(CFlowView::IDC_VOLUMEFLOW, flows[i++ & 1]);
        view->ClickButton(CFlowView::IDC_CALCULATE);
        benchmark::DoNotOptimize(doc->m_dReynolds);
    }
    if (view->GetDlgItemText(CFlowView::IDC_CALCULATE) != "Calculation Done")
        state.SkipWithError("the calculation did not finish");
    app.ExitInstance();
}
BENCHMARK(BM_CalculateRoundTrip)->Unit(benchmark::kMicrosecond);

// A database of n records with names as long as the list cuts them, written
// into the working folder under the default name.
void WriteDatabase(int n) {
    CFluPropArray db;
    db.Resize(n);
    for (int i = 1; i < n; ++i) {
        CFluProp& r = db.GetFluid(i);
        r.m_strName = "Ethylene glycol-water " + std::to_string(i) + " %";
        r.m_nState = static_cast<std::int16_t>(1 + i % 4);
        r.m_nDenMethod = 0;
        r.m_fDenConst[0] = 1000;
        r.m_fVisConst[0] = 1e-3f;
        r.UpdateStateTag();
    }
    db.m_nStored = static_cast<std::int16_t>(n);
    std::FILE* f = std::fopen("DVFLUDB0.DAT", "wb");
    if (!f)
        return;
    {
        CArchive ar(f, CArchive::store);
        db.Serialize(ar);
    }
    std::fclose(f);
}

// One Calculate click on the calculator once the fluids view has been opened
// (it stays, hidden, and hears every document update), with the repaint of
// the window that follows; the argument is the size of the database.
void BM_CalculateClickWithFluidsViewOpened(benchmark::State& state) {
    CScratchDir dir;
    WriteDatabase(static_cast<int>(state.range(0)));
    CPipeFlowApp app(false);
    if (!app.InitInstance()) {
        state.SkipWithError("start-up failed");
        return;
    }
    CMainFrame* frame = app.GetMainFrame();
    if (!frame->SwitchToView(103) || !frame->SwitchToView(101)) {
        state.SkipWithError("the fluids view did not open");
        app.ExitInstance();
        return;
    }
    QApplication::processEvents();
    auto* view = dynamic_cast<CFlowView*>(frame->GetActiveView());
    CPipeDoc* doc = app.GetPipeDoc();
    if (!view || doc->m_nFluidCount != state.range(0)) {
        state.SkipWithError("the database did not load");
        app.ExitInstance();
        return;
    }
    const char* flows[] = {"0.001", "0.002"};
    int i = 0;
    for (auto _ : state) {
        view->SetDlgItemText(CFlowView::IDC_VOLUMEFLOW, flows[i++ & 1]);
        view->ClickButton(CFlowView::IDC_CALCULATE);
        frame->repaint();
        benchmark::DoNotOptimize(doc->m_dReynolds);
    }
    if (view->GetDlgItemText(CFlowView::IDC_CALCULATE) != "Calculation Done")
        state.SkipWithError("the calculation did not finish");
    app.ExitInstance();
}
BENCHMARK(BM_CalculateClickWithFluidsViewOpened)
    ->Arg(41)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMicrosecond);

} // namespace
