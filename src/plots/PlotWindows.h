#pragma once
#include "plots/PlotUnits.h"

#include <QPointer>
#include <functional>

class CMoodyChartWnd;
class CPipeDoc;
class CSystemCurveWnd;
class QWidget;

// The calculator's graph windows: at most one of each kind, created when
// first asked for, brought to the front when asked for again, destroyed
// when the user closes them or with their owner.
class CPlotWindows {
  public:
    // parent: the main window (the graphs stay above it and close with it);
    // units: the calculator's unit choices at the moment of asking.
    CPlotWindows(CPipeDoc& doc, QWidget* parent, std::function<CPlotUnits()> units);
    ~CPlotWindows();
    CPlotWindows(const CPlotWindows&) = delete;
    CPlotWindows& operator=(const CPlotWindows&) = delete;

    CSystemCurveWnd* ShowSystemCurve();
    CMoodyChartWnd* ShowMoodyChart();

    // The open windows (nullptr when closed).
    CSystemCurveWnd* SystemCurve() const;
    CMoodyChartWnd* MoodyChart() const;

  private:
    CPipeDoc& m_doc;
    QPointer<QWidget> m_pParent;
    std::function<CPlotUnits()> m_units;
    QPointer<CSystemCurveWnd> m_pSystemCurve;
    QPointer<CMoodyChartWnd> m_pMoodyChart;
};
