/*
 * Finds where a pump typed in as points meets the line's system curve, and shows the point as text
 * and as a chart. A new sheet, an edited cell, a paste, another boundary or another destination
 * all lead to Recompute, which reads the line and the points, solves, samples the system curve,
 * writes the readout and calls Draw. The pump, the result and the sampled curve are kept as
 * members, so the CSV export writes what the last Recompute left without solving again. Flows are
 * held in m3/s and turned into m3/h for display and export.
 */
#include "line/ui/PumpPage.h"

#include "batch/CaseTable.h"
#include "batch/QuantityText.h"
#include "casefile/CaseFile.h"
#include "casefile/FileNameService.h"
#include "framework/MessageBoxService.h"
#include "line/LinePump.h"
#include "line/LineSolver.h"
#include "line/ui/LineRunner.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace {
constexpr double kM3h = 1.0 / 3600.0; // m3/s in one m3/h

// NaN stands for a value that could not be worked out and is shown as a dash, so the readout keeps
// its layout when, say, no NPSH column was given.
std::string Num(double v, int digits = 4) {
    return std::isnan(v) ? std::string("-") : CQuantityText::FormatNumber(v, digits);
}
} // namespace

CPumpPage::CPumpPage(const CLineRunner& runner, QWidget* parent)
    : QWidget(parent), m_runner(runner), m_pModel(new QStandardItemModel(8, ColumnCount, this)) {
    m_pModel->setHorizontalHeaderLabels({QStringLiteral("Flow [m3/h]"), QStringLiteral("Head [m]"),
                                         QStringLiteral("Efficiency [%]"),
                                         QStringLiteral("NPSH required [m]")});
    m_pTable = new QTableView(this);
    m_pTable->setObjectName(QStringLiteral("pumpPoints"));
    m_pTable->setModel(m_pModel);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The page sees the table's keys first, so eventFilter can take Ctrl+V before the table does.
    m_pTable->installEventFilter(this);
    m_pBoundary = new QSpinBox(this);
    m_pBoundary->setObjectName(QStringLiteral("pumpBoundary"));
    // Only boundary 0 can be chosen until SetSheet knows how many segments there are.
    m_pBoundary->setRange(0, 0);
    m_pDestination = new QLineEdit(this);
    m_pDestination->setObjectName(QStringLiteral("destination"));
    m_pReadout = new QLabel(this);
    m_pReadout->setObjectName(QStringLiteral("operatingPoint"));
    m_pReadout->setWordWrap(true);
    m_pReadout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pReadout->setMinimumWidth(200);
    m_pChart = new QChartView(new QChart, this);
    m_pChart->setObjectName(QStringLiteral("pumpChart"));
    m_pChart->setRenderHint(QPainter::Antialiasing);
    m_pChart->setMinimumSize(240, 180);
    m_pWidth = new QSpinBox(this);
    m_pHeight = new QSpinBox(this);
    m_pWidth->setRange(200, 8000);
    m_pHeight->setRange(150, 8000);
    m_pWidth->setValue(1200);
    m_pHeight->setValue(800);
    auto* png = new QPushButton(QStringLiteral("Export &Picture..."), this);
    png->setObjectName(QStringLiteral("exportPng"));
    auto* csv = new QPushButton(QStringLiteral("Export &CSV..."), this);
    csv->setObjectName(QStringLiteral("exportCsv"));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Pump at boundary (0: before segment 1)"), this), 0,
                    0);
    form->addWidget(m_pBoundary, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Destination pressure (abs) [bar]"), this), 1, 0);
    form->addWidget(m_pDestination, 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(
        QStringLiteral("Pump points (type, or paste from a spreadsheet with Ctrl+V):"), this));
    left->addWidget(m_pTable, 1);
    left->addLayout(form);
    left->addWidget(m_pReadout);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(new QLabel(QStringLiteral("Picture size"), this));
    exportRow->addWidget(m_pWidth);
    exportRow->addWidget(new QLabel(QStringLiteral("x"), this));
    exportRow->addWidget(m_pHeight);
    exportRow->addWidget(png);
    exportRow->addWidget(csv);
    exportRow->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pChart, 1);
    right->addLayout(exportRow);
    auto* h = new QHBoxLayout(this);
    h->addLayout(left, 2);
    h->addLayout(right, 3);

    // Connected last, so that filling the widgets above does not set off Recompute before the page
    // is built.
    connect(m_pModel, &QStandardItemModel::dataChanged, this, [this] { Recompute(); });
    connect(m_pBoundary, &QSpinBox::valueChanged, this, [this] { Recompute(); });
    connect(m_pDestination, &QLineEdit::editingFinished, this, [this] { Recompute(); });
    connect(png, &QPushButton::clicked, this, [this] { OnExportPng(); });
    connect(csv, &QPushButton::clicked, this, [this] { OnExportCsv(); });
}

