/*
 * Turns one calculated line, held as a copy in m_shown, into read-only table cells for a Qt view.
 * SetShown replaces that copy and signals the view, which then asks data and headerData for texts,
 * colours and tips. Both work out from the same solved flag, segment status and warning lists
 * whether a row is failed or warned, so cells and row headers agree. Rows below TotalRow() index
 * aSegments, while the row at TotalRow() stands for the whole line and has no segment behind it.
 */
#include "line/ui/ResultModel.h"

#include "batch/QuantityText.h"

#include <QBrush>
#include <QColor>
#include <cmath>

CResultModel::CResultModel(QObject* parent) : QAbstractTableModel(parent) {}

// With an unchanged segment count the rows stay and only their contents are announced, so a view
// keeps its selection and scroll position; a reset would drop them. The total row exists even with
// no segments, so rowCount() - 1 is at least 0 and the indexes are valid.
void CResultModel::SetShown(const SLineShown& shown) {
    const bool same = shown.aSegments.size() == m_shown.aSegments.size();
    if (same) {
        m_shown = shown;
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        // The row headers carry the warning marks, so they have to be repainted along with the
        // cells.
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    } else {
        beginResetModel();
        m_shown = shown;
        endResetModel();
    }
}

int CResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TotalRow() + 1;
}

int CResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// The value is divided by scale before formatting: 250000 Pa with a scale of 1e3 gives 250. NaN
// stands for no value and leaves the cell blank.
QString CResultModel::Number(double v, double scale) {
    if (std::isnan(v))
        return {};
    return QString::fromStdString(CQuantityText::FormatNumber(v / scale, 6));
}

QVariant CResultModel::SegmentCell(int row, Column c) const {
    const SLineShown::SSegment& s = m_shown.aSegments[static_cast<std::size_t>(row)];
    // Without a solution the figures mean nothing, so the row stays blank except for the message
    // of a segment whose status is negative.
    if (!m_shown.Solved())
        return c == ColWarnings && s.nStatus < 0 ? QString::fromStdString(s.strMessage)
                                                 : QVariant();
    switch (c) {
    case ColVelocity:
        return Number(s.dVelocity);
    case ColReynolds:
        return Number(s.dReynolds);
    case ColRegime:
        return QString::fromStdString(s.strRegime);
    case ColFanning:
        return Number(s.dFanning);
    case ColFriction:
        return Number(s.dFriction, 1e3);
    case ColFittings:
        return Number(s.dFittings, 1e3);
    case ColFixed:
        return Number(s.dFixed, 1e3);
    case ColStatic:
        return Number(s.dStaticHead, 1e3);
    case ColDrop:
        return Number(s.dDrop, 1e3);
    case ColOutlet:
        return Number(s.dOutlet, 1e3);
    case ColWarnings: {
        QStringList w;
        for (const std::string& t : s.astrWarnings)
            w << QString::fromStdString(t);
        return w.join(QStringLiteral("; "));
    }
    default:
        return {};
    }
}

QVariant CResultModel::TotalCell(Column c) const {
    // A failed line puts its message under the warnings and a label in the velocity column, which
    // is free because a whole line has no single velocity.
    if (!m_shown.Solved())
        return c == ColWarnings || c == ColVelocity
                   ? QVariant(c == ColVelocity ? QStringLiteral("Not solved")
                                               : QString::fromStdString(m_shown.strMessage))
                   : QVariant();
    // Adds one member over the segments, chosen by member pointer. A NaN in one segment makes the
    // total NaN, and Number then shows a blank instead of a partial sum.
    auto sum = [this](double SLineShown::SSegment::*field) {
        double t = 0;
        for (const auto& s : m_shown.aSegments)
            t += s.*field;
        return t;
    };
    switch (c) {
    case ColVelocity:
        return QStringLiteral("Line");
    case ColFriction:
        return Number(sum(&SLineShown::SSegment::dFriction), 1e3);
    case ColFittings:
        return Number(sum(&SLineShown::SSegment::dFittings), 1e3);
    case ColFixed:
        return Number(sum(&SLineShown::SSegment::dFixed), 1e3);
    case ColStatic:
        return Number(sum(&SLineShown::SSegment::dStaticHead), 1e3);
    // Drop and outlet pressure come from the line's own result and are not summed from the rows;
    // outlet pressures of successive segments would not add up to anything.
    case ColDrop:
        return Number(m_shown.dDrop, 1e3);
    case ColOutlet:
        return Number(m_shown.dOutlet, 1e3);
    case ColWarnings: {
        QStringList w;
        for (const std::string& t : m_shown.astrWarnings)
            w << QString::fromStdString(t);
        return w.join(QStringLiteral("; "));
    }
    default:
        return {};
    }
}

