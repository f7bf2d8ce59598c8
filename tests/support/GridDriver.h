#pragma once
// Drives item views from a test with real mouse events: clicks and double
// clicks on a row or a header section, and reading cells as shown.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace ui {

inline void Press(QPushButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// The middle of a cell on the screen, scrolled into view first.
inline QPoint CellPoint(QTableView* t, int row, int column) {
    const QModelIndex at = t->model()->index(row, column);
    t->scrollTo(at);
    const QRect r = t->visualRect(at);
    EXPECT_FALSE(r.isEmpty()) << row << "," << column;
    return r.center();
}

inline void ClickCell(QTableView* t, int row, int column = 0) {
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, row, column));
}

inline void DoubleClickCell(QTableView* t, int row, int column = 0) {
    const QPoint p = CellPoint(t, row, column);
    // A double click is a press, release and a second press seen as a double
    // click, as the window system delivers it.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
}

// A click on a column's header section (sorts a sorting view).
inline void ClickHeader(QTableView* t, int column) {
    QHeaderView* h = t->horizontalHeader();
    t->scrollTo(t->model()->index(0, column));
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    ASSERT_GE(x, 0);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

inline std::string Cell(const QAbstractItemView* t, int row, int column) {
    return t->model()->index(row, column).data().toString().toStdString();
}

} // namespace ui