// Takes over the line as it is now. The sheet is stored before the boundary's range changes,
// because a shorter line can clamp the value (4 becomes 3 on a line of three segments) and the
// spin box then runs Recompute at once on m_sheet.
void CPumpPage::SetSheet(const CLineSheet& sheet) {
    const bool first = m_sheet.Segments() == 0;
    m_sheet = sheet;
    m_pBoundary->setRange(0, std::max(0, sheet.Segments()));
    // The destination is filled in while no sheet with segments has been held before, or when the
    // field is empty; otherwise the user's own entry survives each edit of the line.
    if (first || m_pDestination->text().isEmpty()) {
        // The line's own outlet pressure when it gives one, else a tank open
        // to the atmosphere.
        double si = 101325;
        const std::string out = sheet.LineValue("outlet_pressure");
        if (!out.empty())
            CQuantityText::Parse(out, CQuantityText::Pressure, si, sheet.Unit("outlet_pressure"));
        // Written in bar, the unit Recompute passes when it parses the field: 101325 Pa becomes
        // 1.01325. setText does not raise editingFinished, so the call below is what brings the
        // page up to date.
        m_pDestination->setText(QString::fromStdString(CQuantityText::FormatNumber(
            CQuantityText::FromSI(CQuantityText::Pressure, "bar", si), 8)));
    }
    Recompute();
}

// Returns true with m_pump filled, or false with m_pump empty and the reason in
// m_strPointsMessage.
bool CPumpPage::ReadPoints() {
    // The table as the pump file of the command line, read by the core's
    // reader, so a curve means here what it means there.
    int rows = 0;
    bool eff = false, npsh = false;
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        std::vector<std::string> row(ColumnCount);
        bool any = false;
        for (int c = 0; c < ColumnCount; ++c) {
            const QStandardItem* item = m_pModel->item(r, c);
            // A cell never filled has no item and counts as blank.
            row[static_cast<std::size_t>(c)] =
                item ? item->text().trimmed().toStdString() : std::string();
            any = any || !row[static_cast<std::size_t>(c)].empty();
        }
        // Blank rows are passed over wherever they stand, so gaps between points do no harm.
        if (!any)
            continue;
        // One filled cell is enough to bring in its column for all rows; the rows without a value
        // then send an empty cell, which keeps the columns aligned with the header.
        eff = eff || !row[ColEfficiency].empty();
        npsh = npsh || !row[ColNpsh].empty();
        cells.push_back(row);
    }
    // Only the columns given: a column of blanks would be a curve of blanks.
    std::string text = std::string("volume_flow [m3/h],head [m]") + (eff ? ",efficiency [%]" : "") +
                       (npsh ? ",npsh_required [m]" : "") + "\n";
    for (const auto& row : cells) {
        // Quoted because a typed cell may itself hold a comma, which would otherwise count as a
        // column break.
        text += CCaseTable::QuoteCell(row[ColFlow]) + "," + CCaseTable::QuoteCell(row[ColHead]);
        if (eff)
            text += "," + CCaseTable::QuoteCell(row[ColEfficiency]);
        if (npsh)
            text += "," + CCaseTable::QuoteCell(row[ColNpsh]);
        text += "\n";
        ++rows;
    }
    // Emptied before reading, and again on failure, since Draw and ExportCsv decide by Empty()
    // whether there is a curve.
    m_pump = CPumpCurve();
    if (rows == 0) {
        m_strPointsMessage = "no points yet: give at least three of flow and head";
        return false;
    }
    m_strPointsMessage = m_pump.ReadCsv(text);
    if (!m_strPointsMessage.empty())
        m_pump = CPumpCurve();
    return m_strPointsMessage.empty();
}

