#pragma once
#include "line/ui/LineShown.h"

#include <QAbstractTableModel>

// The Line window's results beside the segments: one row a segment and a
// last row for the whole line: velocity, Reynolds number, regime, the
// Fanning friction factor (so named in the header; Darcy = 4 x Fanning),
// the losses by kind, the static head (rho g dz, positive for a rise), the
// segment's drop, its outlet pressure (absolute) and its warnings, marked.
// Pressures in kPa. A line that failed shows the message in the total row,
// marks the segment that failed and shows no number.
class CResultModel : public QAbstractTableModel {
  public:
    enum Column {
        ColVelocity = 0,
        ColReynolds,
        ColRegime,
        ColFanning,
        ColFriction,
        ColFittings,
        ColFixed,
        ColStatic,
        ColDrop,
        ColOutlet,
        ColWarnings,
        ColumnCount
    };

    explicit CResultModel(QObject* parent = nullptr);

    void SetShown(const SLineShown& shown);
    const SLineShown& Shown() const { return m_shown; }
    // The row of the line's totals.
    int TotalRow() const { return static_cast<int>(m_shown.aSegments.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A number as the grid shows it (6 significant digits), "" for none.
    static QString Number(double v, double scale = 1.0);

  private:
    QVariant SegmentCell(int row, Column c) const;
    QVariant TotalCell(Column c) const;

    SLineShown m_shown;
};
