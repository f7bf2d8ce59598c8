#pragma once
// The Line window in the running program, driven by real events: F9 opens
// it, cells are typed into as a user types them (a click, the keys, Enter).
#include "batch/QuantityText.h"
#include "casefile/CaseFixture.h"
#include "line/ui/LineForm.h"
#include "line/ui/LineWnd.h"
#include "line/ui/ResultModel.h"
#include "line/ui/SegmentModel.h"
#include "support/GridDriver.h"
#include "support/ReferenceFriction.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <string>

class CLineFixture : public CCaseFixture {
  protected:
    // Starts the program on the shipped data and opens the Line window by
    // its key.
    CLineWnd* OpenLineWindow() {
        CopyShippedData();
        Start();
        Key(Qt::Key_F9);
        CLineWnd* w = m_app->GetLineWnd();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_EQ(w->LibraryMessage(), "");
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            QApplication::setActiveWindow(w);
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // The widget's window made the active one, as a click on it makes it
    // (a popup that closed leaves no window active on the offscreen
    // platform), so that its shortcuts take their keys.
    static void Activate(QWidget* w) {
        QWidget* top = w->window();
        if (QApplication::activeWindow() != top) {
            QApplication::setActiveWindow(top);
            top->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        }
    }
    // A key pressed on a widget of an active window.
    static void KeyIn(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Activate(w);
        QTest::keyClick(w, key, mods);
    }

    // Keys typed where the focus is, one at a time (an editor that opens
    // on the first key takes the others).
    static void TypeKeys(const std::string& text) {
        for (char c : text)
            QTest::keyClick(QApplication::focusWidget(), c);
    }

    // Clicks a cell, opens its editor (F2), types text over it and takes
    // it with Enter.
    static void TypeCell(QTableView* t, int row, int column, const std::string& text) {
        Activate(t);
        ui::ClickCell(t, row, column);
        QTest::keyClick(t, Qt::Key_F2);
        QWidget* editor = t->indexWidget(t->currentIndex());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        for (char c : text)
            QTest::keyClick(editor, c);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the editor's text on its next turn of the loop.
        QCoreApplication::processEvents();
    }

    // Types over a field of the line's form and leaves it with Tab.
    static void TypeField(CLineWnd* w, const std::string& column, const std::string& text) {
        QLineEdit* e = w->Form()->Field(column);
        ASSERT_NE(e, nullptr) << column;
        Activate(e);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        TypeKeys(text);
        QTest::keyClick(e, Qt::Key_Tab);
    }

    // A number of the results table as shown.
    static double Shown(CLineWnd* w, int row, int column) {
        double v = 0;
        const std::string text = ui::Cell(w->ResultTable(), row, column);
        EXPECT_TRUE(CQuantityText::ParseNumber(text, v)) << "\"" << text << "\"";
        return v;
    }
};
