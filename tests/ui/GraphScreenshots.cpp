// Renders the System Curve and Moody Chart windows after a real calculation
// into PNG files (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_graph_screenshots system-curve.png moody.png
// The program runs in a fresh temporary folder, so no settings are touched;
// the windows are opened with their keys, as a user does.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "plots/MoodyChartWnd.h"
#include "plots/SystemCurveWnd.h"
#include "support/TempDir.h"
#include "views/FlowView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <filesystem>

namespace {

void Type(CFlowView* v, int id, const char* text) {
    QLineEdit* e = v->GetEdit(id);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QString::fromUtf8(text));
    QTest::keyClick(e, Qt::Key_Tab);
}

void Choose(CFlowView* v, int id, int index) {
    auto* c = qobject_cast<QComboBox*>(v->GetDlgItem(id));
    c->setFocus(Qt::TabFocusReason);
    const int steps = index - c->currentIndex();
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(c, Qt::Key_Down);
    for (int i = 0; i < -steps; ++i)
        QTest::keyClick(c, Qt::Key_Up);
}

template <class Wnd> Wnd* Top() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<Wnd*>(w); g && g->isVisible())
            return g;
    return nullptr;
}

// Opens a graph with its key from the calculator and saves its picture.
template <class Wnd> bool Render(CMainFrame* frame, CFlowView* v, Qt::Key key, const char* out) {
    QApplication::setActiveWindow(frame);
    QTest::keyClick(v->GetEdit(CFlowView::IDC_LENGTH), key);
    QApplication::processEvents();
    Wnd* w = Top<Wnd>();
    if (!w || !QTest::qWaitForWindowExposed(w))
        return false;
    // No blinking cursor in a field; let the chart lay itself out.
    w->setFocus();
    QTest::qWait(50);
    const bool ok = w->grab().save(QString::fromUtf8(out), "PNG");
    w->close();
    QApplication::processEvents();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dravik_graph_screenshots SYSTEM-CURVE.png MOODY.png\n");
        return 2;
    }
    const std::string curve = std::filesystem::absolute(argv[1]).string();
    const std::string moody = std::filesystem::absolute(argv[2]).string();
    int qargc = 1;
    char* qargv[] = {argv[0], nullptr};
    QApplication qapp(qargc, qargv);
    CTempDir dir;
    std::filesystem::current_path(dir.Path());
    bool ok = false;
    {
        CPipeFlowApp app(false);
        if (!app.InitInstance())
            return 1;
        CMainFrame* frame = app.GetMainFrame();
        QApplication::setActiveWindow(frame);
        if (!QTest::qWaitForWindowActive(frame))
            return 1;
        auto* v = dynamic_cast<CFlowView*>(frame->GetActiveView());
        // Water at 20 degC through 30 m of 2-inch pipe with K = 2.5, 0.5 L/s:
        // the tenth of the flow is laminar, twice it turbulent.
        Choose(v, CFlowView::IDC_UNIT_DIAMETER, 3);
        Choose(v, CFlowView::IDC_UNIT_ROUGHNESS, 1);
        Choose(v, CFlowView::IDC_UNIT_VISCOSITY, 1);
        Choose(v, CFlowView::IDC_UNIT_VOLUMEFLOW, 3);
        Choose(v, CFlowView::IDC_UNIT_PRESSURE, 1);
        Type(v, CFlowView::IDC_DIAMETER, "2.067");
        Type(v, CFlowView::IDC_LENGTH, "30");
        Type(v, CFlowView::IDC_ROUGHNESS, "0.045");
        Type(v, CFlowView::IDC_KFACTOR, "2.5");
        Type(v, CFlowView::IDC_DENSITY, "998.2");
        Type(v, CFlowView::IDC_VISCOSITY, "1.002");
        Type(v, CFlowView::IDC_TEMPERATURE, "20");
        Type(v, CFlowView::IDC_PRESSURE, "120");
        Type(v, CFlowView::IDC_VOLUMEFLOW, "0.5");
        QTest::mouseClick(v->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
        QApplication::processEvents();
        ok = Render<CSystemCurveWnd>(frame, v, Qt::Key_F7, curve.c_str()) &&
             Render<CMoodyChartWnd>(frame, v, Qt::Key_F8, moody.c_str());
        app.ExitInstance();
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    if (!ok) {
        std::fprintf(stderr, "could not render the graphs\n");
        return 1;
    }
    return 0;
}
