#pragma once
// The whole program with water in a 50 mm pipe set in the calculator (flow
// in L/s), and short ways to reach the graph windows and their series.
#include "framework/NumberText.h"
#include "plots/ChartView.h"
#include "plots/SystemCurveWnd.h"
#include "support/ModalDriver.h"
#include "ui/CalculatorFixture.h"
#include "units/Units.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QXYSeries>
#include <cmath>
#include <gtest/gtest.h>

class CGraphsFixture : public CCalculatorFixture {
  protected:
    static constexpr int kLitresPerSecond = 3; // index in the volume-flow list

    // Water at 20 degC through 30 m of 50 mm pipe with K = 2, given 1 L/s.
    void SetWaterCase() {
        ChooseUnit(CFlowView::IDC_UNIT_VOLUMEFLOW, kLitresPerSecond);
        TypeAndLeave(CFlowView::IDC_DIAMETER, "0.05");
        TypeAndLeave(CFlowView::IDC_LENGTH, "30");
        TypeAndLeave(CFlowView::IDC_ROUGHNESS, "4.5e-5");
        TypeAndLeave(CFlowView::IDC_KFACTOR, "2");
        TypeAndLeave(CFlowView::IDC_DENSITY, "998.2");
        TypeAndLeave(CFlowView::IDC_VISCOSITY, "0.001002");
        CalculateFlow("1");
    }
    // Types a flow (L/s) into the calculator and calculates.
    void CalculateFlow(const char* litresPerSecond) {
        ActivateFrame();
        Type(CFlowView::IDC_VOLUMEFLOW, QString::fromUtf8(litresPerSecond));
        Calculate();
        // The results are those of this flow; the button may still ask for
        // a calculation where the note says the answer does not hold (an
        // outlet below zero at the far turbulent flows).
        ASSERT_EQ(Doc()->m_bStale, 0) << litresPerSecond << " L/s";
    }

    // The graph window of that kind on the screen, or nullptr.
    template <class W> static W* Shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = dynamic_cast<W*>(w); g && g->isVisible())
                return g;
        return nullptr;
    }
    // Presses a key in the calculator (where its focus is) and waits for the
    // window it opens.
    template <class W> W* OpenWithKey(Qt::Key key) {
        ActivateFrame();
        Key(key);
        QApplication::processEvents();
        W* w = Shown<W>();
        EXPECT_NE(w, nullptr) << "no window came";
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }

    static QXYSeries* Series(QChart* chart, const QString& name) {
        for (QAbstractSeries* s : chart->series())
            if (s->name() == name)
                return qobject_cast<QXYSeries*>(s);
        ADD_FAILURE() << "no series " << name.toStdString();
        return nullptr;
    }
    static QList<QPointF> Points(QChart* chart, const char* name) {
        QXYSeries* s = Series(chart, QString::fromUtf8(name));
        return s ? s->points() : QList<QPointF>();
    }
    // The point of a series whose x is x (relative 1e-9), or NaN, NaN.
    static QPointF PointAt(const QList<QPointF>& points, double x) {
        for (const QPointF& p : points)
            if (std::fabs(p.x() - x) <= 1e-9 * std::fabs(x))
                return p;
        ADD_FAILURE() << "no point at " << x;
        return {NAN, NAN};
    }

    // Moves the mouse over a point of a series: a mouse-move event to the
    // view's drawing area, as the window system sends it.
    static void HoverOver(CChartView* view, QAbstractSeries* series, QPointF value) {
        const QPointF item = view->chart()->mapToPosition(value, series);
        MoveMouse(view, view->mapFromScene(view->chart()->mapToScene(item)));
    }
    static void MoveMouse(CChartView* view, QPoint pos) {
        QWidget* area = view->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(area->mapToGlobal(pos)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        QApplication::processEvents();
    }

    // Clicks a button of a graph window that opens the save dialog and
    // names the file there.
    static void ExportThrough(QWidget* window, const char* button, const QString& path) {
        auto* b = window->findChild<QPushButton*>(QString::fromUtf8(button));
        ASSERT_NE(b, nullptr) << button;
        ui::WithModal([b] { QTest::mouseClick(b, Qt::LeftButton); },
                      [path](QDialog* d) {
                          auto* dlg = qobject_cast<QFileDialog*>(d);
                          ASSERT_NE(dlg, nullptr);
                          auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                          ASSERT_NE(name, nullptr);
                          name->setText(path);
                          QTest::keyClick(name, Qt::Key_Return);
                      });
        QApplication::processEvents();
    }

    template <class T> static T* Child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Types a range into the System Curve window and presses Enter.
    static void ApplyRange(CSystemCurveWnd* w, const char* from, const char* to,
                           const char* points) {
        for (auto [name, text] : {std::pair{"From", from}, {"To", to}, {"Points", points}}) {
            QLineEdit* e = Child<QLineEdit>(w, name);
            QTest::mouseClick(e, Qt::LeftButton);
            ui::TypeOver(e, QString::fromUtf8(text));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
};
