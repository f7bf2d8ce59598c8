/*
 * Draws a logarithmic axis as two axes on the same side of the chart: m_pAxis gives the line, grid
 * and ticks, and m_pLabels carries the texts and title. The label axis is linear in log10 of the
 * value, so both line up only while SetRange updates them together.
 */
#include "plots/LogAxis.h"

#include "framework/NumberText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLogValueAxis>
#include <cmath>

namespace {

// "10" with the exponent in superscript digits ("10⁻³").
QString PowerOfTen(int exponent) {
    // A table is needed because superscript 1, 2 and 3 lie apart from the other digits in Unicode.
    static const char* const digits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    QString text = QStringLiteral("10");
    if (exponent < 0)
        text += QString::fromUtf8("\u207b");
    // The sign is written above, so n holds digits only and can index the table.
    const std::string n = std::to_string(std::abs(exponent));
    for (char c : n)
        text += QString::fromUtf8(digits[c - '0']);
    return text;
}

} // namespace

CLogAxis::CLogAxis(QChart& chart, Qt::Alignment side, const QString& title)
    : m_pAxis(new QLogValueAxis), m_pLabels(new QCategoryAxis) {
    m_pAxis->setBase(10);
    // Eight minor ticks between decades mark 2 to 9 times the lower one.
    m_pAxis->setMinorTickCount(8);
    m_pAxis->setLabelsVisible(false);
    // The title goes with the labels, on the outer side of both.
    m_pLabels->setTitleText(title);
    m_pLabels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_pLabels->setGridLineVisible(false);
    m_pLabels->setLineVisible(false);
    // The labels sit next to the axis line, the title beyond them.
    chart.addAxis(m_pAxis, side);
    chart.addAxis(m_pLabels, side);
}

// Picks labels at 1, 2 and 5 times each power of ten, or at the powers alone when the range is too
// wide. For 30 to 600 with steps on, e runs from 1 to 3 and 50, 100, 200 and 500 are kept.
void CLogAxis::LabelsFor(double low, double high, QList<QString>& texts, QList<double>& values) {
    texts.clear();
    values.clear();
    // Written with negations so that NaN is refused too; the lists are then left empty.
    if (!(low > 0) || !(high > low) || !std::isfinite(high))
        return;
    const double slack = 1e-9;
    const int first = static_cast<int>(std::floor(std::log10(low)));
    const int last = static_cast<int>(std::ceil(std::log10(high)));
    const bool steps = std::log10(high / low) <= kMaxLabelledDecades;
    for (int e = first; e <= last; ++e) {
        const double decade = std::pow(10.0, e);
        for (double m : {1.0, 2.0, 5.0}) {
            if (m != 1.0 && !steps)
                continue;
            const double v = m * decade;
            // The slack keeps a label lying exactly on an end of the range despite rounding in
            // pow.
            if (v < low * (1 - slack) || v > high * (1 + slack))
                continue;
            values.append(v);
            texts.append(steps ? QString::fromStdString(FormatG(v)) : PowerOfTen(e));
        }
    }
}

void CLogAxis::SetRange(double low, double high) {
    if (low == m_dLow && high == m_dHigh)
        return;
    m_dLow = low;
    m_dHigh = high;
    m_pAxis->setRange(low, high);
    QList<QString> texts;
    LabelsFor(low, high, texts, m_adValues);
    // Old labels go first, so that the start value and the new labels are set on an empty axis.
    for (const QString& label : m_pLabels->categoriesLabels())
        m_pLabels->remove(label);
    const double l0 = std::log10(low), l1 = std::log10(high);
    m_pLabels->setRange(l0, l1);
    m_pLabels->setStartValue(l0);
    // Each label sits at the upper end of its category, so the values must be appended in
    // ascending order, as LabelsFor gives them.
    for (int i = 0; i < texts.size(); ++i)
        m_pLabels->append(texts[i], std::log10(m_adValues[i]));
}

QList<QString> CLogAxis::Labels() const {
    return m_pLabels->categoriesLabels();
}
