#pragma once
#include <QSortFilterProxyModel>
#include <QString>

// Sorting and filtering of the line-list grid: a column of numbers sorts
// by value (text and blank cells after the numbers, either way), text by its letters; the filter
// keeps the rows whose cell in the chosen column (or any column, for -1) holds the text, without
// regard to case, or, for a text "< 2.5", "> 1e4", "<= ..." or ">= ...", whose number there
// compares so.
class CCaseListFilter : public QSortFilterProxyModel {
  public:
    explicit CCaseListFilter(QObject* parent = nullptr);

    // The filter text and column (-1: any column).
    void SetFilter(const QString& text, int column);

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

  private:
    bool CellAccepts(const QModelIndex& cell) const;

    QString m_strText;
    int m_nColumn = -1;
    int m_nCompare = 0; // 0 text; 1 <; 2 <=; 3 >; 4 >=
    double m_dLimit = 0;
};
