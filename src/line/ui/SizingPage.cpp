/*
 * Sizes a line's segments against typed criteria and shows the outcome in two linked tables.
 * Recompute reads the sheet through the runner, parses the criteria, runs CLineSizer and refills
 * the segment table; ShowCandidates then fills the lower table for the current segment, and
 * OnApply hands a pipe name to the callback. Both find their data in m_result by row number, so
 * the table rows must keep the order of the result's arrays. The page does not edit its sheet: an
 * applied size shows once SetSheet brings a new one.
 */
#include "line/ui/SizingPage.h"

#include "batch/QuantityText.h"
#include "line/ui/LineRunner.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Items are editable by default, so this is switched off here: the tables only show results. The
// model that a row is appended to takes ownership of its items.
QStandardItem* Item(const std::string& text, bool number = false) {
    auto* i = new QStandardItem(QString::fromStdString(text));
    i->setEditable(false);
    if (number)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

std::string Num(double v, int digits = 4) {
    return CQuantityText::FormatNumber(v, digits);
}

// A criterion field: "" is the default (0), else a positive number.
bool Criterion(const QLineEdit* e, double scale, double& value, std::string& message) {
    const std::string text = e->text().trimmed().toStdString();
    // Cleared first, so a blank field gives 0 whatever the caller's criteria held before.
    value = 0;
    if (text.empty())
        return true;
    // Zero is refused when typed, since 0 already stands for a blank field.
    if (!CQuantityText::ParseNumber(text, value) || value <= 0) {
        message = "\"" + text + "\" is not a positive number";
        return false;
    }
    // Brings the typed unit to the one the sizer uses: with scale 1e3, a drop typed as 25 kPa
    // becomes 25000 Pa.
    value *= scale;
    return true;
}

} // namespace

// Builds the widgets and connects them but computes nothing, so both tables stay empty until
// SetSheet is called or a field is finished. The runner is kept by reference and has to outlive
// the page.
CSizingPage::CSizingPage(const CLineRunner& runner, QWidget* parent)
    : QWidget(parent), m_runner(runner) {
    m_pFamily = new QLineEdit(QStringLiteral("Sch 40"), this);
    m_pFamily->setObjectName(QStringLiteral("family"));
    m_pMaxVelocity = new QLineEdit(this);
    m_pMaxVelocity->setObjectName(QStringLiteral("maxVelocity"));
    m_pMaxDrop = new QLineEdit(this);
    m_pMaxDrop->setObjectName(QStringLiteral("maxDrop"));
    m_pMinVelocity = new QLineEdit(this);
    m_pMinVelocity->setObjectName(QStringLiteral("minVelocity"));
    m_pMinVelocity->setPlaceholderText(QStringLiteral("none"));
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Catalogue family (names holding)"), this), 0, 0);
    form->addWidget(m_pFamily, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Largest velocity [m/s]"), this), 0, 2);
    form->addWidget(m_pMaxVelocity, 0, 3);
    form->addWidget(new QLabel(QStringLiteral("Largest drop [kPa per 100 m]"), this), 1, 2);
    form->addWidget(m_pMaxDrop, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Smallest velocity [m/s]"), this), 1, 0);
    form->addWidget(m_pMinVelocity, 1, 1);

    // The six columns follow the order of SegmentColumn, and Recompute appends its items in that
    // same order; a change to one needs the other two changed as well.
    m_pSegmentModel = new QStandardItemModel(0, 6, this);
    m_pSegmentModel->setHorizontalHeaderLabels(
        {QStringLiteral("Segment"), QStringLiteral("Now"), QStringLiteral("Chosen size"),
         QStringLiteral("Velocity [m/s]"), QStringLiteral("Drop [kPa/100 m]"),
         QStringLiteral("Status")});
    m_pSegments = new QTableView(this);
    m_pSegments->setObjectName(QStringLiteral("sizingSegments"));
    m_pSegments->setModel(m_pSegmentModel);
    m_pSegments->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pSegments->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pSegments->horizontalHeader()->setStretchLastSection(true);
    // These eight columns follow CandidateColumn, and ShowCandidates fills them by position.
    m_pCandidateModel = new QStandardItemModel(0, 8, this);
    m_pCandidateModel->setHorizontalHeaderLabels(
        {QStringLiteral("Pipe"), QStringLiteral("Inside diameter [mm]"),
         QStringLiteral("Velocity [m/s]"), QStringLiteral("Drop [kPa/100 m]"),
         QStringLiteral("Velocity"), QStringLiteral("Drop"), QStringLiteral("Smallest velocity"),
         QStringLiteral("Meets all")});
    m_pCandidates = new QTableView(this);
    m_pCandidates->setObjectName(QStringLiteral("candidates"));
    m_pCandidates->setModel(m_pCandidateModel);
    m_pCandidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pCandidates->horizontalHeader()->setStretchLastSection(true);
    m_pApply = new QPushButton(QStringLiteral("&Apply Size to Segment"), this);
    m_pApply->setObjectName(QStringLiteral("applySize"));
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("sizingStatus"));
    m_pStatus->setWordWrap(true);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_pSegments);
    split->addWidget(m_pCandidates);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(split, 1);
    v->addWidget(m_pStatus);
    v->addWidget(m_pApply, 0, Qt::AlignLeft);

    // editingFinished comes on Enter or when the field loses focus, so the line is not sized again
    // at each keystroke.
    for (QLineEdit* e : {m_pFamily, m_pMaxVelocity, m_pMaxDrop, m_pMinVelocity})
        connect(e, &QLineEdit::editingFinished, this, [this] { Recompute(); });
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(m_pSegments->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowCandidates(); });
    connect(m_pApply, &QPushButton::clicked, this, [this] { OnApply(); });
}

