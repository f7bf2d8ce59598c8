/*
 * Keeps a combo box white, closed and open, through its palettes; the disabled colours are left
 * alone.
 */
#include "framework/widgets/DropList.h"

#include <QAbstractItemView>
#include <QPalette>

CDropList::CDropList(QWidget* parent) : QComboBox(parent) {
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Button, Qt::white);
    setPalette(pal);
}

void CDropList::showPopup() {
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Window, Qt::white);
    // The list and the window around it are coloured separately, before the base class shows them.
    view()->setPalette(pal);
    view()->window()->setPalette(pal);
    QComboBox::showPopup();
}