QVariant CResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const Column c = static_cast<Column>(index.column());
    const bool total = row == TotalRow();
    if (role == Qt::DisplayRole)
        return total ? TotalCell(c) : SegmentCell(row, c);
    if (role == Qt::TextAlignmentRole && c != ColRegime && c != ColWarnings)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The total test comes first because aSegments has no element at TotalRow(). Failed needs an
    // unsolved line and warned a solved one, so a row is never both.
    const bool failed = !m_shown.Solved() &&
                        (total || m_shown.aSegments[static_cast<std::size_t>(row)].nStatus < 0);
    const bool warned =
        m_shown.Solved() &&
        (total ? !m_shown.astrWarnings.empty()
               : !m_shown.aSegments[static_cast<std::size_t>(row)].astrWarnings.empty());
    // The first match wins: a failed or warned total row takes that colour and shows its plain
    // total shade only when neither applies.
    if (role == Qt::BackgroundRole) {
        if (failed)
            return QBrush(QColor(255, 218, 214));
        if (warned)
            return QBrush(QColor(255, 240, 200));
        if (total)
            return QBrush(QColor(232, 236, 244));
    }
    if (role == Qt::DecorationRole && c == ColWarnings && (failed || warned))
        return QColor(failed ? Qt::red : QColor(230, 150, 0));
    // A marked row gives its warnings text as the tip in whichever column the mouse rests. The
    // inner call asks for DisplayRole, which returns earlier, so the recursion ends after one
    // step.
    if (role == Qt::ToolTipRole && (failed || warned))
        return data(index.siblingAtColumn(ColWarnings), Qt::DisplayRole);
    return {};
}

QVariant CResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A warned or failed row is marked in its row header, always in view
    // however far the table is scrolled, with its warnings as the tip.
    if (orientation == Qt::Vertical && section >= 0 && section <= TotalRow()) {
        const bool total = section == TotalRow();
        const bool failed =
            !m_shown.Solved() &&
            (total || m_shown.aSegments[static_cast<std::size_t>(section)].nStatus < 0);
        const bool warned =
            m_shown.Solved() &&
            (total ? !m_shown.astrWarnings.empty()
                   : !m_shown.aSegments[static_cast<std::size_t>(section)].astrWarnings.empty());
        // Sections count from 0 and segments from 1: section 2 reads 3, with the warning sign in
        // front when the row is marked.
        const QString name = total ? QStringLiteral("Total") : QString::number(section + 1);
        if (role == Qt::DisplayRole)
            return failed || warned ? QStringLiteral("\u26a0 ") + name : name;
        if (role == Qt::ToolTipRole && (failed || warned))
            return data(index(section, ColWarnings), Qt::DisplayRole);
        if (role == Qt::ForegroundRole && (failed || warned))
            return QBrush(failed ? QColor(170, 0, 0) : QColor(150, 85, 0));
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    // The order must follow enum Column, since the section number indexes this array directly; a
    // column added to one needs its heading at the same place in the other.
    static const char* const kHeads[ColumnCount] = {"Velocity [m/s]",
                                                    "Reynolds",
                                                    "Regime",
                                                    "Fanning f (Darcy = 4 f)",
                                                    "Friction loss [kPa]",
                                                    "Fittings loss [kPa]",
                                                    "Fixed losses [kPa]",
                                                    "Static head \u03c1g\u0394z [kPa]",
                                                    "Pressure drop [kPa]",
                                                    "Outlet pressure [kPa abs]",
                                                    "Warnings"};
    return QString::fromUtf8(kHeads[section]);
}
