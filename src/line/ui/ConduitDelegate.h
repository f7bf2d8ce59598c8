#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

// The editor of the segments' conduit cells: a line edit whose completer
// offers the catalogue's pipe names (any part of the name, without regard
// to case); a number typed instead is a diameter.
class CConduitDelegate : public QStyledItemDelegate {
  public:
    CConduitDelegate(const QStringList& names, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  private:
    QStringList m_astrNames;
};