// Works the whole page out again from the widgets and m_sheet. The flag stops a signal raised
// meanwhile from starting a second run inside the first; Paste holds the same flag to put off the
// work until its last cell is in.
void CPumpPage::Recompute() {
    if (m_bComputing)
        return;
    m_bComputing = true;
    // Cleared first, so a run that fails leaves no earlier operating point or system curve for the
    // chart or the CSV.
    m_result = CPumpOperation::SResult();
    m_adSystemFlow.clear();
    m_adSystemHead.clear();
    CLine line;
    std::string message = m_runner.Read(m_sheet, line);
    double dest = 0;
    if (message.empty())
        message = CQuantityText::Parse(m_pDestination->text().toStdString(),
                                       CQuantityText::Pressure, dest, "bar");
    // Read even when the line has failed, so the pump's own curve can still be drawn.
    const bool pump = ReadPoints();
    if (message.empty() && pump) {
        m_result =
            CLinePump::Solve(m_runner.LineSolver(), line, m_pump, m_pBoundary->value(), dest);
        SLineResult scratch;
        // The system curve needs the line's input worked out at some flow; half the pump's largest
        // flow is used. The line result left in scratch is not used further.
        CPumpOperation::SInput in = CLinePump::Input(
            m_runner.LineSolver(), line, m_pBoundary->value(), dest, m_pump.MaxFlow() / 2, scratch);
        // The curve runs a fifth past the operating point when that reaches beyond the pump's last
        // point: with a largest flow of 0.010 m3/s and a solution at 0.009, it ends at 0.0108.
        const double top =
            std::max(m_pump.MaxFlow(), m_result.Solved() ? 1.2 * m_result.m_dFlow : 0.0);
        // Both ends are included, giving kCurvePoints + 1 flows starting at zero. Multiplying by
        // top first keeps the division in floating point.
        for (int i = 0; i <= kCurvePoints; ++i)
            m_adSystemFlow.push_back(top * i / kCurvePoints);
        m_adSystemHead = CPumpOperation::SystemCurve(in, m_adSystemFlow);
    }
    // The first cause wins: the line or the destination pressure, then the pump points, then the
    // solver's own message.
    if (!message.empty())
        m_pReadout->setText(QStringLiteral("No operating point: the line: %1")
                                .arg(QString::fromStdString(message)));
    else if (!pump)
        m_pReadout->setText(QStringLiteral("No operating point: the pump: %1")
                                .arg(QString::fromStdString(m_strPointsMessage)));
    else if (!m_result.Solved())
        m_pReadout->setText(QStringLiteral("No operating point: %1")
                                .arg(QString::fromStdString(m_result.m_strMessage)));
    else {
        // Results are in SI units and efficiency is a fraction: 0.01 m3/s reads as 10 L/s and 36
        // m3/h, and 0.75 as 75 %.
        const CPumpOperation::SResult& r = m_result;
        std::string text =
            "Operating point: " + Num(r.m_dFlow * 1e3) + " L/s (" + Num(r.m_dFlow / kM3h) +
            " m3/h) at " + Num(r.m_dHead) + " m head\nEfficiency " + Num(r.m_dEfficiency * 100, 3) +
            " %, shaft power " + Num(r.m_dPower / 1e3) + " kW (fluid power " +
            Num(r.m_dFluidPower / 1e3) + " kW)\nNPSH available " + Num(r.m_dNpshAvailable) +
            " m, required " + Num(r.m_dNpshRequired) + " m, margin " + Num(r.m_dNpshMargin) +
            " m (at least " + Num(r.m_dMarginLimit, 3) + " m wanted)\nStatic head " +
            Num(r.m_dStaticHead) + " m";
        // Warnings accompany a solved point and do not withhold it.
        for (const std::string& w : r.m_astrWarnings)
            text += "\n\u26a0 " + w;
        m_pReadout->setText(QString::fromStdString(text));
    }
    Draw();
    m_bComputing = false;
}

