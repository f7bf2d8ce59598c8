/*
 * Draws one pipe picture with vector shapes and wraps it as a pixmap or a multi-size icon. The
 * resource number does not affect the drawing. Icon asks Pixmap for each size, so every size is
 * drawn afresh instead of scaled from another.
 */
#include "framework/widgets/ResIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A length of pipe in section with an arrow of flow through it.
void DrawPipe(QPainter& p, const QRectF& r) {
    // All measures are fractions of the target rectangle, so the picture keeps its proportions at
    // any size. Only the outline has a floor: w / 32 would be 0.5 at 16 pixels, so 1 is used,
    // while 48 pixels give 1.5.
    const qreal w = r.width(), h = r.height();
    const QRectF body(r.left() + w * 0.06, r.top() + h * 0.28, w * 0.80, h * 0.44);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, QColor(90, 110, 140));
    shade.setColorAt(0.35, QColor(200, 215, 235));
    shade.setColorAt(1.0, QColor(50, 65, 90));
    p.setPen(QPen(QColor(20, 30, 50), qMax<qreal>(1.0, w / 32)));
    p.setBrush(shade);
    p.drawRect(body);
    // The open end.
    const QRectF end(body.right() - w * 0.08, body.top(), w * 0.16, body.height());
    p.setBrush(QColor(30, 40, 60));
    p.drawEllipse(end);
    // Flow arrow.
    QPainterPath arrow;
    // The arrow runs from 0.14 to 0.72 of the width, which stops it short of the open end that
    // begins at 0.78.
    const qreal cy = body.center().y();
    arrow.moveTo(body.left() + w * 0.08, cy - h * 0.05);
    arrow.lineTo(body.left() + w * 0.48, cy - h * 0.05);
    arrow.lineTo(body.left() + w * 0.48, cy - h * 0.13);
    arrow.lineTo(body.left() + w * 0.66, cy);
    arrow.lineTo(body.left() + w * 0.48, cy + h * 0.13);
    arrow.lineTo(body.left() + w * 0.48, cy + h * 0.05);
    arrow.lineTo(body.left() + w * 0.08, cy + h * 0.05);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 200));
    p.drawPath(arrow);
}

} // namespace

QPixmap CResIcon::Pixmap(int /*nID*/, QSize size) {
    QPixmap pm(size);
    // A new QPixmap has undefined contents, so it must be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPipe(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

QIcon CResIcon::Icon(int nID) {
    QIcon icon;
    for (int s : {16, 32, 48})
        icon.addPixmap(Pixmap(nID, QSize(s, s)));
    return icon;
}
