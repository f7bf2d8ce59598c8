#pragma once
#include <QProxyStyle>

// The look of the program's forms and dialogs on the chosen toolkit style:
// a group box's frame line runs through the middle of its title, which
// stands on the line in the form's colour, so that the controls a template
// places just below the title line stay clear of the frame.
class CDialogStyle : public QProxyStyle {
  public:
    explicit CDialogStyle(QStyle* base) : QProxyStyle(base) {}

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override;
};
