#include "framework/widgets/OneLineText.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

std::string OneLineText(const QWidget* w, const std::string& head, const std::string& tail) {
    const QString h = QString::fromStdString(head), t = QString::fromStdString(tail);
    if (!w)
        return head + tail;
    const QFontMetrics fm(w->font());
    const int room = w->contentsRect().width();
    if (fm.horizontalAdvance(h + t) <= room)
        return head + tail;
    const int left = room - fm.horizontalAdvance(t);
    return (fm.elidedText(h, Qt::ElideRight, left > 0 ? left : 0) + t).toStdString();
}
