#pragma once
// Drives the controls of a dialog or form by their numbers with real QTest
// key and mouse events, as a user would.
#include "framework/widgets/DialogBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace ui {

inline QWidget* Item(const CDialogBase& w, int id) {
    QWidget* c = w.GetDlgItem(id);
    EXPECT_NE(c, nullptr) << "no control " << id;
    return c;
}

inline std::string Text(const CDialogBase& w, int id) {
    return w.GetDlgItemText(id);
}

// A left click on a control: in the middle of push buttons and edits, on
// the indicator of radio buttons and check boxes (only the indicator and the
// label take a click there).
inline void Click(const CDialogBase& w, int id) {
    QWidget* c = Item(w, id);
    if (!c)
        return;
    QPoint at = c->rect().center();
    if (qobject_cast<QRadioButton*>(c) || qobject_cast<QCheckBox*>(c))
        at.setX(std::min(6, at.x()));
    QTest::mouseClick(c, Qt::LeftButton, {}, at);
}

// Selects the whole text of an edit with Ctrl+A and types over it.
inline void TypeOver(QLineEdit* e, const QString& text) {
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
}

// Clicks into an edit and types over its text. The click need not leave
// the focus there: a field may refuse it (and ask a question) on entry.
inline void Type(const CDialogBase& w, int id, const std::string& text) {
    auto* e = qobject_cast<QLineEdit*>(Item(w, id));
    ASSERT_NE(e, nullptr) << id;
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    TypeOver(e, QString::fromStdString(text));
}

// Clicks into an edit, clears it (Ctrl+A, Delete), types text and leaves
// the field with Tab, so the form takes the value as on leaving a field.
inline void TypeAndLeave(const CDialogBase& w, int id, const std::string& text) {
    QLineEdit* e = w.GetEdit(id);
    ASSERT_NE(e, nullptr) << "no edit " << id;
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString::fromStdString(text));
    QTest::keyClick(e, Qt::Key_Tab);
}

// Tab from the focused control to the next one.
inline void Tab() {
    if (QWidget* f = QApplication::focusWidget())
        QTest::keyClick(f, Qt::Key_Tab);
}

// Picks an entry of a drop-down list with the keyboard (Home, then Down).
inline void ChooseEntry(const CDialogBase& w, int id, int index) {
    auto* c = qobject_cast<QComboBox*>(Item(w, id));
    ASSERT_NE(c, nullptr) << id;
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentIndex(), index);
}

// Clicks entry `row` of a list box.
inline void ClickRow(const CDialogBase& w, int id, int row) {
    auto* l = qobject_cast<QListWidget*>(Item(w, id));
    ASSERT_NE(l, nullptr) << id;
    ASSERT_LT(row, l->count());
    l->doItemsLayout();
    l->scrollToItem(l->item(row));
    const QRect r = l->visualItemRect(l->item(row));
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

inline int CurrentRow(const CDialogBase& w, int id) {
    return w.GetCurSel(id);
}

} // namespace ui
