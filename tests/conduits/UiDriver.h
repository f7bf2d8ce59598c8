#pragma once
// Small helpers that drive real widgets with QTest events.
#include "framework/widgets/DialogBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

// Clicks into an edit, selects its text with Ctrl+A and types over it.
inline void Type(const CDialogBase& w, int id, const std::string& text) {
    auto* e = qobject_cast<QLineEdit*>(Item(w, id));
    ASSERT_NE(e, nullptr) << id;
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QString::fromStdString(text));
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

// Runs open(), which shows a modal dialog and blocks in it, and works that
// dialog with fn once it is on the screen. fn is expected to close it; if
// it does not (a failed check), the dialog is cancelled so that the test
// goes on. A dialog that never opens fails the test.
inline void WithModal(const std::function<void()>& open, std::function<void(QDialog*)> fn) {
    QWidget* before = QApplication::activeModalWidget();
    auto ran = std::make_shared<bool>(false);
    QPointer<QTimer> timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, before, fn, ran] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before)
            return;
        timer->stop();
        *ran = true;
        auto* dlg = qobject_cast<QDialog*>(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        fn(dlg);
        if (dlg && dlg->isVisible() && QApplication::activeModalWidget() == dlg) {
            ADD_FAILURE() << "the dialog was left open: " << dlg->windowTitle().toStdString();
            dlg->done(2);
        }
    });
    timer->start();
    open();
    if (timer)
        delete timer.data();
    if (!*ran)
        ADD_FAILURE() << "no dialog opened";
}

} // namespace ui
