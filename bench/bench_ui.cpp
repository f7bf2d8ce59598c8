// The user interface's own costs: building the main window with the
// calculator (start-up to shown window and back), and one Calculate round
// trip through the view (fields read, document solved, results shown).
// Runs under any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "calc/PipeDoc.h"
#include "views/FlowView.h"

#include <QApplication>
#include <benchmark/benchmark.h>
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char* qargv[] = {argv[0], nullptr};
    QApplication qapp(qargc, qargv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
