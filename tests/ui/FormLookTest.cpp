// How the calculator's form looks where its template is tight: the frame of
// a group runs through the middle of its title and clear of the headings
// below it, drop-down lists are white also when open, and one-line labels
// keep to their line.
#include "CalculatorFixture.h"

#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

using FormLook = CCalculatorFixture;

// The row of the frame's top line in the form: the first row below the
// title where the group's own pixels differ from the form's grey.
int FrameLineRow(QGroupBox* g, int x) {
    const QImage img = g->grab().toImage();
    const QRgb grey = g->palette().color(QPalette::Window).rgb();
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) != grey)
            return y;
    return -1;
}

TEST_F(FormLook, GroupFramesRunThroughTheirTitleAndClearOfTheHeadingsBelow) {
    for (const auto& [box, heading] : {std::pair{115, 128}, std::pair{125, 301}}) {
        auto* g = qobject_cast<QGroupBox*>(View()->GetDlgItem(box));
        ASSERT_NE(g, nullptr) << box;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.textAlignment = g->alignment();
        const QRect title =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // Measured on the picture, at the right-hand end where no title is.
        const int line = FrameLineRow(g, g->width() - 8);
        ASSERT_GE(line, 0) << box;
        EXPECT_GE(line, title.top()) << box;
        EXPECT_LE(line, title.bottom()) << box << ": the line meets the title's height";
        QWidget* below = View()->GetDlgItem(heading);
        ASSERT_NE(below, nullptr);
        EXPECT_LT(g->mapTo(View(), QPoint(0, line)).y(), below->geometry().top())
            << "the frame of " << box << " stays above control " << heading;
    }
}

TEST_F(FormLook, DropDownListsAreWhiteAlsoWhenOpen) {
    QComboBox* c = Combo(CFlowView::IDC_UNIT_VOLUMEFLOW);
    ASSERT_NE(c, nullptr);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down,
                    Qt::AltModifier); // opened from the keys: no entry under the mouse
    QWidget* popup = c->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QImage img = popup->grab().toImage();
    // The last entry (not the current one), away from its text.
    QWidget* viewport = c->view()->viewport();
    const QRect row = c->view()->visualRect(c->model()->index(c->count() - 1, 0));
    const QPoint at = viewport->mapTo(popup, QPoint(viewport->width() * 3 / 4, row.center().y()));
    ASSERT_TRUE(img.rect().contains(at));
    EXPECT_EQ(QColor(img.pixel(at)), QColor(Qt::white));
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(FormLook, OneLineLabelsDoNotWrap) {
    for (int id : {CFlowView::IDC_FLUID, CFlowView::IDC_RANGEERROR, CFlowView::IDC_PSAT,
                   CFlowView::IDC_FANNING, CFlowView::IDC_REYNOLDS}) {
        auto* l = qobject_cast<QLabel*>(View()->GetDlgItem(id));
        ASSERT_NE(l, nullptr) << id;
        EXPECT_FALSE(l->wordWrap()) << id;
    }
    // The conduit's description has two lines of room and uses them.
    auto* conduit = qobject_cast<QLabel*>(View()->GetDlgItem(CFlowView::IDC_CONDUIT));
    ASSERT_NE(conduit, nullptr);
    EXPECT_TRUE(conduit->wordWrap());
}

} // namespace
