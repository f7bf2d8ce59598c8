/*
 * Shows the Moody chart in a window of its own and keeps it in step with the document. The
 * constructor makes the series and both axes once, attaches them and registers the window as a
 * view of the document. From then on Rebuild lets m_data recompute, refills the existing series
 * and adjusts the axes, both at the start and on each document update. The hover text is taken
 * from m_data as the last Rebuild left it, while an export asks for its title at that moment.
 */
#include "plots/MoodyChartWnd.h"

#include "calc/PipeDoc.h"
#include "framework/NumberText.h"
#include "plots/CaseTitle.h"
#include "plots/ChartExport.h"
#include "plots/ChartView.h"
#include "plots/LogAxis.h"
#include "plots/PngSizeBox.h"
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

// The decade at or below v and the one at or above it.
double DecadeBelow(double v) {
    // v must be above zero for the logarithm. For 500 the logarithm is 2.7, so the decade below is
    // 100 and the one above 1000.
    return std::pow(10.0, std::floor(std::log10(v)));
}
double DecadeAbove(double v) {
    return std::pow(10.0, std::ceil(std::log10(v)));
}

// Hands over all points in one replace, so that the series reports one change instead of one per
// point. An empty curve empties the series. adFanning must be as long as adReynolds, as it is in
// the curves CMoodyChart fills.
void SetPoints(QXYSeries* s, const CFrictionCurve& c) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(c.adReynolds.size()));
    for (std::size_t i = 0; i < c.adReynolds.size(); ++i)
        points.append(QPointF(c.adReynolds[i], c.adFanning[i]));
    s->replace(points);
}

} // namespace

QString CMoodyChartWnd::CurveName(double relativeRoughness) {
    return Q("e/D = " + FormatG(relativeRoughness));
}

QString CMoodyChartWnd::CaseCurveName(double relativeRoughness) {
    return Q("This case, e/D = " + FormatG(relativeRoughness));
}

// The window keeps a reference to doc and uses it again in the destructor, so doc must outlive it.
CMoodyChartWnd::CMoodyChartWnd(CPipeDoc& doc, QWidget* parent, std::function<CPlotUnits()> units)
    : QWidget(parent, Qt::Window), m_doc(doc), m_units(std::move(units)), m_pCase(new QLabel),
      m_pHover(new QLabel), m_pPngSize(new CPngSizeBox), m_pChart(new QChart),
      m_pView(new CChartView(m_pChart)) {
    setWindowTitle(QStringLiteral("Moody Chart - Dravik"));
    // Closing destroys the window, which also takes it off the document's views; CPlotWindows
    // learns of it through its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pCase->setObjectName(QStringLiteral("Case"));
    m_pHover->setObjectName(QStringLiteral("Hover"));
    // Texts that change with each calculation or pointer move never widen
    // the window: they take the width the window has.
    for (QLabel* l : {m_pCase, m_pHover}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(0);
        l->setWordWrap(true);
    }

    auto* png = new QPushButton(QStringLiteral("Export &PNG..."));
    png->setObjectName(QStringLiteral("ExportPng"));
    png->setAutoDefault(false);
    connect(png, &QPushButton::clicked, this, [this] {
        AskAndExportChartPng(this, *m_pView, QStringLiteral("Export Moody Chart"),
                             QStringLiteral("moody.png"), m_pPngSize->Size(), ExportTitle());
    });
    auto* help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { ShowGraphHelp(ID_GRAPHS_MOODYCHART); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_pCase, 1);
    top->addWidget(m_pPngSize);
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

    // The series and the axes are made once, in the order they are drawn.
    m_pBand = new QAreaSeries;
    m_pBand->setName(QString::fromUtf8(kTransitionName));
    // The two edges belong to the band and are not added to the chart themselves. They stay empty
    // until SetRanges knows the height of the chart.
    m_pBand->setUpperSeries(new QLineSeries(m_pBand));
    m_pBand->setLowerSeries(new QLineSeries(m_pBand));
    m_pBand->setColor(QColor(255, 200, 60, 80));
    m_pBand->setBorderColor(Qt::transparent);
    m_pChart->addSeries(m_pBand);
    m_pLaminar = AddCurve(QString::fromUtf8(kLaminarName), QPen(QColor(0, 90, 0), 2));
    const int n = static_cast<int>(CMoodyChart::Family().size());
    for (int i = 0; i < n; ++i) {
        // Spreads the hues from 230 for the smoothest curve down to 30 for the roughest. With 12
        // curves, i = 5 gives 230 - 1000 / 11 = 140 in whole numbers. The max keeps the divisor
        // above zero for a family of one.
        const int hue = 230 - 200 * i / std::max(1, n - 1);
        m_apFamily.push_back(AddCurve(CurveName(CMoodyChart::Family()[static_cast<std::size_t>(i)]),
                                      QPen(QColor::fromHsv(hue, 200, 150), 1.2)));
    }
    // Unnamed until DrawCase knows the e/D of the case.
    m_pCaseCurve = AddCurve(QString(), QPen(QColor(210, 0, 0), 2.5));
    m_pCasePoint = new QScatterSeries;
    m_pCasePoint->setName(QString::fromUtf8(kCasePointName));
    m_pCasePoint->setMarkerSize(11);
    m_pCasePoint->setColor(QColor(210, 0, 0));
    m_pChart->addSeries(m_pCasePoint);
    m_pReynoldsAxis =
        std::make_unique<CLogAxis>(*m_pChart, Qt::AlignBottom, QStringLiteral("Reynolds number"));
    m_pFanningAxis = std::make_unique<CLogAxis>(*m_pChart, Qt::AlignLeft,
                                                QStringLiteral("Fanning friction factor"));
    // A series can only be attached to an axis when both are in the chart, so this follows the
    // last addSeries and the making of both axes.
    for (QAbstractSeries* s : m_pChart->series()) {
        s->attachAxis(m_pReynoldsAxis->Axis());
        s->attachAxis(m_pFanningAxis->Axis());
    }

    // Registered only now that each series and axis an update touches exists; Rebuild then fills
    // them for the first time.
    m_doc.AddView(this);
    Rebuild();
}

