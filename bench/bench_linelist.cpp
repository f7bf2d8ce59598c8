// The Line List grid: a line list of 10,000 cases (the most a list holds)
// solved with Solve All and the grid filled and painted, from rows already
// read to the picture on the screen; and the same list sorted by its
// pressure drop. Runs under QT_QPA_PLATFORM=offscreen.
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"
#include "casefile/ui/CaseListFilter.h"
#include "casefile/ui/CaseListModel.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Catalogue pipes with the database's water and the user's own fluid, at
// several flows and lengths, as a plant's line list mixes them.
std::string ListText(int rows) {
    std::string text = "line,pipe,diameter [mm],material,roughness [mm],fluid,density,"
                       "viscosity [cP],temperature [degC],pressure [bar],length [m],k,"
                       "volume_flow [L/s]\n";
    const char* pipes[] = {"2 in Sch 40", "3 in Sch 40", "4 in Sch 40"};
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2)
            text += "L-" + n + "," + pipes[i % 3] + ",,CS,,Water,,,20,2," +
                    std::to_string(10 + i % 90) + ",1," + std::to_string(1 + i % 12) + "\n";
        else
            text += "L-" + n + ",,80,,0.05,,850,4,40,3," + std::to_string(5 + i % 50) + ",0," +
                    std::to_string(2 + i % 9) + "\n";
    }
    return text;
}

struct SList {
    CCaseSolver solver;
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    bool ok = false;
    explicit SList(int n) {
        ok = solver.Load(DRAVIK_BENCH_INI, DRAVIK_BENCH_DB).empty() &&
             table.ReadText(ListText(n), rows).empty();
    }
};

// The grid as the Line List window shows it: sortable, at a desktop size.
void ShowGrid(QTableView& view, QAbstractItemModel& model) {
    view.setModel(&model);
    view.setSortingEnabled(true);
    view.resize(1200, 700);
    view.show();
}

void BM_SolveAllAndFillTheGrid(benchmark::State& state) {
    SList list(static_cast<int>(state.range(0)));
    if (!list.ok) {
        state.SkipWithError("the settings, database or list cannot be read");
        return;
    }
    for (auto _ : state) {
        std::vector<CCaseResult> results;
        CCaseListModel model(list.table, list.rows, results);
        CCaseListFilter filter;
        filter.setSourceModel(&model);
        QTableView view;
        ShowGrid(view, filter);
        model.SolveAll(list.solver);
        view.resizeColumnsToContents();
        view.repaint();
        if (model.Failed() != 0)
            state.SkipWithError("a case failed");
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SolveAllAndFillTheGrid)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortTheGridByPressureDrop(benchmark::State& state) {
    SList list(static_cast<int>(state.range(0)));
    if (!list.ok) {
        state.SkipWithError("the settings, database or list cannot be read");
        return;
    }
    std::vector<CCaseResult> results;
    CCaseListModel model(list.table, list.rows, results);
    model.SolveAll(list.solver);
    CCaseListFilter filter;
    filter.setSourceModel(&model);
    QTableView view;
    ShowGrid(view, filter);
    const int drop = model.FindColumn("out_pressure_drop");
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        view.sortByColumn(drop, order);
        view.repaint();
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortTheGridByPressureDrop)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
