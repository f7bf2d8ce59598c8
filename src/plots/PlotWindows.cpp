/*
 * Opens the two graph windows on demand and brings them to the front. Each Show method creates its
 * window when the QPointer is null and otherwise rebuilds the open one from the document before
 * presenting it.
 */
#include "plots/PlotWindows.h"

#include "plots/MoodyChartWnd.h"
#include "plots/SystemCurveWnd.h"

namespace {

void Present(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

CPlotWindows::CPlotWindows(CPipeDoc& doc, QWidget* parent, std::function<CPlotUnits()> units)
    : m_doc(doc), m_pParent(parent), m_units(std::move(units)) {}

CPlotWindows::~CPlotWindows() {
    // A window destroyed earlier, by closing or with its parent, has left its QPointer null, and
    // deleting null does nothing.
    delete m_pSystemCurve.data();
    delete m_pMoodyChart.data();
}

CSystemCurveWnd* CPlotWindows::ShowSystemCurve() {
    if (!m_pSystemCurve)
        m_pSystemCurve = new CSystemCurveWnd(m_doc, m_units, m_pParent.data());
    else
        m_pSystemCurve->Rebuild();
    Present(m_pSystemCurve);
    return m_pSystemCurve;
}

CMoodyChartWnd* CPlotWindows::ShowMoodyChart() {
    if (!m_pMoodyChart)
        m_pMoodyChart = new CMoodyChartWnd(m_doc, m_pParent.data(), m_units);
    else
        m_pMoodyChart->Rebuild();
    Present(m_pMoodyChart);
    return m_pMoodyChart;
}

CSystemCurveWnd* CPlotWindows::SystemCurve() const {
    return m_pSystemCurve.data();
}

CMoodyChartWnd* CPlotWindows::MoodyChart() const {
    return m_pMoodyChart.data();
}
