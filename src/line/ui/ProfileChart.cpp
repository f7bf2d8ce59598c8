/*
 * Draws pressure against distance along a line. The constructor builds the axes and three series
 * once and hands them to the chart; SetShown then refills those series and rescales the axes from
 * the line it is given. The vapour pressure joins in only when the pressure falls near it, and a
 * line without a solution empties all three series.
 */
#include "line/ui/ProfileChart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

CProfileChart::CProfileChart(QWidget* parent)
    // The chart given at construction: one set later would leave the view's
    // own default chart to nobody.
    : QChartView(new QChart, parent), m_pChart(chart()), m_pProfile(new QLineSeries),
      m_pBounds(new QLineSeries), m_pVapour(new QLineSeries), m_pX(new QValueAxis),
      m_pY(new QValueAxis) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(240, 160);
    m_pChart->legend()->setAlignment(Qt::AlignBottom);
    m_pX->setTitleText(QStringLiteral("Distance from the inlet [m]"));
    m_pY->setTitleText(QStringLiteral("Pressure [kPa]"));
    m_pChart->addAxis(m_pX, Qt::AlignBottom);
    m_pChart->addAxis(m_pY, Qt::AlignLeft);
    // The boundaries as one series: up at each boundary, along the top of
    // the plot, down at the next, along its foot, so only the uprights show
    // inside the frame.
    m_pBounds->setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    m_pProfile->setName(QStringLiteral("Pressure"));
    m_pProfile->setPointsVisible(true);
    m_pProfile->setPen(QPen(QColor(20, 80, 170), 2));
    m_pVapour->setName(QStringLiteral("Vapour pressure"));
    m_pVapour->setPen(QPen(Qt::red, 1.5, Qt::DashLine));
    // attachAxis needs both the series and the axis to be in the chart already. The boundaries go
    // in first so that the profile is drawn over them.
    for (QLineSeries* s : {m_pBounds, m_pProfile, m_pVapour}) {
        m_pChart->addSeries(s);
        s->attachAxis(m_pX);
        s->attachAxis(m_pY);
    }
    m_pChart->legend()->markers(m_pBounds).front()->setVisible(false);
}

void CProfileChart::SetShown(const SLineShown& shown, const QString& title) {
    m_aProfile.clear();
    m_bVapour = false;
    // N segments need N + 1 boundary pressures; the check also ensures that front() below has a
    // point to return.
    if (!shown.Solved() || shown.adBoundary.size() != shown.aSegments.size() + 1) {
        m_pChart->setTitle(title + QStringLiteral(": not solved"));
        m_pProfile->clear();
        m_pBounds->clear();
        m_pVapour->clear();
        m_pVapour->setVisible(false);
        return;
    }
    m_pChart->setTitle(title);
    double x = 0;
    // x is the running sum of lengths: segments of 10 m and 5 m put points at 0, 10 and 15 m.
    for (std::size_t i = 0; i < shown.adBoundary.size(); ++i) {
        m_aProfile << QPointF(x, shown.adBoundary[i] / 1e3);
        if (i < shown.aSegments.size())
            x += shown.aSegments[i].dLength;
    }
    double lo = m_aProfile.front().y(), hi = lo;
    for (const QPointF& p : m_aProfile) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    const double pv = shown.dVapourPressure / 1e3;
    // At a vapour pressure of 2.3 kPa the line appears once the lowest point is at 6.9 kPa or
    // less.
    m_bVapour = !std::isnan(pv) && pv > 0 && lo <= kNearFactor * pv;
    if (m_bVapour) {
        lo = std::min(lo, pv);
        hi = std::max(hi, pv);
    }
    // Equal pressures everywhere would give an axis of no height, hence the smallest pad.
    const double pad = std::max(1e-6, (hi - lo) * 0.08);
    m_pX->setRange(0, std::max(x, 1e-9));
    m_pY->setRange(lo - pad, hi + pad);
    QList<QPointF> bounds;
    bool top = false;
    for (int i = 1; i + 1 < m_aProfile.size(); ++i) {
        const double bx = m_aProfile[i].x();
        bounds << QPointF(bx, top ? hi + pad : lo - pad) << QPointF(bx, top ? lo - pad : hi + pad);
        top = !top;
    }
    m_pBounds->replace(bounds);
    m_pProfile->replace(m_aProfile);
    m_pVapour->setVisible(m_bVapour);
    m_pVapour->replace(m_bVapour ? QList<QPointF>{QPointF(0, pv), QPointF(x, pv)}
                                 : QList<QPointF>{});
    m_pChart->legend()->markers(m_pVapour).front()->setVisible(m_bVapour);
}
