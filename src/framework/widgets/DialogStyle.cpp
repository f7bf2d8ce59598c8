#include "framework/widgets/DialogStyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {
// The gap between the frame's corner and the title, and around the title.
constexpr int kTitleIndent = 6;
constexpr int kTitlePad = 2;
} // namespace

QRect CDialogStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                   const QWidget* w) const {
    QRect r = QProxyStyle::subControlRect(cc, opt, sc, w);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    if (cc != CC_GroupBox || !box || box->text.isEmpty())
        return r;
    const QRect label = QProxyStyle::subControlRect(cc, opt, SC_GroupBoxLabel, w);
    if (sc == SC_GroupBoxFrame)
        r.setTop(label.center().y());
    else if (sc == SC_GroupBoxLabel && (box->textAlignment & Qt::AlignLeft))
        r.translate(kTitleIndent, 0);
    return r;
}

void CDialogStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                      QPainter* p, const QWidget* w) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    if (cc != CC_GroupBox || !box || box->text.isEmpty() ||
        (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    // The frame first, an etched line from the middle of the title down,
    // then the title over it on the form's colour.
    if (box->subControls & SC_GroupBoxFrame)
        qDrawShadeRect(p, subControlRect(cc, opt, SC_GroupBoxFrame, w), box->palette, true, 1);
    if (box->subControls & SC_GroupBoxLabel) {
        const QRect label = subControlRect(cc, opt, SC_GroupBoxLabel, w);
        p->fillRect(label.adjusted(-kTitlePad, 0, kTitlePad, 0), box->palette.window());
        QStyleOptionGroupBox part = *box;
        part.subControls = SC_GroupBoxLabel;
        QProxyStyle::drawComplexControl(cc, &part, p, w);
    }
}
