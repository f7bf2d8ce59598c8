/*
 * Lays out two spin boxes with their labels in a row and reads the export size back from them.
 */
#include "plots/PngSizeBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

CPngSizeBox::CPngSizeBox(QWidget* parent)
    : QWidget(parent), m_pWidth(new QSpinBox), m_pHeight(new QSpinBox) {
    m_pWidth->setObjectName(QStringLiteral("PngWidth"));
    m_pHeight->setObjectName(QStringLiteral("PngHeight"));
    m_pWidth->setToolTip(QStringLiteral("Width of the exported picture in pixels"));
    m_pHeight->setToolTip(QStringLiteral("Height of the exported picture in pixels"));
    for (QSpinBox* b : {m_pWidth, m_pHeight}) {
        // The range must come before the values: a spin box starts out with 0 to 99 and would cut
        // a width of 1600 down to 99.
        b->setRange(kSmallest, kLargest);
        b->setSingleStep(100);
        b->setAccelerated(true);
    }
    m_pWidth->setValue(kDefault.width());
    m_pHeight->setValue(kDefault.height());
    // The layout makes this widget the parent of the boxes and labels added to it, so they are
    // deleted with it.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("PNG")));
    layout->addWidget(m_pWidth);
    layout->addWidget(new QLabel(QString::fromUtf8("\u00d7")));
    layout->addWidget(m_pHeight);
    layout->addWidget(new QLabel(QStringLiteral("px")));
}

QSize CPngSizeBox::Size() const {
    return {m_pWidth->value(), m_pHeight->value()};
}
