#include "plots/MoodyChartWnd.h"

#include "calc/PipeDoc.h"
#include "framework/NumberText.h"
#include "plots/ChartExport.h"
#include "plots/ChartView.h"
#include "resources/CommandIds.h"

#include <QAreaSeries>
#include <QBoxLayout>
#include <QChart>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QLogValueAxis* LogAxis(double low, double high, const QString& title) {
    auto* a = new QLogValueAxis;
    a->setBase(10);
    a->setLabelFormat(QStringLiteral("%g"));
    a->setMinorTickCount(8);
    a->setRange(low, high);
    a->setTitleText(title);
    return a;
}

// The decade at or below v and the one at or above it.
double DecadeBelow(double v) {
    return std::pow(10.0, std::floor(std::log10(v)));
}
double DecadeAbove(double v) {
    return std::pow(10.0, std::ceil(std::log10(v)));
}

} // namespace

QString CMoodyChartWnd::CurveName(double relativeRoughness) {
    return Q("e/D = " + FormatG(relativeRoughness));
}

QString CMoodyChartWnd::CaseCurveName(double relativeRoughness) {
    return Q("This case, e/D = " + FormatG(relativeRoughness));
}

CMoodyChartWnd::CMoodyChartWnd(CPipeDoc& doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_pCase(new QLabel), m_pHover(new QLabel),
      m_pChart(new QChart), m_pView(new CChartView(m_pChart)) {
    setWindowTitle(QStringLiteral("Moody Chart - Dravik"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pCase->setObjectName(QStringLiteral("Case"));
    m_pHover->setObjectName(QStringLiteral("Hover"));

    auto* png = new QPushButton(QStringLiteral("Export &PNG..."));
    png->setObjectName(QStringLiteral("ExportPng"));
    png->setAutoDefault(false);
    connect(png, &QPushButton::clicked, this, [this] {
        AskAndExportChartPng(this, *m_pView, QStringLiteral("Export Moody Chart"),
                             QStringLiteral("moody.png"));
    });
    auto* help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { ShowGraphHelp(ID_GRAPHS_MOODYCHART); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_pCase, 1);
    top->addWidget(png);
    top->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pView, 1);
    layout->addWidget(m_pHover);

    m_pChart->setTitle(QStringLiteral("Fanning friction factor against Reynolds number"));
    m_pChart->legend()->setAlignment(Qt::AlignRight);
    m_pView->onHover = [this](QPointF v, bool inside) { OnHover(v, inside); };
    m_pView->setMinimumSize(820, 560);

    m_doc.AddView(this);
    Rebuild();
}

CMoodyChartWnd::~CMoodyChartWnd() {
    m_doc.RemoveView(this);
}

void CMoodyChartWnd::OnDocUpdate(CDocObserver*) {
    Rebuild();
}

QLineSeries* CMoodyChartWnd::AddCurve(const CFrictionCurve& c, const QString& name,
                                      const QPen& pen) {
    auto* s = new QLineSeries;
    s->setName(name);
    s->setPen(pen);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(c.adReynolds.size()));
    for (std::size_t i = 0; i < c.adReynolds.size(); ++i)
        points.append(QPointF(c.adReynolds[i], c.adFanning[i]));
    s->replace(points);
    m_pChart->addSeries(s);
    return s;
}

void CMoodyChartWnd::Rebuild() {
    m_data.Compute(m_doc);
    m_pChart->removeAllSeries();
    for (QAbstractAxis* axis : m_pChart->axes()) {
        m_pChart->removeAxis(axis);
        delete axis;
    }

    // The extent of everything drawn.
    double x0 = CMoodyChart::kReynoldsFrom, x1 = CMoodyChart::kReynoldsTo;
    double y0 = 1, y1 = 0;
    auto extend = [&](const CFrictionCurve& c) {
        for (std::size_t i = 0; i < c.adReynolds.size(); ++i) {
            x0 = std::min(x0, c.adReynolds[i]);
            x1 = std::max(x1, c.adReynolds[i]);
            y0 = std::min(y0, c.adFanning[i]);
            y1 = std::max(y1, c.adFanning[i]);
        }
    };
    extend(m_data.m_laminar);
    for (const CFrictionCurve& c : m_data.m_aFamily)
        extend(c);
    extend(m_data.m_case);
    if (m_data.m_bCasePoint) {
        y0 = std::min(y0, m_data.m_dCaseFanning);
        y1 = std::max(y1, m_data.m_dCaseFanning);
    }
    if (!(y1 > y0)) {
        y0 = 0.001;
        y1 = 0.1;
    }
    y0 = DecadeBelow(y0);
    y1 = DecadeAbove(y1 * 1.05);

    auto* band = new QAreaSeries;
    band->setName(QString::fromUtf8(kTransitionName));
    band->setUpperSeries(new QLineSeries(band));
    band->setLowerSeries(new QLineSeries(band));
    band->upperSeries()->replace(
        {QPointF(CMoodyChart::kLaminarBound, y1), QPointF(CMoodyChart::kTurbulentBound, y1)});
    band->lowerSeries()->replace(
        {QPointF(CMoodyChart::kLaminarBound, y0), QPointF(CMoodyChart::kTurbulentBound, y0)});
    band->setColor(QColor(255, 200, 60, 80));
    band->setBorderColor(Qt::transparent);
    m_pChart->addSeries(band);

    AddCurve(m_data.m_laminar, QString::fromUtf8(kLaminarName), QPen(QColor(0, 90, 0), 2));
    const int n = static_cast<int>(m_data.m_aFamily.size());
    for (int i = 0; i < n; ++i) {
        const CFrictionCurve& c = m_data.m_aFamily[static_cast<std::size_t>(i)];
        const int hue = 230 - 200 * i / std::max(1, n - 1);
        AddCurve(c, CurveName(c.dRelativeRoughness), QPen(QColor::fromHsv(hue, 200, 150), 1.2));
    }
    if (!m_data.m_case.adReynolds.empty())
        AddCurve(m_data.m_case, CaseCurveName(m_data.m_case.dRelativeRoughness),
                 QPen(QColor(210, 0, 0), 2.5));
    auto* point = new QScatterSeries;
    point->setName(QString::fromUtf8(kCasePointName));
    point->setMarkerSize(11);
    point->setColor(QColor(210, 0, 0));
    if (m_data.m_bCasePoint)
        point->append(m_data.m_dCaseReynolds, m_data.m_dCaseFanning);
    m_pChart->addSeries(point);

    QAbstractAxis* ax =
        LogAxis(DecadeBelow(x0), DecadeAbove(x1), QStringLiteral("Reynolds number"));
    QAbstractAxis* ay = LogAxis(y0, y1, QStringLiteral("Fanning friction factor"));
    m_pChart->addAxis(ax, Qt::AlignBottom);
    m_pChart->addAxis(ay, Qt::AlignLeft);
    for (QAbstractSeries* s : m_pChart->series()) {
        s->attachAxis(ax);
        s->attachAxis(ay);
    }

    std::string text = m_data.m_bAverage ? "transition blend on" : "transition blend off";
    if (m_data.m_bCasePoint)
        text = "This case: Re = " + FormatG(m_data.m_dCaseReynolds) +
               ", f = " + FormatG(m_data.m_dCaseFanning) +
               ", e/D = " + FormatG(m_data.m_case.dRelativeRoughness) + "    (" + text + ")";
    else
        text = "No calculation yet    (" + text + ")";
    m_pCase->setText(Q(text));
    m_pHover->clear();
}

bool CMoodyChartWnd::ExportPng(const QString& path) {
    return ExportChartPng(*m_pView, path);
}

void CMoodyChartWnd::OnHover(QPointF value, bool inside) {
    if (!inside || !(value.x() > 0) || !(value.y() > 0)) {
        m_pHover->clear();
        return;
    }
    std::string text = "Re = " + FormatG(value.x()) + CPipeDoc::RegimeName(value.x()) +
                       "    f = " + FormatG(value.y());
    // The case's own curve at the nearest Reynolds number drawn.
    const CFrictionCurve& c = m_data.m_case;
    if (!c.adReynolds.empty()) {
        const auto it = std::lower_bound(c.adReynolds.begin(), c.adReynolds.end(), value.x());
        std::size_t i = static_cast<std::size_t>(it - c.adReynolds.begin());
        if (i == c.adReynolds.size() || (i > 0 && std::log(value.x() / c.adReynolds[i - 1]) <
                                                      std::log(c.adReynolds[i] / value.x())))
            i = i == 0 ? 0 : i - 1;
        text += "    this case's curve at Re = " + FormatG(c.adReynolds[i]) +
                ": f = " + FormatG(c.adFanning[i]);
    }
    m_pHover->setText(Q(text));
}

QString CMoodyChartWnd::HoverText() const {
    return m_pHover->text();
}

void CMoodyChartWnd::keyPressEvent(QKeyEvent* e) {
    if (!GraphWindowKey(*this, *e, ID_GRAPHS_MOODYCHART))
        QWidget::keyPressEvent(e);
}
