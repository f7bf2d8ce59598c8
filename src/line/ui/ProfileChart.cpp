#include "line/ui/ProfileChart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

CProfileChart::CProfileChart(QWidget* parent) : QChartView(parent), m_pChart(new QChart) {
    setChart(m_pChart);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(240, 160);
    m_pChart->legend()->setAlignment(Qt::AlignBottom);
}

void CProfileChart::SetShown(const SLineShown& shown, const QString& title) {
    m_pChart->removeAllSeries();
    for (QAbstractAxis* a : m_pChart->axes())
        m_pChart->removeAxis(a);
    m_aProfile.clear();
    m_bVapour = false;
    if (!shown.Solved() || shown.adBoundary.size() != shown.aSegments.size() + 1) {
        m_pChart->setTitle(title + QStringLiteral(": not solved"));
        return;
    }
    m_pChart->setTitle(title);
    double x = 0;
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
    m_bVapour = !std::isnan(pv) && pv > 0 && lo <= kNearFactor * pv;
    if (m_bVapour) {
        lo = std::min(lo, pv);
        hi = std::max(hi, pv);
    }
    const double pad = std::max(1e-6, (hi - lo) * 0.08);
    auto* ax = new QValueAxis;
    ax->setTitleText(QStringLiteral("Distance from the inlet [m]"));
    ax->setRange(0, std::max(x, 1e-9));
    auto* ay = new QValueAxis;
    ay->setTitleText(QStringLiteral("Pressure [kPa abs]"));
    ay->setRange(lo - pad, hi + pad);
    m_pChart->addAxis(ax, Qt::AlignBottom);
    m_pChart->addAxis(ay, Qt::AlignLeft);
    auto attach = [&](QLineSeries* s) {
        m_pChart->addSeries(s);
        s->attachAxis(ax);
        s->attachAxis(ay);
    };
    // Boundaries first, so the profile is drawn over them.
    for (std::size_t i = 1; i + 1 < static_cast<std::size_t>(m_aProfile.size()); ++i) {
        auto* b = new QLineSeries;
        b->append(m_aProfile[static_cast<int>(i)].x(), lo - pad);
        b->append(m_aProfile[static_cast<int>(i)].x(), hi + pad);
        b->setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        attach(b);
        m_pChart->legend()->markers(b).front()->setVisible(false);
    }
    auto* profile = new QLineSeries;
    profile->setName(QStringLiteral("Pressure"));
    profile->append(m_aProfile);
    profile->setPointsVisible(true);
    profile->setPen(QPen(QColor(20, 80, 170), 2));
    attach(profile);
    if (m_bVapour) {
        auto* v = new QLineSeries;
        v->setName(QStringLiteral("Vapour pressure"));
        v->append(0, pv);
        v->append(x, pv);
        v->setPen(QPen(Qt::red, 1.5, Qt::DashLine));
        attach(v);
    }
}
