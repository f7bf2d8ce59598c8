#pragma once
#include <QList>
#include <QString>
#include <Qt>

class QCategoryAxis;
class QChart;
class QLogValueAxis;

// A logarithmic axis whose labels are enough to read values by: at 1, 2
// and 5 of each decade while the range spans at most kMaxLabelledDecades,
// otherwise at the decades alone written as powers of ten ("10³"), all in
// one format. The series attach to the logarithmic axis (Axis()), which
// draws the grid; a second axis beside it, attached to no series and
// ranged over the logarithms of the values, carries the labels where the
// logarithmic axis would put them.
class CLogAxis {
  public:
    static constexpr double kMaxLabelledDecades = 3.0;

    // Makes both axes and adds them to chart on side (Qt::AlignBottom or
    // Qt::AlignLeft); the chart owns them.
    CLogAxis(QChart& chart, Qt::Alignment side, const QString& title);

    // The range drawn (both ends above zero); the labels follow. Nothing
    // changes when the range is the one already set.
    void SetRange(double low, double high);

    QLogValueAxis* Axis() const { return m_pAxis; }
    // The labels and the values they stand at, smallest first.
    QList<QString> Labels() const;
    QList<double> LabelValues() const { return m_adValues; }

    // The label texts of a range, and the values they stand at.
    static void LabelsFor(double low, double high, QList<QString>& texts, QList<double>& values);

  private:
    QLogValueAxis* m_pAxis;
    QCategoryAxis* m_pLabels;
    QList<double> m_adValues;
    double m_dLow = 0;
    double m_dHigh = 0;
};
