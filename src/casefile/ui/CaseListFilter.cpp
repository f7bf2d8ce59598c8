/*
 * Decides the order and the visibility of the line list's rows. SetFilter turns the text into a
 * substring search or a comparison with a limit, and filterAcceptsRow applies it through
 * CellAccepts. Both sorting and comparing tell numbers from text by the type of the model's
 * SortRole value, where a double is a number.
 */
#include "casefile/ui/CaseListFilter.h"

#include "batch/QuantityText.h"
#include "casefile/ui/CaseListModel.h"

CCaseListFilter::CCaseListFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(CCaseListModel::SortRole);
}

void CCaseListFilter::SetFilter(const QString& text, int column) {
    m_strText = text.trimmed();
    m_nColumn = column;
    m_nCompare = 0;
    static const struct {
        const char* op;
        int compare;
    } kOps[] = {{"<=", 2}, {">=", 4}, {"<", 1}, {">", 3}};
    // The two-character operators are tried first, because "<= 5" also starts with "<". When no
    // number follows, as in "< abc", m_nCompare stays 0 and the whole text, operator included, is
    // searched for.
    for (const auto& op : kOps) {
        if (!m_strText.startsWith(QLatin1String(op.op)))
            continue;
        double v = 0;
        const std::string number =
            m_strText.mid(static_cast<int>(qstrlen(op.op))).trimmed().toStdString();
        if (CQuantityText::ParseNumber(number, v)) {
            m_nCompare = op.compare;
            m_dLimit = v;
        }
        break;
    }
    invalidateFilter();
}

bool CCaseListFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(CCaseListModel::SortRole),
                   b = right.data(CCaseListModel::SortRole);
    const bool an = a.typeId() == QMetaType::Double, bn = b.typeId() == QMetaType::Double;
    if (an && bn)
        return a.toDouble() < b.toDouble();
    // Numbers before text and text before blanks, in either order of sorting.
    const bool up = sortOrder() == Qt::AscendingOrder;
    // For descending order the proxy calls this with the cells exchanged, so the answer is turned
    // round to keep numbers in front.
    if (an != bn)
        return up ? an : bn;
    const QString as = a.toString(), bs = b.toString();
    if (as.isEmpty() != bs.isEmpty())
        return up ? !as.isEmpty() : !bs.isEmpty();
    return QString::localeAwareCompare(as, bs) < 0;
}

bool CCaseListFilter::CellAccepts(const QModelIndex& cell) const {
    if (m_nCompare == 0)
        return cell.data(Qt::DisplayRole).toString().contains(m_strText, Qt::CaseInsensitive);
    const QVariant v = cell.data(CCaseListModel::SortRole);
    // Text and blank cells fail every numeric comparison.
    if (v.typeId() != QMetaType::Double)
        return false;
    const double x = v.toDouble();
    switch (m_nCompare) {
    case 1:
        return x < m_dLimit;
    case 2:
        return x <= m_dLimit;
    case 3:
        return x > m_dLimit;
    default:
        return x >= m_dLimit;
    }
}

bool CCaseListFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    if (m_strText.isEmpty())
        return true;
    const QAbstractItemModel* model = sourceModel();
    if (m_nColumn >= 0)
        return CellAccepts(model->index(row, m_nColumn, parent));
    // One matching cell is enough to keep the row.
    for (int c = 0; c < model->columnCount(parent); ++c)
        if (CellAccepts(model->index(row, c, parent)))
            return true;
    return false;
}