CMoodyChartWnd::~CMoodyChartWnd() {
    m_doc.RemoveView(this);
}

// The sender does not matter: an update leads to a Rebuild in either case, and Compute decides
// whether the family has to be redone.
void CMoodyChartWnd::OnDocUpdate(CDocObserver*) {
    Rebuild();
}

// The chart owns the series once it is added; the pointer returned is for refilling it later. The
// order of the calls is the order of drawing.
QLineSeries* CMoodyChartWnd::AddCurve(const QString& name, const QPen& pen) {
    auto* s = new QLineSeries;
    s->setName(name);
    s->setPen(pen);
    m_pChart->addSeries(s);
    return s;
}

void CMoodyChartWnd::DrawFamily() {
    SetPoints(m_pLaminar, m_data.m_laminar);
    // Series and curves are paired by index, both in the order of CMoodyChart::Family().
    for (std::size_t i = 0; i < m_apFamily.size() && i < m_data.m_aFamily.size(); ++i)
        SetPoints(m_apFamily[i], m_data.m_aFamily[i]);
}

void CMoodyChartWnd::DrawCase() {
    SetPoints(m_pCaseCurve, m_data.m_case);
    // A case without a valid e/D has no curve, and no entry in the legend.
    const bool curve = !m_data.m_case.adReynolds.empty();
    const QString name = curve ? CaseCurveName(m_data.m_case.dRelativeRoughness) : QString();
    if (m_pCaseCurve->name() != name)
        m_pCaseCurve->setName(name);
    if (m_pCaseCurve->isVisible() != curve)
        m_pCaseCurve->setVisible(curve);
    // Without a case point the list stays empty, and replace then removes the marker of an earlier
    // calculation.
    QList<QPointF> point;
    if (m_data.m_bCasePoint)
        point.append(QPointF(m_data.m_dCaseReynolds, m_data.m_dCaseFanning));
    m_pCasePoint->replace(point);
}

