#pragma once
// The whole program started for each test (unless the test defers the
// start to write settings first), with short ways to drive the calculator
// by its control numbers.
#include "settings/Settings.h"
#include "support/AppFixture.h"
#include "views/FlowView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

class CCalculatorFixture : public CAppFixture {
  protected:
    void SetUp() override {
        CAppFixture::SetUp();
        if (!m_bDeferStart)
            Start();
    }

    // The calculator, shown (child number 59648) or hidden (101).
    CFlowView* View() const {
        for (int n : {AFX_IDW_PANE_FIRST, IDD_FLOWVIEW})
            if (auto* v = dynamic_cast<CFlowView*>(Frame()->FindView(n)))
                return v;
        return nullptr;
    }

    QLineEdit* Edit(int id) const { return View()->GetEdit(id); }
    QComboBox* Combo(int id) const { return qobject_cast<QComboBox*>(View()->GetDlgItem(id)); }
    QAbstractButton* Button(int id) const { return View()->GetButton(id); }
    std::string Text(int id) const { return ui::Text(*View(), id); }

    // Click into a field, select its text and type over it.
    void Type(int id, const QString& text) {
        QLineEdit* e = Edit(id);
        ASSERT_NE(e, nullptr) << "no edit " << id;
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_TRUE(e->hasFocus()) << "edit " << id << " did not take the focus";
        ui::TypeOver(e, text);
    }
    // Tab out of the focused field.
    void Leave() {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ui::Tab();
    }
    void TypeAndLeave(int id, const QString& text) {
        Type(id, text);
        Leave();
    }
    void Click(int id) { ui::Click(*View(), id); }
    void Calculate() { Click(CFlowView::IDC_CALCULATE); }
    // Picks entry index of a drop-down list as a user does: a click opens it,
    // the arrow keys move to the entry and Enter chooses it.
    void ChooseUnit(int id, int index) {
        QComboBox* c = Combo(id);
        ASSERT_NE(c, nullptr);
        QTest::mouseClick(c, Qt::LeftButton);
        QAbstractItemView* list = c->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const int steps = index - list->currentIndex().row();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        for (int i = 0; i < -steps; ++i)
            QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->currentIndex().row(), index);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(list->window()->isVisible()) << "the list did not close";
    }

    bool m_bDeferStart = false; // set in the constructor to write settings first
};
