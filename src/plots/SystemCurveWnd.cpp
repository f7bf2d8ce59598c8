/*
 * Turns one document's case into an interactive chart of pressure drop against flow. Rebuild is
 * the central path: Compute reads the units and solves the curve in SI, ShowRange writes the range
 * into the fields, and Draw converts the points and refills series, axes, bands and note. Document
 * updates, an accepted range, the default-range button and a unit change noticed on activation
 * lead there; the pressure drop checkbox only redraws. The range, the units and the last curve are
 * kept as shared state, which hovering and CSV export read without solving again.
 */
#include "plots/SystemCurveWnd.h"

#include "calc/PipeDoc.h"
#include "calc/StatusText.h"
#include "framework/NumberText.h"
#include "plots/CaseTitle.h"
#include "plots/ChartExport.h"
#include "plots/ChartView.h"
#include "plots/CurveCsv.h"
#include "plots/PngSizeBox.h"
#include "resources/CommandIds.h"
#include "units/Units.h"

#include <QAreaSeries>
#include <QBoxLayout>
#include <QChart>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A status text on one line.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// The new axis has no owner until Axis adds it to the chart. Eight minor ticks between two powers
// of ten mark the multiples 2 to 9.
QAbstractAxis* MakeAxis(bool bLog) {
    if (bLog) {
        auto* a = new QLogValueAxis;
        a->setBase(10);
        a->setLabelFormat(QStringLiteral("%g"));
        a->setMinorTickCount(8);
        return a;
    }
    auto* a = new QValueAxis;
    a->setLabelFormat(QStringLiteral("%g"));
    return a;
}

// On a logarithmic axis both ends must be above zero; Draw sees to that before calling. bNice lets
// Qt round the ends outwards, which suits the pressure drop; the flow axis passes false so that it
// ends exactly where the range does.
void SetAxisRange(QAbstractAxis* axis, double low, double high, bool bNice) {
    if (auto* l = qobject_cast<QLogValueAxis*>(axis)) {
        l->setRange(low, high);
        return;
    }
    auto* a = qobject_cast<QValueAxis*>(axis);
    if (!a)
        return;
    // The axis is kept from one range to the next: a tick interval of the
    // last range must never meet the new one (a step of 0.2 over thousands
    // would make ten thousand ticks), so the ticks are fixed while it moves.
    a->setTickType(QValueAxis::TicksFixed);
    a->setRange(low, high);
    if (bNice) {
        a->applyNiceNumbers();
    } else if (high > low) {
        // Ticks at round numbers inside the range asked for.
        const double raw = (high - low) / 6;
        const double decade = std::pow(10.0, std::floor(std::log10(raw)));
        // Picks a step of 1, 2, 5 or 10 times a power of ten that gives roughly six intervals. For
        // 0 to 1000, raw is 166.7 and decade 100, the ratio 1.67 falls below 3.5, and the step is
        // 200. For 0 to 0.5, raw is 0.083 and decade 0.01, the ratio 8.3 passes every bound, and
        // the step is 0.1.
        const double step = raw / decade < 1.5   ? decade
                            : raw / decade < 3.5 ? 2 * decade
                            : raw / decade < 7.5 ? 5 * decade
                                                 : 10 * decade;
        // Anchored at 0, the ticks fall on multiples of the step even when the range starts at an
        // uneven number. Dynamic ticks are switched on last, once the interval fits the new range.
        a->setTickAnchor(0);
        a->setTickInterval(step);
        a->setTickType(QValueAxis::TicksDynamic);
    }
}

// The range an axis ended up with.
void AxisRange(QAbstractAxis* axis, double& low, double& high) {
    if (auto* a = qobject_cast<QValueAxis*>(axis)) {
        low = a->min();
        high = a->max();
    } else if (auto* l = qobject_cast<QLogValueAxis*>(axis)) {
        low = l->min();
        high = l->max();
    }
}

} // namespace

