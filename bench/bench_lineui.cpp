// The Line window's cost of one edit: a cell of a 50-segment line typed
// (through the segments model, as the table's editor commits it), the line
// solved again, the results, chart and form updated and what changed
// repainted; and, for comparison, the whole window repainted after it. Goal: within one frame (16
// ms). Runs under QT_QPA_PLATFORM=offscreen.
#include "batch/FlowCase.h"
#include "line/ui/LineSheet.h"
#include "line/ui/LineWnd.h"
#include "line/ui/SegmentModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A plant line of 50 segments: catalogue pipes of two sizes, rises and
// falls, a fixed loss every tenth segment; water at 20 degC (as its
// density and viscosity), 15 L/s.
std::string FiftySegments() {
    std::string text = "line,segment,pipe,material,length [m],elevation [m],fixed_loss,density,"
                       "viscosity [cP],temperature [degC],pressure [bar],volume_flow [L/s]\n";
    for (int i = 0; i < 50; ++i) {
        text += std::string(i == 0 ? "B-50" : "") + "," + std::to_string(i + 1) + "," +
                (i % 3 ? "4 in Sch 40" : "3 in Sch 40") + ",CS," + std::to_string(10 + i % 7 * 5) +
                "," + std::to_string(i % 5 - 2) + "," + (i % 10 == 9 ? "20kPa@15L/s" : "") + "," +
                (i == 0 ? "998.2,1.002,20,40,15" : ",,,,") + "\n";
    }
    return text;
}

// The fifty segments in the window, shown at a desktop size; false (the
// benchmark skipped) when they cannot be read.
bool ShowFiftySegments(CLineWnd& w, benchmark::State& state) {
    CLineSheet sheet;
    if (!CLineSheet::Read(FiftySegments(), sheet).empty()) {
        state.SkipWithError("the line cannot be read");
        return false;
    }
    w.Segments().Reset(sheet);
    w.resize(1280, 800);
    w.show();
    QApplication::processEvents();
    return true;
}

void BM_EditOneCellOfAFiftySegmentLine(benchmark::State& state) {
    CLineWnd w(CFlowCase(), DRAVIK_BENCH_INI);
    if (!ShowFiftySegments(w, state))
        return;
    if (!w.Shown().Solved()) {
        state.SkipWithError(w.Shown().strMessage.c_str());
        return;
    }
    const QModelIndex cell = w.Segments().index(25, CSegmentModel::ColLength);
    int i = 0;
    for (auto _ : state) {
        w.Segments().setData(cell, QString::number(20 + (i++ & 1)));
        // The frame as the event loop paints it: every widget the edit made
        // dirty (the cell, the results, the profile, the form, the title).
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.Shown().dDrop);
    }
    if (!w.Shown().Solved())
        state.SkipWithError("the line failed");
}
BENCHMARK(BM_EditOneCellOfAFiftySegmentLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditOneCellAndRepaintTheWholeWindow(benchmark::State& state) {
    CLineWnd w(CFlowCase(), DRAVIK_BENCH_INI);
    if (!ShowFiftySegments(w, state))
        return;
    const QModelIndex cell = w.Segments().index(25, CSegmentModel::ColLength);
    int i = 0;
    for (auto _ : state) {
        w.Segments().setData(cell, QString::number(20 + (i++ & 1)));
        w.repaint();
        benchmark::DoNotOptimize(w.Shown().dDrop);
    }
}
BENCHMARK(BM_EditOneCellAndRepaintTheWholeWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