// Builds the chart anew from m_pump, m_result and the sampled system curve. Without a pump curve
// only the title remains.
void CPumpPage::Draw() {
    QChart* chart = m_pChart->chart();
    chart->removeAllSeries();
    // Removed axes are the caller's to delete.
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    const QString tag = QString::fromStdString(m_sheet.LineValue("line"));
    chart->setTitle(QStringLiteral("Pump on line %1").arg(tag));
    if (m_pump.Empty())
        return;
    auto* ax = new QValueAxis;
    ax->setTitleText(QStringLiteral("Flow [m3/h]"));
    auto* ay = new QValueAxis;
    ay->setTitleText(QStringLiteral("Head [m]"));
    chart->addAxis(ax, Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
    // Both limits start at zero, so zero head stays in view; a system head below zero pulls ymin
    // down with it.
    double xmax = m_pump.MaxFlow() / kM3h, ymax = 0, ymin = 0;
    // The series must join the chart before its axes can be attached, and both axes are already in
    // the chart by now.
    auto attach = [&](QXYSeries* s) {
        chart->addSeries(s);
        s->attachAxis(ax);
        s->attachAxis(ay);
    };
    auto* curve = new QLineSeries;
    curve->setName(QStringLiteral("Pump curve"));
    // Sampled from the smallest to the largest flow of the points only, so the curve is not drawn
    // beyond what was given.
    for (int i = 0; i <= kCurvePoints; ++i) {
        const double q =
            m_pump.MinFlow() + (m_pump.MaxFlow() - m_pump.MinFlow()) * i / kCurvePoints;
        curve->append(q / kM3h, m_pump.Head(q));
        ymax = std::max(ymax, m_pump.Head(q));
    }
    curve->setPen(QPen(QColor(20, 80, 170), 2));
    attach(curve);
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("Pump points"));
    points->setMarkerSize(7);
    for (const CPumpCurve::SPoint& p : m_pump.Points())
        points->append(p.m_dFlow / kM3h, p.m_dHead);
    attach(points);
    auto* system = new QLineSeries;
    system->setName(QStringLiteral("System curve"));
    // The two lists are read by one index, so there must be a head for each flow. A NaN head is
    // left out of the series and of the limits.
    for (std::size_t i = 0; i < m_adSystemFlow.size(); ++i)
        if (!std::isnan(m_adSystemHead[i])) {
            system->append(m_adSystemFlow[i] / kM3h, m_adSystemHead[i]);
            ymax = std::max(ymax, m_adSystemHead[i]);
            ymin = std::min(ymin, m_adSystemHead[i]);
            xmax = std::max(xmax, m_adSystemFlow[i] / kM3h);
        }
    system->setPen(QPen(QColor(200, 60, 30), 2));
    attach(system);
    if (m_result.Solved()) {
        auto* op = new QScatterSeries;
        op->setName(QStringLiteral("Operating point"));
        op->setMarkerSize(12);
        op->setColor(Qt::black);
        op->append(m_result.m_dFlow / kM3h, m_result.m_dHead);
        attach(op);
    }
    ax->setRange(0, xmax > 0 ? xmax : 1);
    // The top gets 8 % of headroom, 50 m giving an axis to 54 m; if no head rises above ymin the
    // axis is made 1 m high instead.
    ay->setRange(ymin, ymax > ymin ? ymax * 1.08 : ymin + 1);
}

