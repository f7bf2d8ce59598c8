#pragma once
#include "framework/DocObserver.h"
#include "plots/PlotUnits.h"
#include "plots/SystemCurve.h"

#include <QWidget>
#include <functional>

class CChartView;
class CPngSizeBox;
class QAbstractAxis;
class CPipeDoc;
class QAreaSeries;
class QChart;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;

// The system curve: pressure drop against volume flow for the document's
// case, with its operating point (CSystemCurve::SolveCase) and the laminar,
// transition and turbulent ranges of flow shaded. The flow range (in the
// calculator's volume-flow unit) starts at 0.1 to 2 times the case's flow
// and follows each new calculation until the user applies a range of his
// own, which may start at zero flow. Axes linear or logarithmic; the
// pointer's place shows the nearest point of the curve. Exports the
// picture (PNG, at the size chosen, titled with the case) and the points
// (CSV). A refresh gives the series new points and the axes new ranges;
// the axes are made again only when the user switches their kind.
//
// Every number comes from CSystemCurve (the document's own Calculate); the
// window only converts SI values into the chosen units for showing them.
class CSystemCurveWnd : public QWidget, public CDocObserver {
  public:
    // Series names, for the legend and for tests that read them.
    static constexpr const char* kCurveName = "System curve";
    static constexpr const char* kOperatingName = "Operating point";
    static constexpr const char* kLaminarName = "Laminar";
    static constexpr const char* kTransitionName = "Transition";
    static constexpr const char* kTurbulentName = "Turbulent";

    // units tells the calculator's current unit choices.
    CSystemCurveWnd(CPipeDoc& doc, std::function<CPlotUnits()> units, QWidget* parent = nullptr);
    ~CSystemCurveWnd() override;

    // The document changed: compute and draw again.
    void OnDocUpdate(CDocObserver* sender) override;
    // Computes the curve for the range in force and draws it.
    void Rebuild();

    // Export without asking for a name; false (after telling the user) when
    // the file cannot be written.
    bool ExportPng(const QString& path);
    bool ExportCsv(const QString& path);
    // The title of an exported picture: what the chart shows and the case.
    QString ExportTitle() const;

    const CSystemCurve& Curve() const { return m_curve; }
    QChart* Chart() const { return m_pChart; }
    CChartView* View() const { return m_pView; }
    CPlotUnits Units() const { return m_units; }
    CPngSizeBox* PngSize() const { return m_pPngSize; }
    QString HoverText() const;
    QString NoteText() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void OnApply();
    void OnLogFlow();
    void Compute();
    void OnDefaultRange();
    void OnExportPng();
    void OnExportCsv();
    void OnHelp();
    void OnHover(QPointF value, bool inside);
    void ShowRange();
    // The line over the chart: a problem, a warning of the points, or where
    // a logarithmic axis starts a range from zero.
    void ShowNote(std::int16_t warning, bool drawn);
    void Draw();
    void SetBand(QAreaSeries* band, double from, double to, double yLow, double yHigh);
    QAbstractAxis* Axis(Qt::Orientation o, bool bLog, const QString& title);
    double ComputedFrom() const;
    double FlowShown(double si) const;
    double DropShown(double si) const;

    CPipeDoc& m_doc;
    std::function<CPlotUnits()> m_unitSource;
    CPlotUnits m_units;
    CSystemCurve m_curve;
    double m_dFrom = 0; // m3/s
    double m_dTo = 0;
    int m_nPoints = CSystemCurve::kDefaultPoints;
    bool m_bOwnRange = false;
    std::string m_strProblem;

    QLineEdit* m_pFrom;
    QLineEdit* m_pTo;
    QLineEdit* m_pPoints;
    QLabel* m_pFlowUnit;
    QCheckBox* m_pLogFlow;
    QCheckBox* m_pLogDrop;
    QLabel* m_pNote;
    QLabel* m_pHover;
    CPngSizeBox* m_pPngSize;
    QChart* m_pChart;
    CChartView* m_pView;
    QLineSeries* m_pCurve;
    QScatterSeries* m_pOperating;
    QAreaSeries* m_pBands[3];
    QAbstractAxis* m_pAxisX = nullptr; // made once, again only when its kind changes
    QAbstractAxis* m_pAxisY = nullptr;
};
