/*
 * Makes the columns by wrapping a top-to-bottom flow on a fixed grid.
 */
#include "framework/widgets/ListColumns.h"

#include <QListWidget>

void SetListColumns(QListWidget* list, int columns) {
    if (!list || columns < 1)
        return;
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideRight);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Integer division rounds the cell down so that the columns still fit: a client width of 302
    // in 3 columns gives cells of 100.
    const int columnWidth = list->contentsRect().width() / columns;
    list->setGridSize(QSize(columnWidth, list->fontMetrics().height() + 2));
}