void CMoodyChartWnd::SetRanges() {
    // The extent of everything drawn.
    double x0 = CMoodyChart::kReynoldsFrom, x1 = CMoodyChart::kReynoldsTo;
    // The limits start crossed over, so that the first factor between 0 and 1 replaces both: 0.005
    // makes y0 and y1 0.005. If they are still crossed or equal after all curves, the fallback
    // below gives the axis a range.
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
    // The margin of 5 % keeps the highest curve off the upper edge: a largest factor of 0.0096
    // becomes 0.01008, so the axis ends at 0.1 and not at 0.01.
    y1 = DecadeAbove(y1 * 1.05);
    const auto band = m_pBand->upperSeries()->points();
    // The band is rewritten only when its height changes. The size has to be tested first: on the
    // first call both edges are empty and have no point 0 to read. Exact comparison is enough,
    // because the same decade is computed to the same double.
    if (band.size() != 2 || band[0].y() != y1 || m_pBand->lowerSeries()->points()[0].y() != y0) {
        m_pBand->upperSeries()->replace(
            {QPointF(CMoodyChart::kLaminarBound, y1), QPointF(CMoodyChart::kTurbulentBound, y1)});
        m_pBand->lowerSeries()->replace(
            {QPointF(CMoodyChart::kLaminarBound, y0), QPointF(CMoodyChart::kTurbulentBound, y0)});
    }
    // Both ends go out to whole decades, so a chart whose smallest Reynolds number is 500 begins
    // at 100.
    m_pReynoldsAxis->SetRange(DecadeBelow(x0), DecadeAbove(x1));
    m_pFanningAxis->SetRange(y0, y1);
}

void CMoodyChartWnd::Rebuild() {
    // Compute comes first, as the drawing and the ranges read m_data. It returns true only when
    // the laminar line and the family are new, so an ordinary update leaves those series alone.
    if (m_data.Compute(m_doc))
        DrawFamily();
    DrawCase();
    SetRanges();

    std::string text = m_data.m_bAverage ? "transition blend on" : "transition blend off";
    if (m_data.m_bCasePoint)
        text = "This case: Re = " + FormatG(m_data.m_dCaseReynolds) +
               ", f = " + FormatG(m_data.m_dCaseFanning) +
               ", e/D = " + FormatG(m_data.m_case.dRelativeRoughness) + "    (" + text + ")";
    else
        text = "No calculation yet    (" + text + ")";
    m_pCase->setText(Q(text));
    // The hover text may quote the case's previous curve, so it goes until the pointer moves
    // again.
    m_pHover->clear();
}

QString CMoodyChartWnd::ExportTitle() const {
    // The units are asked for on each call, so the title follows the calculator's present choice;
    // an empty m_units gives the defaults of CPlotUnits.
    return Q("Moody chart (Fanning friction factor) - " +
             CaseTitle(m_doc, m_units ? m_units() : CPlotUnits{}));
}

QList<QString> CMoodyChartWnd::ReynoldsLabels() const {
    return m_pReynoldsAxis->Labels();
}

QList<QString> CMoodyChartWnd::FanningLabels() const {
    return m_pFanningAxis->Labels();
}

bool CMoodyChartWnd::ExportPng(const QString& path) {
    return ExportChartPng(*m_pView, path, m_pPngSize->Size(), ExportTitle());
}

void CMoodyChartWnd::OnHover(QPointF value, bool inside) {
    // Written as negations so that NaN is caught too. The logarithms below need a Reynolds number
    // above zero.
    if (!inside || !(value.x() > 0) || !(value.y() > 0)) {
        m_pHover->clear();
        return;
    }
    std::string text = "Re = " + FormatG(value.x()) + CPipeDoc::RegimeName(value.x()) +
                       "    f = " + FormatG(value.y());
    // The case's own curve at the nearest Reynolds number drawn.
    const CFrictionCurve& c = m_data.m_case;
    if (!c.adReynolds.empty()) {
        // Needs ascending Reynolds numbers, which ReynoldsSteps gives. lower_bound finds the first
        // point at or above the pointer, and the one before it is taken if it is nearer in the
        // logarithm, as the eye sees it on this axis. Between points at 1000 and 2000, a pointer
        // at 1450 takes 2000, since log(2000 / 1450) = 0.32 is less than log(1450 / 1000) = 0.37.
        // Beyond the last point, the last one is used.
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
    // A key that GraphWindowKey does not take gets the usual treatment of a widget.
    if (!GraphWindowKey(*this, *e, ID_GRAPHS_MOODYCHART))
        QWidget::keyPressEvent(e);
}
