/*
 * Works out the text for the caller to put in the label, and leaves the whole text in the tooltip
 * and the width in a property, which together tell the next call whether it must measure again.
 */
#include "framework/widgets/OneLineText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QVariant>

namespace {
// The width the label's text was last fitted to.
constexpr const char* kFittedWidth = "dravikFittedWidth";
} // namespace

std::string OneLineText(QWidget* w, const std::string& head, const std::string& tail) {
    if (!w)
        return head + tail;
    const QString h = QString::fromStdString(head), t = QString::fromStdString(tail);
    const QString whole = h + t;
    const int room = w->contentsRect().width();
    auto* label = qobject_cast<QLabel*>(w);
    if (label && w->toolTip() == whole && w->property(kFittedWidth).toInt() == room &&
        !label->text().isEmpty())
        return label->text().toStdString();

    const QFontMetrics fm(w->font());
    QString fitted = whole;
    if (fm.horizontalAdvance(whole) > room) {
        // The tail takes its room first: with 100 pixels and a tail of 30 the head is elided to
        // 70, and a tail wider than the label leaves the head a width of 0.
        const int left = room - fm.horizontalAdvance(t);
        fitted = fm.elidedText(h, Qt::ElideRight, left > 0 ? left : 0) + t;
    }
    w->setToolTip(whole);
    w->setProperty(kFittedWidth, room);
    return fitted.toStdString();
}