// Builds the widgets without parents; the layout hands them to the window. The axes are not made
// here but by the first Draw, so Rebuild has to come last, when the fields, series and bands it
// fills exist.
CSystemCurveWnd::CSystemCurveWnd(CPipeDoc& doc, std::function<CPlotUnits()> units, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_unitSource(std::move(units)),
      m_pFrom(new QLineEdit), m_pTo(new QLineEdit), m_pPoints(new QLineEdit),
      m_pFlowUnit(new QLabel), m_pLogFlow(new QCheckBox(QStringLiteral("Log flow axis"))),
      m_pLogDrop(new QCheckBox(QStringLiteral("Log pressure drop axis"))), m_pNote(new QLabel),
      m_pHover(new QLabel), m_pPngSize(new CPngSizeBox), m_pChart(new QChart),
      m_pView(new CChartView(m_pChart)), m_pCurve(new QLineSeries),
      m_pOperating(new QScatterSeries), m_pBands{} {
    setWindowTitle(QStringLiteral("System Curve - Dravik"));
    // Closing destroys the window, so it must be created with new, and a pointer kept elsewhere
    // dangles after the close unless it is guarded.
    setAttribute(Qt::WA_DeleteOnClose);

    m_pFrom->setObjectName(QStringLiteral("From"));
    m_pTo->setObjectName(QStringLiteral("To"));
    m_pPoints->setObjectName(QStringLiteral("Points"));
    m_pLogFlow->setObjectName(QStringLiteral("LogFlow"));
    m_pLogDrop->setObjectName(QStringLiteral("LogPressureDrop"));
    m_pNote->setObjectName(QStringLiteral("Note"));
    m_pHover->setObjectName(QStringLiteral("Hover"));
    m_pNote->setWordWrap(true);
    // Texts that change with each calculation or pointer move never widen
    // the window: they take the width it has (the note wraps).
    for (QLabel* l : {m_pNote, m_pHover}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(0);
        l->setWordWrap(true);
    }
    for (QLineEdit* e : {m_pFrom, m_pTo, m_pPoints})
        e->setFixedWidth(110);
    // Reserves the width of this text so that switching between units no wider than it does not
    // shift the rest of the row.
    m_pFlowUnit->setMinimumWidth(QFontMetrics(m_pFlowUnit->font()).horizontalAdvance("m3/min") + 4);

    auto button = [this](const char* text, const char* name, void (CSystemCurveWnd::*fn)()) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        // fn is captured by value because the click comes long after this helper has returned.
        // Giving this as the context ends the connection with the window.
        connect(b, &QPushButton::clicked, this, [this, fn] { (this->*fn)(); });
        return b;
    };

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Flow from")));
    range->addWidget(m_pFrom);
    range->addWidget(new QLabel(QStringLiteral("to")));
    range->addWidget(m_pTo);
    range->addWidget(m_pFlowUnit);
    range->addSpacing(12);
    range->addWidget(new QLabel(QStringLiteral("Points")));
    range->addWidget(m_pPoints);
    QPushButton* apply = button("&Apply", "Apply", &CSystemCurveWnd::OnApply);
    range->addWidget(apply);
    range->addWidget(button("&Default Range", "DefaultRange", &CSystemCurveWnd::OnDefaultRange));
    range->addStretch(1);

    auto* options = new QHBoxLayout;
    options->addWidget(m_pLogFlow);
    options->addWidget(m_pLogDrop);
    options->addStretch(1);
    options->addWidget(m_pPngSize);
    options->addWidget(button("Export &PNG...", "ExportPng", &CSystemCurveWnd::OnExportPng));
    options->addWidget(button("Export &CSV...", "ExportCsv", &CSystemCurveWnd::OnExportCsv));
    options->addWidget(button("&Help", "Help", &CSystemCurveWnd::OnHelp));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(options);
    layout->addWidget(m_pNote);
    layout->addWidget(m_pView, 1);
    layout->addWidget(m_pHover);

    // Enter in a range field applies it.
    for (QLineEdit* e : {m_pFrom, m_pTo, m_pPoints})
        connect(e, &QLineEdit::returnPressed, this, [this] { OnApply(); });
    connect(m_pLogFlow, &QCheckBox::toggled, this, [this] { OnLogFlow(); });
    // Needs no new calculation: the kind of the vertical axis changes neither the flows nor their
    // drops. The flow checkbox does, because the spacing of the points depends on it.
    connect(m_pLogDrop, &QCheckBox::toggled, this, [this] { Draw(); });

    // Bands first, so that the curve and the point are drawn over them.
    const char* bandNames[3] = {kLaminarName, kTransitionName, kTurbulentName};
    const QColor bandColours[3] = {QColor(120, 170, 255, 60), QColor(255, 200, 60, 80),
                                   QColor(255, 110, 110, 50)};
    for (int i = 0; i < 3; ++i) {
        auto* band = new QAreaSeries;
        // An area series does not own its two edge lines, so they are made children of the band
        // and go when it goes.
        band->setUpperSeries(new QLineSeries(band));
        band->setLowerSeries(new QLineSeries(band));
        band->setName(QString::fromUtf8(bandNames[i]));
        band->setColor(bandColours[i]);
        band->setBorderColor(Qt::transparent);
        m_pChart->addSeries(band);
        m_pBands[i] = band;
    }
    m_pCurve->setName(QString::fromUtf8(kCurveName));
    m_pCurve->setPen(QPen(QColor(0, 60, 160), 2));
    m_pChart->addSeries(m_pCurve);
    m_pOperating->setName(QString::fromUtf8(kOperatingName));
    m_pOperating->setMarkerSize(11);
    m_pOperating->setColor(QColor(200, 0, 0));
    m_pChart->addSeries(m_pOperating);
    m_pChart->legend()->setAlignment(Qt::AlignBottom);

    m_pView->onHover = [this](QPointF v, bool inside) { OnHover(v, inside); };
    m_pView->setMinimumSize(640, 420);

    // Registered only when the window is complete, since an update from the document runs Rebuild
    // at once.
    m_doc.AddView(this);
    Rebuild();
}