void CSizingPage::SetSheet(const CLineSheet& sheet) {
    m_sheet = sheet;
    Recompute();
}

// The row of the segment table is also the segment's index in the sheet and in m_result; -1 means
// no row is current, which callers must check before indexing.
int CSizingPage::CurrentSegment() const {
    const QModelIndex i = m_pSegments->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Rebuilds everything from the sheet and the fields. A failure while reading the line or the
// criteria does not stop it: the segments are still listed with their present size, and the
// message takes the place of a result.
void CSizingPage::Recompute() {
    // Read before the table is emptied, because clearing the rows also loses the current index.
    // With nothing current it falls back to row 0.
    const int keep = std::max(0, CurrentSegment());
    // Emptied up front, so that when reading fails no sizes of the previous line are left for
    // ShowCandidates or OnApply to use.
    m_result = CLineSizer::SResult();
    CLine line;
    std::string message = m_runner.Read(m_sheet, line);
    CPipeSizer::SCriteria criteria;
    // The fields are parsed only if the line could be read, and the first bad one ends the chain,
    // so message holds a single reason.
    if (message.empty() && (!Criterion(m_pMaxVelocity, 1, criteria.m_dMaxVelocity, message) ||
                            !Criterion(m_pMaxDrop, 1e3, criteria.m_dMaxDropPer100m, message) ||
                            !Criterion(m_pMinVelocity, 1, criteria.m_dMinVelocity, message)))
        message = "criteria: " + message;
    if (message.empty()) {
        m_result = CLineSizer::Size(m_runner.CaseSolver(), line,
                                    m_pFamily->text().trimmed().toStdString(), criteria);
        if (!m_result.m_aSegments.empty()) {
            // Shows the criteria the sizer worked with, taken from the first segment, as
            // placeholders; Qt displays them only while a field is blank. The drop goes back from
            // Pa to kPa.
            const CPipeSizer::SCriteria& used = m_result.m_aSegments.front().m_criteria;
            m_pMaxVelocity->setPlaceholderText(QString::fromStdString(Num(used.m_dMaxVelocity)));
            m_pMaxDrop->setPlaceholderText(
                QString::fromStdString(Num(used.m_dMaxDropPer100m / 1e3)));
        }
    }
    m_pSegmentModel->setRowCount(0);
    for (int i = 0; i < m_sheet.Segments(); ++i) {
        QList<QStandardItem*> row;
        const std::string pipe = m_sheet.Cell(i, "pipe");
        // A segment without a catalogue pipe shows its diameter and the column's unit instead.
        row << Item(m_sheet.Cell(i, "segment"))
            << Item(pipe.empty() ? m_sheet.Cell(i, "diameter") + " " + m_sheet.Unit("diameter")
                                 : pipe);
        // Results are matched to sheet rows by position. When sizing did not run, or gave fewer
        // segments than the sheet has, r is null, the size cells stay blank and the status cell
        // takes message.
        const CPipeSizer::SResult* r = static_cast<std::size_t>(i) < m_result.m_aSegments.size()
                                           ? &m_result.m_aSegments[static_cast<std::size_t>(i)]
                                           : nullptr;
        const CPipeSizer::SCandidate* c = r ? r->Chosen() : nullptr;
        row << Item(c ? c->m_strPipe : std::string()) << Item(c ? Num(c->m_dVelocity) : "", true)
            << Item(c ? Num(c->m_dDropPer100m / 1e3) : "", true)
            << Item(r ? (r->Solved() ? "chosen" : r->m_strMessage) : message);
        m_pSegmentModel->appendRow(row);
    }
    // The order of the tests matters: front() is reached only after the empty case has been ruled
    // out.
    m_pStatus->setText(QString::fromStdString(
        !message.empty()     ? "Not sized: " + message
        : !m_result.Solved() ? "Not sized: " + m_result.m_strMessage
        : m_result.m_aSegments.empty()
            ? "No segments"
            : "Sized for the " +
                  std::string(CPipeSizer::ServiceName(m_result.m_aSegments.front().m_nService)) +
                  " service's criteria; blank fields take its defaults."));
    // Goes back to the row that was current, or to the last one if the line got shorter: with keep
    // 4 and three rows left, row 2 is taken.
    if (m_pSegmentModel->rowCount() > 0)
        m_pSegments->setCurrentIndex(
            m_pSegmentModel->index(std::min(keep, m_pSegmentModel->rowCount() - 1), 0));
    // Called directly as well, since with no rows left no index is set above and the old
    // candidates would otherwise stay on show.
    ShowCandidates();
}

// Refills the lower table from the stored result without sizing again, so picking another segment
// is cheap. It is left empty when the segment has no result.
void CSizingPage::ShowCandidates() {
    m_pCandidateModel->setRowCount(0);
    const int seg = CurrentSegment();
    if (seg < 0 || static_cast<std::size_t>(seg) >= m_result.m_aSegments.size())
        return;
    const CPipeSizer::SResult& r = m_result.m_aSegments[static_cast<std::size_t>(seg)];
    auto mark = [](bool ok) { return Item(ok ? "pass" : "fail"); };
    for (std::size_t k = 0; k < r.m_aCandidates.size(); ++k) {
        const CPipeSizer::SCandidate& c = r.m_aCandidates[k];
        QList<QStandardItem*> row;
        row << Item(c.m_strPipe) << Item(Num(c.m_dDiameter * 1e3), true);
        // A candidate with a negative status has no figures to show: its message goes in the
        // velocity column and the row ends there.
        if (c.m_nStatus < 0) {
            row << Item(c.m_strMessage);
        } else {
            row << Item(Num(c.m_dVelocity), true) << Item(Num(c.m_dDropPer100m / 1e3), true)
                << mark(c.m_bVelocityPass) << mark(c.m_bDropPass) << mark(c.m_bMinVelocityPass)
                << Item(c.Pass() ? (static_cast<int>(k) == r.m_nChosen ? "chosen" : "yes") : "no");
        }
        // k is the candidate's index and also its table row, which OnApply relies on. The size
        // chosen by the sizer is tinted green.
        if (static_cast<int>(k) == r.m_nChosen)
            for (QStandardItem* i : row)
                i->setBackground(QColor(214, 240, 214));
        m_pCandidateModel->appendRow(row);
    }
}

// Does nothing without a current segment, a result for it or a callback.
void CSizingPage::OnApply() {
    const int seg = CurrentSegment();
    if (seg < 0 || static_cast<std::size_t>(seg) >= m_result.m_aSegments.size() || !m_apply)
        return;
    const CPipeSizer::SResult& r = m_result.m_aSegments[static_cast<std::size_t>(seg)];
    const QModelIndex cand = m_pCandidates->currentIndex();
    // The current index can outlive the selection, so the row must be selected too before it
    // counts as the user's pick. Otherwise the sizer's choice is taken, and if there is none
    // either, nothing is applied.
    const CPipeSizer::SCandidate* c =
        cand.isValid() && m_pCandidates->selectionModel()->isRowSelected(cand.row(), {})
            ? &r.m_aCandidates[static_cast<std::size_t>(cand.row())]
            : r.Chosen();
    if (c)
        m_apply(seg, c->m_strPipe);
}
