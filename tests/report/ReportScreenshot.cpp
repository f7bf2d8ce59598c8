// Renders the report window after a real calculation into a PNG (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_report_screenshot BUILD_DIR SOURCE_DIR docs/report.png
// The program runs in a fresh temporary folder with the shipped settings and
// fluids, so no settings of the user's are touched.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "report/ReportWindow.h"
#include "resources/CommandIds.h"
#include "support/TempDir.h"
#include "views/FlowView.h"
#include "views/PipeView.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>
#include <filesystem>

namespace {

void Type(CFormView* v, int id, const char* text) {
    QLineEdit* e = v->GetEdit(id);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QString::fromUtf8(text));
    QTest::keyClick(e, Qt::Key_Tab);
}

bool ClickRow(CFormView* v, int id, const char* text) {
    auto* list = qobject_cast<QListWidget*>(v->GetDlgItem(id));
    if (!list)
        return false;
    const auto found = list->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: dravik_report_screenshot BUILD_DIR SOURCE_DIR OUTPUT.png\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string build = fs::absolute(argv[1]).string();
    const std::string source = fs::absolute(argv[2]).string();
    const std::string out = fs::absolute(argv[3]).string();
    int qargc = 1;
    char* qargv[] = {argv[0], nullptr};
    QApplication qapp(qargc, qargv);
    CTempDir dir;
    fs::copy_file(build + "/data/DVFLUDB0.DAT", dir.File("DVFLUDB0.DAT"));
    fs::copy_file(source + "/data/DRAVIK.INI", dir.File("DRAVIK.INI"));
    fs::permissions(dir.File("DRAVIK.INI"), fs::perms::owner_write, fs::perm_options::add);
    fs::current_path(dir.Path());
    bool ok = false;
    {
        CPipeFlowApp app(false);
        if (!app.InitInstance())
            return 1;
        CMainFrame* frame = app.GetMainFrame();
        QApplication::setActiveWindow(frame);
        if (!QTest::qWaitForWindowActive(frame))
            return 1;
        // Water through 30 m of 2-inch schedule 40 carbon steel, 2 L/s.
        frame->RouteCommand(ID_VIEW_FLUIDS);
        if (!ClickRow(frame->GetActiveView(), 1010, "Water{l}"))
            return 1;
        frame->RouteCommand(ID_VIEW_PIPES);
        CFormView* pipes = frame->GetActiveView();
        if (!ClickRow(pipes, CPipeView::IDC_PIPE_LIST, "2 in Sch 40"))
            return 1;
        QAbstractButton* cs = pipes->GetButton(CPipeView::IDC_MATERIAL_FIRST + 1);
        QTest::mouseClick(cs, Qt::LeftButton, {}, QPoint(6, cs->height() / 2));
        frame->RouteCommand(ID_VIEW_CALCULATOR);
        auto* v = dynamic_cast<CFlowView*>(frame->GetActiveView());
        auto* q = qobject_cast<QComboBox*>(v->GetDlgItem(CFlowView::IDC_UNIT_VOLUMEFLOW));
        q->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(q, Qt::Key_Down); // L/s
        Type(v, CFlowView::IDC_TEMPERATURE, "20");
        Type(v, CFlowView::IDC_LENGTH, "30");
        Type(v, CFlowView::IDC_KFACTOR, "2.5");
        Type(v, CFlowView::IDC_VOLUMEFLOW, "2");
        QTest::mouseClick(v->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
        QApplication::processEvents();
        frame->RouteCommand(ID_FILE_REPORT);
        CReportWindow* w = CReportWindow::Find(frame);
        if (!w || !QTest::qWaitForWindowExposed(w))
            return 1;
        // Tall enough for the whole page.
        QTextBrowser* b = w->Browser();
        const int page = static_cast<int>(b->document()->documentLayout()->documentSize().height());
        w->resize(w->width(), w->height() - b->viewport()->height() + page + 8);
        QApplication::processEvents();
        ok = w->grab().save(QString::fromStdString(out), "PNG");
        app.ExitInstance();
    }
    return ok ? 0 : 1;
}
