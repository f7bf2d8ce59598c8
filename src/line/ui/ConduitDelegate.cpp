/*
 * Supplies a line edit with name completion as the cell editor; loading and storing its text stay
 * with QStyledItemDelegate.
 */
#include "line/ui/ConduitDelegate.h"

#include <QCompleter>
#include <QLineEdit>

CConduitDelegate::CConduitDelegate(const QStringList& names, QObject* parent)
    : QStyledItemDelegate(parent), m_astrNames(names) {}

QWidget* CConduitDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("conduitEditor"));
    // Parented to the editor, so the completer is deleted with it.
    auto* c = new QCompleter(m_astrNames, e);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchContains);
    c->setMaxVisibleItems(12);
    e->setCompleter(c);
    return e;
}
