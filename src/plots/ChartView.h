#pragma once
#include <QChartView>
#include <functional>

// A chart view that reports the axis values under the mouse: onHover gets
// the value (x, y in the axes of the chart's first series) while the
// pointer is over the plot area, and inside false when it leaves it.
class CChartView : public QChartView {
  public:
    explicit CChartView(QChart* chart, QWidget* parent = nullptr);

    std::function<void(QPointF value, bool inside)> onHover;

  protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
};