CSystemCurveWnd::~CSystemCurveWnd() {
    // Takes the window off the document's list before it is gone, so no update reaches a dead
    // observer. The document is held by reference and must outlive the window.
    m_doc.RemoveView(this);
}

double CSystemCurveWnd::FlowShown(double si) const {
    return CUnits::FromSI(CUnits::VolumeFlow, m_units.nVolumeFlow, si);
}

double CSystemCurveWnd::DropShown(double si) const {
    return CUnits::FromSI(CUnits::Pressure, m_units.nPressureDrop, si);
}

void CSystemCurveWnd::OnDocUpdate(CDocObserver*) {
    Rebuild();
}

// The order matters: Compute settles units and range, ShowRange prints them in those units, and
// Draw plots with both.
void CSystemCurveWnd::Rebuild() {
    Compute();
    ShowRange();
    Draw();
}

double CSystemCurveWnd::ComputedFrom() const {
    // A logarithmic axis has no zero: a range from zero is drawn there from
    // the same fraction of its end as the default range starts at.
    if (m_pLogFlow->isChecked() && m_dFrom == 0)
        return m_dTo * (CSystemCurve::kDefaultFromFactor / CSystemCurve::kDefaultToFactor);
    return m_dFrom;
}

void CSystemCurveWnd::Compute() {
    // Units are fetched once per calculation and kept, so the fields, axes, hover text and CSV
    // agree until the next one. Without a source the units keep their initial values.
    if (m_unitSource)
        m_units = m_unitSource();
    m_strProblem.clear();
    // DefaultRange is called only while the user has no range of his own; an applied range
    // therefore survives new calculations of the document.
    if (!m_bOwnRange && !CSystemCurve::DefaultRange(m_doc, m_dFrom, m_dTo))
        m_strProblem = "There is no flow to draw a curve around: give a flow and calculate.";
    // When there is no flow to start from, the curve is replaced by an empty one, so that Draw
    // does not show points, bands or an operating point of an earlier case.
    if (m_strProblem.empty())
        m_strProblem =
            m_curve.Compute(m_doc, ComputedFrom(), m_dTo, m_nPoints, m_pLogFlow->isChecked());
    else
        m_curve = CSystemCurve{};
}

