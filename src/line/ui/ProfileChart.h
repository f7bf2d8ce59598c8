#pragma once
#include "line/ui/LineShown.h"

#include <QChartView>

class QChart;
class QLineSeries;
class QValueAxis;

// The pressure along the line: absolute pressure (kPa) against the
// distance from the inlet (m), a point at every segment boundary joined
// by straight lines, each boundary marked by a dotted upright line, and
// the liquid's vapour pressure as a red dashed line when the lowest
// pressure along the line comes within kNearFactor of it. A line that is
// not solved draws nothing but its title saying so.
class CProfileChart : public QChartView {
  public:
    static constexpr double kNearFactor = 3.0;

    explicit CProfileChart(QWidget* parent = nullptr);

    void SetShown(const SLineShown& shown, const QString& title);
    // Whether the vapour pressure line is drawn now.
    bool ShowsVapourPressure() const { return m_bVapour; }
    // Points of the profile as drawn (distance m, pressure kPa).
    const QList<QPointF>& Profile() const { return m_aProfile; }

  private:
    QChart* m_pChart;
    // Made once and refilled: a chart that rebuilds its series on every
    // edit costs more than the line's solve.
    QLineSeries *m_pProfile, *m_pBounds, *m_pVapour;
    QValueAxis *m_pX, *m_pY;
    bool m_bVapour = false;
    QList<QPointF> m_aProfile;
};
