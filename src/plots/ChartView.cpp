/*
 * Turns mouse positions into axis values and passes them to onHover, after the base class has
 * handled the event.
 */
#include "plots/ChartView.h"

#include <QChart>
#include <QMouseEvent>

CChartView::CChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
}

void CChartView::mouseMoveEvent(QMouseEvent* e) {
    QChartView::mouseMoveEvent(e);
    if (!onHover || !chart())
        return;
    // The position goes from viewport to scene to chart coordinates, which plotArea and mapToValue
    // work in.
    const QPointF scene = mapToScene(e->position().toPoint());
    const QPointF item = chart()->mapFromScene(scene);
    const bool inside = !chart()->series().isEmpty() && chart()->plotArea().contains(item);
    onHover(inside ? chart()->mapToValue(item) : QPointF(), inside);
}

void CChartView::leaveEvent(QEvent* e) {
    QChartView::leaveEvent(e);
    if (onHover)
        onHover(QPointF(), false);
}