void CSystemCurveWnd::ShowRange() {
    m_pFlowUnit->setText(QString::fromUtf8(CUnits::Name(CUnits::VolumeFlow, m_units.nVolumeFlow)));
    // A failed default range leaves both ends 0, and the two fields are then blank rather than
    // showing zeros.
    const bool range = m_dTo > 0;
    // setText also clears the field's modified flag. OnLogFlow relies on this: a flag still set
    // after OnApply means the range was refused.
    m_pFrom->setText(range ? Q(FormatG(FlowShown(m_dFrom))) : QString());
    m_pTo->setText(range ? Q(FormatG(FlowShown(m_dTo))) : QString());
    m_pPoints->setText(QString::number(m_nPoints));
}

QAbstractAxis* CSystemCurveWnd::Axis(Qt::Orientation o, bool bLog, const QString& title) {
    // A reference to the member pointer, so the assignment below also updates m_pAxisX or
    // m_pAxisY.
    QAbstractAxis*& axis = o == Qt::Horizontal ? m_pAxisX : m_pAxisY;
    const bool isLog = qobject_cast<QLogValueAxis*>(axis) != nullptr;
    if (!axis || isLog != bLog) {
        if (axis) {
            // removeAxis gives ownership back to the caller, so the old axis has to be deleted
            // here.
            m_pChart->removeAxis(axis);
            delete axis;
        }
        axis = MakeAxis(bLog);
        m_pChart->addAxis(axis, o == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        // Every series, bands included, must be attached to the new axis, or it would no longer be
        // placed by its scale. The axis has to be in the chart before this.
        for (QAbstractSeries* s : m_pChart->series())
            s->attachAxis(axis);
    }
    if (axis->titleText() != title)
        axis->setTitleText(title);
    return axis;
}

void CSystemCurveWnd::SetBand(QAreaSeries* band, double from, double to, double yLow,
                              double yHigh) {
    QList<QPointF> upper, lower;
    // A band whose start is not below its end gets empty edges and disappears. Draw uses this for
    // regimes outside the visible flows instead of hiding the series.
    if (to > from) {
        upper = {QPointF(from, yHigh), QPointF(to, yHigh)};
        lower = {QPointF(from, yLow), QPointF(to, yLow)};
    }
    band->upperSeries()->replace(upper);
    band->lowerSeries()->replace(lower);
}

void CSystemCurveWnd::ShowNote(std::int16_t warning, bool drawn) {
    // One message at a time, by urgency: a problem that prevented the curve, then the first failed
    // flow, then overflow, then a warning of a solved point. The remark about the logarithmic axis
    // comes last and only when there is a curve.
    std::string note = m_strProblem;
    if (note.empty() && m_curve.m_nFirstError != 0)
        note =
            "Some flows could not be solved: " + OneLine(StatusMessageText(m_curve.m_nFirstError));
    else if (note.empty() && m_curve.m_bOverflow)
        note = "Some flows give numbers too large to draw; they are left out.";
    else if (note.empty() && warning != 0)
        note = "The calculation warns: " + OneLine(StatusMessageText(warning));
    if (note.empty() && m_pLogFlow->isChecked() && m_dFrom == 0 && drawn)
        note = "A logarithmic flow axis has no zero: the curve is drawn from " +
               FormatG(FlowShown(ComputedFrom())) + " " +
               CUnits::Name(CUnits::VolumeFlow, m_units.nVolumeFlow) +
               "; the range still starts at 0 for the linear axis.";
    if (m_pNote->text() != Q(note))
        m_pNote->setText(Q(note));
    m_pNote->setVisible(!note.empty());
}

void CSystemCurveWnd::Draw() {

    QList<QPointF> points;
    std::int16_t warning = 0;
    for (const CCurvePoint& p : m_curve.m_aPoints) {
        points.append(QPointF(FlowShown(p.dVolumeFlow), DropShown(p.dPressureDrop)));
        // A solved point can still carry a positive status, which is treated as a warning. Only
        // the first one, in order of flow, is passed to the note.
        if (p.nStatus > 0 && warning == 0)
            warning = p.nStatus;
    }
    m_pCurve->replace(points);
    QList<QPointF> operating;
    if (m_curve.m_bOperatingPoint)
        operating.append(QPointF(FlowShown(m_curve.m_dOperatingFlow),
                                 DropShown(m_curve.m_dOperatingPressureDrop)));
    m_pOperating->replace(operating);

    ShowNote(warning, !points.isEmpty());

    const std::string flowUnit = CUnits::Name(CUnits::VolumeFlow, m_units.nVolumeFlow);
    const std::string dropUnit = CUnits::Name(CUnits::Pressure, m_units.nPressureDrop);
    // The case the curve is drawn for, with the numbers that shape it.
    const QString title = Q(CaseTitle(m_doc, m_units));
    if (m_pChart->title() != title)
        m_pChart->setTitle(title);

    // The ranges of the axes: the flows asked for, the pressure drops found.
    const bool logFlow = m_pLogFlow->isChecked(), logDrop = m_pLogDrop->isChecked();
    // Placeholder ranges for an empty chart, above zero so that they also suit logarithmic axes.
    double x0 = 1, x1 = 10, y0 = 1, y1 = 10;
    if (!points.isEmpty()) {
        // The flow axis covers the range asked for rather than the points found, so flows left out
        // show as a gap instead of shrinking the axis.
        x0 = FlowShown(ComputedFrom());
        x1 = FlowShown(m_dTo);
        // A logarithmic axis starts at the smallest drop above zero (a drop
        // that underflowed to zero has no place on it).
        y0 = std::numeric_limits<double>::max();
        y1 = 0;
        for (const QPointF& p : points + operating) {
            if (p.y() > 0)
                y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        // No drop above zero was found, for instance when every drop underflowed, and y0 still
        // holds its huge starting value; the placeholder range takes over.
        if (!(y1 > 0)) {
            y0 = 1;
            y1 = 10;
        }
        y0 = std::min(y0, y1);
        // Widens the flow axis so that the operating point stays visible even outside the user's
        // range. A flow of zero or less is skipped on a logarithmic axis, which has no place for
        // it.
        if (!operating.isEmpty() && !(logFlow && operating.front().x() <= 0)) {
            x0 = std::min(x0, operating.front().x());
            x1 = std::max(x1, operating.front().x());
        }
        const double top = std::numeric_limits<double>::max();
        if (logDrop) {
            y0 /= 1.25;
            // Leaves headroom by a factor, since equal margins on a logarithmic axis are equal
            // ratios. The comparison comes first because multiplying a drop near the largest
            // double would give infinity.
            y1 = y1 < top / 1.25 ? y1 * 1.25 : top;
        } else {
            y0 = 0;
            y1 = y1 < top / 1.05 ? y1 * 1.05 : top;
        }
        if (!(x1 > x0))
            x1 = x0 * 2;
    }

    QAbstractAxis* ax = Axis(Qt::Horizontal, logFlow, Q("Volume flow [" + flowUnit + "]"));
    QAbstractAxis* ay = Axis(Qt::Vertical, logDrop, Q("Pressure drop [" + dropUnit + "]"));
    SetAxisRange(ax, x0, x1, false);
    SetAxisRange(ay, y0, y1, true);
    // Rounding to nice numbers may have widened the axis, so its real ends are read back;
    // otherwise the bands would stop short of the plot's edges.
    AxisRange(ay, y0, y1);

    // The bands fill the plot's height over the flows of their regime.
    const double qLam = FlowShown(m_curve.m_dLaminarFlow);
    const double qTurb = FlowShown(m_curve.m_dTurbulentFlow);
    const bool bands = !points.isEmpty() && qLam > 0;
    // Each regime is clipped to the visible flows. With x0 = 1, x1 = 10, qLam = 4 and qTurb = 7.6
    // the bands run 1 to 4, 4 to 7.6 and 7.6 to 10. With qLam = 12 the first fills 1 to 10, and
    // the others start beyond x1, so SetBand empties them.
    SetBand(m_pBands[0], x0, bands ? std::min(qLam, x1) : x0, y0, y1);
    SetBand(m_pBands[1], bands ? std::max(qLam, x0) : x0, bands ? std::min(qTurb, x1) : x0, y0, y1);
    SetBand(m_pBands[2], bands ? std::max(qTurb, x0) : x0, bands ? x1 : x0, y0, y1);
    // The readout belonged to the curve or units just replaced; the next pointer move fills it
    // again.
    m_pHover->clear();
}

void CSystemCurveWnd::OnApply() {
    double from = 0, to = 0;
    float points = 0;
    const bool ok = ParseFieldDouble(m_pFrom->text().toStdString(), from) &&
                    ParseFieldDouble(m_pTo->text().toStdString(), to) &&
                    ParseFieldNumber(m_pPoints->text().toStdString(), points);
    // Converts with the units the fields were last printed in, which is what the unit label beside
    // them shows.
    const double siFrom = CUnits::ToSI(CUnits::VolumeFlow, m_units.nVolumeFlow, from);
    const double siTo = CUnits::ToSI(CUnits::VolumeFlow, m_units.nVolumeFlow, to);
    // The count must be a whole number, and the size limit keeps the conversion to int defined.
    // Text such as 20.5 gives 0, which CheckRange refuses because it wants at least 2 points.
    const int n = ok && points == std::floor(points) && std::fabs(points) < 1e9f
                      ? static_cast<int>(points)
                      : 0;
    // A logarithmic axis draws a range from zero from a little above it
    // (and says so), so the range itself is checked as a linear one.
    std::string problem =
        ok ? CSystemCurve::CheckRange(siFrom, siTo, n) : std::string("Please enter a number.");
    if (!problem.empty()) {
        // A refusal leaves the range, the curve and the typed text as they were; only the note
        // changes.
        m_pNote->setText(Q(problem));
        m_pNote->setVisible(true);
        return;
    }
    m_dFrom = siFrom;
    m_dTo = siTo;
    m_nPoints = n;
    m_bOwnRange = true;
    Rebuild();
}

void CSystemCurveWnd::OnLogFlow() {
    // A range typed and not yet applied is taken over first, as Apply
    // would: switching the axis never throws it away. A range refused
    // keeps its text and the note says why.
    if (m_pFrom->isModified() || m_pTo->isModified() || m_pPoints->isModified()) {
        // If accepted, this has already rebuilt everything with the new state of the checkbox, so
        // nothing more is needed after it.
        OnApply();
        if (m_pFrom->isModified() || m_pTo->isModified() || m_pPoints->isModified()) {
            // The message is saved first because Draw rewrites the note. Compute and Draw are
            // called without ShowRange, which would overwrite the text the user still has to
            // correct.
            const QString refused = m_pNote->text();
            Compute();
            Draw();
            m_pNote->setText(refused);
            m_pNote->setVisible(true);
        }
        return;
    }
    Rebuild();
}

void CSystemCurveWnd::OnDefaultRange() {
    // Lets the range follow the document again. The point count is reset too, while the axis
    // checkboxes keep their state.
    m_bOwnRange = false;
    m_nPoints = CSystemCurve::kDefaultPoints;
    Rebuild();
}

bool CSystemCurveWnd::ExportPng(const QString& path) {
    return ExportChartPng(*m_pView, path, m_pPngSize->Size(), ExportTitle());
}

QString CSystemCurveWnd::ExportTitle() const {
    return Q("System curve - " + CaseTitle(m_doc, m_units));
}

bool CSystemCurveWnd::ExportCsv(const QString& path) {
    // Writes the points last computed, in the units on screen, so the file matches the chart.
    return ExportTextFile(path,
                          SystemCurveCsv(m_curve, m_units.nVolumeFlow, m_units.nPressureDrop));
}

void CSystemCurveWnd::OnExportPng() {
    AskAndExportChartPng(this, *m_pView, QStringLiteral("Export System Curve"),
                         QStringLiteral("system-curve.png"), m_pPngSize->Size(), ExportTitle());
}

void CSystemCurveWnd::OnExportCsv() {
    const QString path = AskSaveFileName(
        this, QStringLiteral("Export System Curve Points"), QStringLiteral("system-curve.csv"),
        QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    // An empty name means that no file was chosen, and nothing is written.
    if (!path.isEmpty())
        ExportCsv(path);
}

void CSystemCurveWnd::OnHelp() {
    ShowGraphHelp(ID_GRAPHS_SYSTEMCURVE);
}

void CSystemCurveWnd::OnHover(QPointF value, bool inside) {
    if (!inside || m_curve.m_aPoints.empty()) {
        m_pHover->clear();
        return;
    }
    // The point of the curve nearest to the pointer's flow.
    const CCurvePoint* best = nullptr;
    double bestDistance = 0;
    for (const CCurvePoint& p : m_curve.m_aPoints) {
        const double d = std::fabs(FlowShown(p.dVolumeFlow) - value.x());
        // Only the horizontal distance counts, measured in the shown unit even on a logarithmic
        // axis. The strict comparison keeps the earlier point on a tie: with flows 1 and 2 and the
        // pointer at 1.5, the point at 1 is shown.
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    const std::string flowUnit = CUnits::Name(CUnits::VolumeFlow, m_units.nVolumeFlow);
    const std::string dropUnit = CUnits::Name(CUnits::Pressure, m_units.nPressureDrop);
    // At zero flow there is no Reynolds number and no friction factor.
    const std::string flow = best->dReynolds > 0 ? "    Re = " + FormatG(best->dReynolds) +
                                                       CPipeDoc::RegimeName(best->dReynolds) +
                                                       "    f = " + FormatG(best->dFanning)
                                                 : std::string("    no flow");
    // The two escaped bytes are the UTF-8 form of the Greek capital delta. The escape ends at the
    // P because that is no hexadecimal digit; a letter from A to F there would be read as part of
    // it.
    m_pHover->setText(Q("Q = " + FormatG(FlowShown(best->dVolumeFlow)) + " " + flowUnit +
                        "    \xce\x94P = " + FormatG(DropShown(best->dPressureDrop)) + " " +
                        dropUnit + flow + "    (pointer: " + FormatG(value.x()) + " " + flowUnit +
                        ", " + FormatG(value.y()) + " " + dropUnit + ")"));
}

QString CSystemCurveWnd::HoverText() const {
    return m_pHover->text();
}

QString CSystemCurveWnd::NoteText() const {
    // isVisible also requires the window itself to be shown, so this gives an empty text before
    // that, whatever the label holds.
    return m_pNote->isVisible() ? m_pNote->text() : QString();
}

void CSystemCurveWnd::keyPressEvent(QKeyEvent* e) {
    // The keys shared by the graph windows are tried first; what is not handled there goes on to
    // Qt.
    if (!GraphWindowKey(*this, *e, ID_GRAPHS_SYSTEMCURVE))
        QWidget::keyPressEvent(e);
}

void CSystemCurveWnd::changeEvent(QEvent* e) {
    // Activation is the moment to compare units, since the source is only asked, never announces a
    // change. Comparing first avoids solving the whole curve again each time the window is brought
    // forward.
    QWidget::changeEvent(e);
    // The calculator's units may have changed while another window was active.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_unitSource &&
        !(m_unitSource() == m_units))
        Rebuild();
}
