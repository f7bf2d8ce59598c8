#pragma once
// One run of the whole program for a picture of the docs: the application in
// a fresh temporary working folder (so that no settings of the user's are
// touched), started as the program starts, its main window active, and
// driven by real key and mouse events as a user drives it.
#include "app/MainFrame.h"
#include "app/PipeFlowApp.h"
#include "framework/widgets/FormView.h"
#include "support/TempDir.h"
#include "views/FlowView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

class CScreenshotRun {
  public:
    // argv0: the program's own name, for Qt.
    explicit CScreenshotRun(char* argv0) : m_argv{argv0, nullptr}, m_qapp(m_argc, m_argv) {}
    // Exits the program and leaves the folder before it is removed.
    ~CScreenshotRun() {
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
        }
        std::filesystem::current_path(std::filesystem::temp_directory_path());
    }
    CScreenshotRun(const CScreenshotRun&) = delete;
    CScreenshotRun& operator=(const CScreenshotRun&) = delete;

    // The working folder, for the files a picture needs before Start.
    const CTempDir& Dir() const { return m_dir; }

    // Starts the program in the folder; false when it did not start or its
    // main window never became active.
    bool Start() {
        std::filesystem::current_path(m_dir.Path());
        m_app = std::make_unique<CPipeFlowApp>(false);
        if (!m_app->InitInstance()) {
            m_app.reset();
            return false;
        }
        QApplication::setActiveWindow(Frame());
        return QTest::qWaitForWindowActive(Frame());
    }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CFlowView* Calculator() const { return dynamic_cast<CFlowView*>(Frame()->GetActiveView()); }

    // Types a value into a field and leaves it with Tab.
    static void Type(CFormView* v, int id, const char* text) {
        QLineEdit* e = v->GetEdit(id);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, QString::fromUtf8(text));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // Chooses entry index of a drop-down list with the arrow keys.
    static void Choose(CFormView* v, int id, int index) {
        auto* c = qobject_cast<QComboBox*>(v->GetDlgItem(id));
        c->setFocus(Qt::TabFocusReason);
        const int steps = index - c->currentIndex();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        for (int i = 0; i < -steps; ++i)
            QTest::keyClick(c, Qt::Key_Up);
    }
    // Clicks the row of a list that reads text; false when there is none.
    static bool ClickRow(CFormView* v, int id, const char* text) {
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
    // Presses Calculate and lets the results show.
    static void Calculate(CFlowView* v) {
        QTest::mouseClick(v->GetButton(CFlowView::IDC_CALCULATE), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Water at 20 degC through 30 m of 2-inch pipe with K = 2.5, the volume
    // flow in L/s, typed into the calculator with the units of a US user.
    // Units first: choosing a unit shows the document's values again.
    static void TypeWaterLine(CFlowView* v, const char* litresPerSecond) {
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
        Type(v, CFlowView::IDC_VOLUMEFLOW, litresPerSecond);
    }
    // Compressed air at 7 bar and 20 degC (8.32 kg/m3 as the ideal gas,
    // 1.81e-5 Pa s) at 30 m/s through 100 m of 1 in Sch 40 steel pipe: about
    // half the pressure is lost, so the line under the form speaks up.
    static void TypeAirLine(CFlowView* v) {
        Choose(v, CFlowView::IDC_UNIT_DIAMETER, 1);
        Choose(v, CFlowView::IDC_UNIT_ROUGHNESS, 1);
        Choose(v, CFlowView::IDC_UNIT_PRESSURE, 4);
        Type(v, CFlowView::IDC_DIAMETER, "26.64");
        Type(v, CFlowView::IDC_LENGTH, "100");
        Type(v, CFlowView::IDC_ROUGHNESS, "0.0457");
        Type(v, CFlowView::IDC_KFACTOR, "0");
        Type(v, CFlowView::IDC_DENSITY, "8.32");
        Type(v, CFlowView::IDC_VISCOSITY, "1.81e-5");
        Type(v, CFlowView::IDC_TEMPERATURE, "20");
        Type(v, CFlowView::IDC_PRESSURE, "7");
        QTest::mouseClick(v->GetButton(CFlowView::IDC_MODE_VELOCITY), Qt::LeftButton);
        Type(v, CFlowView::IDC_VELOCITY, "30");
    }
    // The window's picture as a PNG file.
    static bool Save(QWidget* w, const std::string& file) {
        return w->grab().save(QString::fromStdString(file), "PNG");
    }

  private:
    int m_argc = 1;
    char* m_argv[2];
    QApplication m_qapp;
    CTempDir m_dir;
    std::unique_ptr<CPipeFlowApp> m_app;
};
