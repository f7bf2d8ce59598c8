// Renders the report window after a real calculation into a PNG (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_report_screenshot BUILD_DIR SOURCE_DIR docs/report.png
// The program runs in a fresh temporary folder with the shipped settings and
// fluids, so no settings of the user's are touched.
#include "report/ReportWindow.h"
#include "resources/CommandIds.h"
#include "support/ScreenshotRun.h"
#include "views/PipeView.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QTextBrowser>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: dravik_report_screenshot BUILD_DIR SOURCE_DIR OUTPUT.png\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string build = fs::absolute(argv[1]).string();
    const std::string source = fs::absolute(argv[2]).string();
    const std::string out = fs::absolute(argv[3]).string();
    CScreenshotRun run(argv[0]);
    const CTempDir& dir = run.Dir();
    fs::copy_file(build + "/data/DVFLUDB0.DAT", dir.File("DVFLUDB0.DAT"));
    fs::copy_file(source + "/data/DRAVIK.INI", dir.File("DRAVIK.INI"));
    fs::permissions(dir.File("DRAVIK.INI"), fs::perms::owner_write, fs::perm_options::add);
    if (!run.Start())
        return 1;
    CMainFrame* frame = run.Frame();
    // Water through 30 m of 2-inch schedule 40 carbon steel, 2 L/s.
    frame->RouteCommand(ID_VIEW_FLUIDS);
    if (!CScreenshotRun::ClickRow(frame->GetActiveView(), 1010, "Water{l}"))
        return 1;
    frame->RouteCommand(ID_VIEW_PIPES);
    CFormView* pipes = frame->GetActiveView();
    if (!CScreenshotRun::ClickRow(pipes, CPipeView::IDC_PIPE_LIST, "2 in Sch 40"))
        return 1;
    QAbstractButton* cs = pipes->GetButton(CPipeView::IDC_MATERIAL_FIRST + 1);
    QTest::mouseClick(cs, Qt::LeftButton, {}, QPoint(6, cs->height() / 2));
    frame->RouteCommand(ID_VIEW_CALCULATOR);
    CFlowView* v = run.Calculator();
    CScreenshotRun::Choose(v, CFlowView::IDC_UNIT_VOLUMEFLOW, 3); // L/s
    CScreenshotRun::Type(v, CFlowView::IDC_TEMPERATURE, "20");
    CScreenshotRun::Type(v, CFlowView::IDC_LENGTH, "30");
    CScreenshotRun::Type(v, CFlowView::IDC_KFACTOR, "2.5");
    CScreenshotRun::Type(v, CFlowView::IDC_VOLUMEFLOW, "2");
    CScreenshotRun::Calculate(v);
    frame->RouteCommand(ID_FILE_REPORT);
    CReportWindow* w = CReportWindow::Find(frame);
    if (!w || !QTest::qWaitForWindowExposed(w))
        return 1;
    // The header, typed once as a user files the report.
    const struct {
        QLineEdit* field;
        const char* text;
    } header[] = {{w->ProjectField(), "Cooling water upgrade, unit 2"},
                  {w->LineTagField(), "CW-2104-2in-CS"},
                  {w->PreparedByField(), "A. Mason"}};
    for (const auto& h : header) {
        QTest::mouseClick(h.field, Qt::LeftButton);
        QTest::keyClick(h.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(h.field, QString::fromUtf8(h.text));
        QTest::keyClick(h.field, Qt::Key_Tab);
    }
    w->Browser()->setFocus();
    // Tall enough for the whole page.
    QTextBrowser* b = w->Browser();
    const int page = static_cast<int>(b->document()->documentLayout()->documentSize().height());
    w->resize(w->width(), w->height() - b->viewport()->height() + page + 8);
    QApplication::processEvents();
    return CScreenshotRun::Save(w, out) ? 0 : 1;
}
