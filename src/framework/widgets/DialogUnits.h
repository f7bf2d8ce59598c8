#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units of a font: one horizontal unit is a quarter of the font's
// average character width, one vertical unit an eighth of its height, so a
// template keeps its proportions whatever font the screen gives it.
class CDialogUnits {
  public:
    explicit CDialogUnits(const QFont& font);

    int X(int du) const { return (du * m_nBaseX + 2) / 4; }
    int Y(int du) const { return (du * m_nBaseY + 4) / 8; }
    QRect ToPixels(int x, int y, int cx, int cy) const;
    QSize ToPixels(int cx, int cy) const { return {X(cx), Y(cy)}; }

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }

    // The font a template asks for: its point size, in the screen's own
    // family when the named face is not installed.
    static QFont TemplateFont(const char* face, int pointSize);

  private:
    int m_nBaseX;
    int m_nBaseY;
};
