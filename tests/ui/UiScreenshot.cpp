// Renders the calculator after a real calculation into a PNG (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_screenshot docs/calculator.png
// The program runs in a fresh temporary folder, so no settings are touched.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravik_screenshot OUTPUT.png\n");
        return 2;
    }
    const std::string out = std::filesystem::absolute(argv[1]).string();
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
        // Water at 20 degC through 30 m of 2-inch pipe, 2 L/s. Units first:
        // choosing a unit shows the document's values again.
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
        Type(v, CFlowView::IDC_VOLUMEFLOW, "2");
        QTest::mouseClick(v->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
        QApplication::processEvents();
        ok = frame->grab().save(QString::fromStdString(out), "PNG");
        app.ExitInstance();
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    if (!ok) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
