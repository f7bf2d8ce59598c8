// Renders the Line window's pages and the Line List grid from real lines
// into PNG files (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_line_screenshots DOCS-FOLDER
// writes line-window.png, line-pump.png, line-sizing.png and
// line-list.png. The program runs in a fresh temporary folder on the
// shipped data; the Line window is opened with its key, as a user does.
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"
#include "casefile/ui/CaseListModel.h"
#include "casefile/ui/LineListDlg.h"
#include "line/ui/LineWnd.h"
#include "line/ui/PumpPage.h"
#include "line/ui/SizingPage.h"
#include "support/ScreenshotRun.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool Shot(QWidget* w, const std::string& file) {
    QApplication::processEvents();
    QTest::qWait(50);
    return CScreenshotRun::Save(w, file);
}

// A line list of pump discharges of a plant, some with a pipe the
// catalogue does not have.
std::string PlantList() {
    std::string text = "line,pipe,material,fluid,temperature [degC],pressure [bar],length [m],"
                       "k,volume_flow [L/s]\n";
    const char* pipes[] = {"2 in Sch 40", "3 in Sch 40", "4 in Sch 40", "6 in Sch 40"};
    for (int i = 0; i < 40; ++i)
        text += "P-" + std::to_string(101 + i) + "," +
                (i == 7 ? std::string("7 in Sch 99") : pipes[i % 4]) + ",CS,Water," +
                std::to_string(15 + i % 5 * 10) + ",4," + std::to_string(20 + i * 7 % 90) + "," +
                std::to_string(1 + i % 4) + "," + std::to_string(2 + i % 4 * 6 + i % 3) + "\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravik_line_screenshots DOCS-FOLDER\n");
        return 2;
    }
    const std::string docs = std::filesystem::absolute(argv[1]).string();
    const std::string source = DRAVIK_SOURCE_DIR_PATH;
    CScreenshotRun run(argv[0]);
    namespace fs = std::filesystem;
    fs::copy_file(source + "/data/DRAVIK.INI", run.Dir().File("DRAVIK.INI"));
    fs::copy_file(std::string(DRAVIK_BINARY_DIR_PATH) + "/data/DVFLUDB0.DAT",
                  run.Dir().File("DVFLUDB0.DAT"));
    if (!run.Start())
        return 1;
    QApplication::setActiveWindow(run.Frame());
    QTest::keyClick(run.Calculator()->GetEdit(CFlowView::IDC_LENGTH), Qt::Key_F9);
    QApplication::processEvents();
    CLineWnd* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* l = dynamic_cast<CLineWnd*>(top); l && l->isVisible())
            w = l;
    if (!w || !QTest::qWaitForWindowExposed(w))
        return 1;
    w->resize(1280, 800);
    // The shipped example (pump suction, riser and run to a tank 18 m up)
    // at 12 L/s, then as the pump's line between its two tanks.
    const std::string example = Read(source + "/data/examples/pump-line.csv");
    std::string sized = example;
    const auto head = sized.find("outlet_pressure [kPa]");
    if (head != std::string::npos)
        sized.replace(head, 21, "volume_flow [L/s]");
    const auto first = sized.find("101.325,101.325");
    if (first != std::string::npos)
        sized.replace(first, 15, "650,12");
    const std::string flowing = run.Dir().File("line-12.csv");
    Write(flowing, sized);
    if (!w->OpenFile(flowing, false).empty())
        return 1;
    bool ok = Shot(w, docs + "/line-window.png");
    w->Pages()->setCurrentIndex(2);
    ok = ok && Shot(w, docs + "/line-sizing.png");
    const std::string line = run.Dir().File("pump-line.csv");
    Write(line, example);
    if (!w->OpenFile(line, false).empty())
        return 1;
    // The example pump's points pasted in.
    w->Pages()->setCurrentIndex(1);
    std::string curve = Read(source + "/data/examples/pump-curve.csv");
    std::string tabs;
    std::istringstream in(curve);
    for (std::string row; std::getline(in, row);) {
        std::string t;
        int cell = 0;
        std::stringstream cells(row);
        for (std::string c; std::getline(cells, c, ',') && cell < 4; ++cell)
            t += (cell ? "\t" : "") + c;
        tabs += t + "\n";
    }
    w->PumpPage()->Paste(tabs);
    ok = ok && Shot(w, docs + "/line-pump.png");
    w->close();

    // The line list grid, solved.
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    std::vector<CCaseResult> results;
    if (!table.ReadText(PlantList(), rows).empty())
        return 1;
    CCaseSolver solver;
    if (!solver.Load(run.Dir().File("DRAVIK.INI")).empty())
        return 1;
    CLineListDlg grid(table, rows, results);
    grid.m_solver = [&solver] { return &solver; };
    grid.resize(1280, 560);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid))
        return 1;
    QTest::mouseClick(grid.SolveAllButton(), Qt::LeftButton);
    const int drop = grid.Model().FindColumn("out_pressure_drop");
    grid.Table()->sortByColumn(drop, Qt::DescendingOrder);
    grid.Table()->selectRow(2);
    // The results in view: the tag, then the drop and what follows it.
    for (int c = 1; c < drop - 3; ++c)
        grid.Table()->setColumnHidden(c, true);
    ok = ok && Shot(&grid, docs + "/line-list.png");
    if (!ok) {
        std::fprintf(stderr, "could not render the pictures\n");
        return 1;
    }
    return 0;
}
