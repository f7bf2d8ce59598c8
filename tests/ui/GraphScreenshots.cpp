// Renders the System Curve and Moody Chart windows after a real calculation
// into PNG files (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_graph_screenshots system-curve.png moody.png
// The program runs in a fresh temporary folder, so no settings are touched;
// the windows are opened with their keys, as a user does.
#include "plots/MoodyChartWnd.h"
#include "plots/SystemCurveWnd.h"
#include "support/ScreenshotRun.h"

#include <QLineEdit>
#include <cstdio>
#include <filesystem>
#include <type_traits>

namespace {

template <class Wnd> Wnd* Top() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<Wnd*>(w); g && g->isVisible())
            return g;
    return nullptr;
}

// Types text over a field of a graph window and presses Enter.
void TypeInto(QWidget* w, const char* name, const char* text) {
    auto* e = w->findChild<QLineEdit*>(QString::fromUtf8(name));
    if (!e)
        return;
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QString::fromUtf8(text));
    QTest::keyClick(e, Qt::Key_Return);
}

// Opens a graph with its key from the calculator and saves its picture.
template <class Wnd>
bool Render(CMainFrame* frame, CFlowView* v, Qt::Key key, const std::string& out) {
    QApplication::setActiveWindow(frame);
    QTest::keyClick(v->GetEdit(CFlowView::IDC_LENGTH), key);
    QApplication::processEvents();
    Wnd* w = Top<Wnd>();
    if (!w || !QTest::qWaitForWindowExposed(w))
        return false;
    // The system curve from zero flow, as it is drawn for a pump.
    if constexpr (std::is_same_v<Wnd, CSystemCurveWnd>)
        TypeInto(w, "From", "0");
    // No blinking cursor in a field; let the chart lay itself out.
    w->setFocus();
    QTest::qWait(50);
    const bool ok = CScreenshotRun::Save(w, out);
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
    CScreenshotRun run(argv[0]);
    if (!run.Start())
        return 1;
    CFlowView* v = run.Calculator();
    // 0.5 L/s: the tenth of the flow is laminar, twice it turbulent.
    CScreenshotRun::TypeWaterLine(v, "0.5");
    CScreenshotRun::Calculate(v);
    if (!Render<CSystemCurveWnd>(run.Frame(), v, Qt::Key_F7, curve) ||
        !Render<CMoodyChartWnd>(run.Frame(), v, Qt::Key_F8, moody)) {
        std::fprintf(stderr, "could not render the graphs\n");
        return 1;
    }
    return 0;
}
