// The Line window at several sizes (and, run again under
// QT_SCALE_FACTOR=2, at twice the pixels): its tables and charts grow with
// it and no label, button or field is cut off or pushed outside it.
#include "LineDriver.h"

#include "line/ui/ProfileChart.h"
#include "line/ui/PumpPage.h"
#include "line/ui/SizingPage.h"

#include <QAbstractButton>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class LineLayout : public CLineFixture {
  protected:
    // Every shown label, button and field of the page lies inside the
    // window and has at least the room its text needs.
    static void ExpectNothingCut(QWidget* window, QWidget* page, const char* where) {
        const QRect inside = window->rect();
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(window) ||
                !(qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                  qobject_cast<QLineEdit*>(c)))
                continue;
            // Inside an item view or a scroll area a widget may scroll.
            if (c->parentWidget() && c->parentWidget()->inherits("QAbstractItemView"))
                continue;
            if (c->parentWidget() && c->parentWidget()->objectName() == "qt_scrollarea_viewport")
                continue;
            const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
            EXPECT_TRUE(inside.contains(r))
                << where << ": " << c->metaObject()->className() << " \""
                << c->objectName().toStdString() << "\" at " << r.x() << "," << r.y() << " "
                << r.width() << "x" << r.height();
            const QSize need = c->minimumSizeHint();
            if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap()) {
                EXPECT_GE(c->width(), need.width())
                    << where << ": label \"" << l->text().toStdString() << "\" cut off";
            }
            if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                EXPECT_GE(c->width(), need.width())
                    << where << ": button \"" << b->text().toStdString() << "\" cut off";
            }
        }
    }
};

TEST_F(LineLayout, TablesAndChartsGrowWithTheWindowAndNothingIsCutOff) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    const std::string path = m_dir.File("line.csv");
    CTempDir::Write(path, CTempDir::Read(SourceDir() + "/data/examples/pump-line.csv"));
    ASSERT_EQ(w->OpenFile(path), "");
    // The smallest the window lets itself be made, then larger ones.
    const QSize least = w->minimumSizeHint();
    QSize before;
    int chartBefore = 0, tableBefore = 0;
    for (const QSize size : {QSize(std::max(least.width(), 900), std::max(least.height(), 600)),
                             QSize(1280, 800), QSize(1900, 1150)}) {
        w->resize(size);
        QApplication::processEvents();
        const std::string where =
            std::to_string(size.width()) + "x" + std::to_string(size.height());
        for (int page = 0; page < w->Pages()->count(); ++page) {
            w->Pages()->setCurrentIndex(page);
            QApplication::processEvents();
            ExpectNothingCut(w, w->Pages()->currentWidget(),
                             (where + " page " + std::to_string(page)).c_str());
        }
        w->Pages()->setCurrentIndex(0);
        QApplication::processEvents();
        const int chart = w->Chart()->width() * w->Chart()->height();
        const int table = w->SegmentTable()->width() * w->SegmentTable()->height();
        if (before.isValid()) {
            EXPECT_GT(chart, chartBefore) << where;
            EXPECT_GT(table, tableBefore) << where;
        }
        before = size;
        chartBefore = chart;
        tableBefore = table;
    }
}

} // namespace
