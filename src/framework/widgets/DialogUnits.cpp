/*
 * Measures a font once and scales dialog units to pixels from the two base sizes, rounding
 * position and size each by itself.
 */
#include "framework/widgets/DialogUnits.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

CDialogUnits::CDialogUnits(const QFont& font) {
    QFontMetrics fm(font);
    // The average width over the alphabet, rounded, as the platform measures it.
    const int w = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average of the 52 letters, so adding 1 before halving rounds
    // it: 338 gives 13, then 7.
    m_nBaseX = (w / 26 + 1) / 2;
    m_nBaseY = fm.height();
    if (m_nBaseX < 1)
        m_nBaseX = 1;
    if (m_nBaseY < 1)
        m_nBaseY = 1;
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return {X(x), Y(y), X(cx), Y(cy)};
}

QFont CDialogUnits::TemplateFont(const char* face, int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (face && *face && QFontDatabase::families().contains(QString::fromUtf8(face)))
        font.setFamily(QString::fromUtf8(face));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}