// Writes tab-separated rows into the table from the current cell onwards, or from the top left
// when there is none.
void CPumpPage::Paste(const std::string& text) {
    QModelIndex at = m_pTable->currentIndex();
    int row = at.isValid() ? at.row() : 0;
    const int column = at.isValid() ? at.column() : 0;
    // Each setItem would otherwise run Recompute on a half-pasted table; the single call at the
    // end does the work once.
    m_bComputing = true;
    for (const QString& line : QString::fromStdString(text).split('\n')) {
        const QStringList cells = line.trimmed().isEmpty() ? QStringList() : line.split('\t');
        if (cells.isEmpty())
            continue;
        // Only the first cell of a row is tested here, and a skipped row takes up no table row.
        // The other cells go in as they are and are judged by ReadPoints.
        double v = 0;
        if (!CQuantityText::ParseNumber(cells.front().trimmed().toStdString(), v))
            continue; // a row of names
        // The table grows as needed: three rows pasted at the last of eight leave it with ten.
        if (row >= m_pModel->rowCount())
            m_pModel->setRowCount(row + 1);
        // Cells past the last column are dropped.
        for (int c = 0; c < cells.size() && column + c < ColumnCount; ++c)
            m_pModel->setItem(row, column + c, new QStandardItem(cells[c].trimmed()));
        ++row;
    }
    m_bComputing = false;
    Recompute();
}

bool CPumpPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_pTable && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
        Paste(QApplication::clipboard()->text().toStdString());
        // True ends the key's handling, so the table does not act on it too.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// The chart on screen is resized, grabbed and put back to its old size before the file is written,
// so a failed save leaves the page as it was.
std::string CPumpPage::ExportPng(const std::string& path, int width, int height) {
    const QSize old = m_pChart->size();
    m_pChart->resize(width, height);
    const QPixmap picture = m_pChart->grab();
    m_pChart->resize(old);
    if (!picture.save(QString::fromStdString(path), "PNG"))
        return "the picture cannot be written";
    return {};
}

// One row for each sampled flow of the system curve; when there is none, the file holds just the
// header.
std::string CPumpPage::ExportCsv(const std::string& path) const {
    std::string out = "volume_flow [m3/h],pump_head [m],system_head [m]\n";
    for (std::size_t i = 0; i < m_adSystemFlow.size(); ++i) {
        const double q = m_adSystemFlow[i];
        // Outside the pump's range its head is left blank: for points from 2 to 10 m3/h, the row
        // at zero flow has only a system head.
        const bool onCurve = !m_pump.Empty() && q >= m_pump.MinFlow() && q <= m_pump.MaxFlow();
        out += CQuantityText::FormatNumber(q / kM3h) + "," +
               (onCurve ? CQuantityText::FormatNumber(m_pump.Head(q)) : std::string()) + "," +
               (std::isnan(m_adSystemHead[i]) ? std::string()
                                              : CQuantityText::FormatNumber(m_adSystemHead[i])) +
               "\n";
    }
    return CCaseFile::WriteText(path, out);
}

void CPumpPage::OnExportPng() {
    const std::string path = AfxAskFileName(CFileNameService::SavePicture, "pump.png");
    // An empty name is taken as a cancelled choice and ends the command without a message.
    if (path.empty())
        return;
    const std::string message = ExportPng(path, m_pWidth->value(), m_pHeight->value());
    if (!message.empty())
        AfxMessageBox("\"" + path + "\": " + message, MB_OK);
}

void CPumpPage::OnExportCsv() {
    const std::string path = AfxAskFileName(CFileNameService::SaveTable, "pump.csv");
    if (path.empty())
        return;
    const std::string message = ExportCsv(path);
    if (!message.empty())
        AfxMessageBox("\"" + path + "\": " + message, MB_OK);
}
