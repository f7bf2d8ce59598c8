#pragma once
#include "framework/DocObserver.h"
#include "plots/MoodyChart.h"
#include "plots/PlotUnits.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class CChartView;
class CLogAxis;
class CPngSizeBox;
class CPipeDoc;
class QAreaSeries;
class QChart;
class QLabel;
class QLineSeries;
class QScatterSeries;

// The Moody chart of the program's own friction factor: Fanning factor
// against Reynolds number, logarithmic both ways, with the laminar line,
// the transition range shaded, the curves of a family of relative
// roughnesses, and the document's own e/D curve and point highlighted.
// Follows each new calculation by updating the case's curve and point and
// the ranges of its axes in place (the family and the axes stay); exports
// its picture (PNG) at the size chosen, titled with the case. The numbers
// all come from CMoodyChart.
class CMoodyChartWnd : public QWidget, public CDocObserver {
  public:
    static constexpr const char* kLaminarName = "Laminar";
    static constexpr const char* kTransitionName = "Transition";
    static constexpr const char* kCasePointName = "This case";
    // A family curve's series is named "e/D = " + its relative roughness
    // (FormatG); the case's own curve "This case, e/D = ...".
    static QString CurveName(double relativeRoughness);
    static QString CaseCurveName(double relativeRoughness);

    // units tells the calculator's current unit choices (for the case in
    // the exported picture's title); without it the calculator's defaults.
    explicit CMoodyChartWnd(CPipeDoc& doc, QWidget* parent = nullptr,
                            std::function<CPlotUnits()> units = {});
    ~CMoodyChartWnd() override;

    void OnDocUpdate(CDocObserver* sender) override;
    void Rebuild();
    // Exports at the size chosen in the window, under ExportTitle().
    bool ExportPng(const QString& path);
    // The title of an exported picture: what the chart shows and the case.
    QString ExportTitle() const;

    const CMoodyChart& Data() const { return m_data; }
    QChart* Chart() const { return m_pChart; }
    CChartView* View() const { return m_pView; }
    CPngSizeBox* PngSize() const { return m_pPngSize; }
    // The axes' labels (Reynolds number, friction factor).
    QList<QString> ReynoldsLabels() const;
    QList<QString> FanningLabels() const;
    QString HoverText() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void OnHover(QPointF value, bool inside);
    QLineSeries* AddCurve(const QString& name, const QPen& pen);
    void DrawFamily();
    void DrawCase();
    void SetRanges();

    CPipeDoc& m_doc;
    std::function<CPlotUnits()> m_units;
    CMoodyChart m_data;
    QLabel* m_pCase;
    QLabel* m_pHover;
    CPngSizeBox* m_pPngSize;
    QChart* m_pChart;
    CChartView* m_pView;
    // The series, made once; a refresh gives them new points.
    QAreaSeries* m_pBand = nullptr;
    QLineSeries* m_pLaminar = nullptr;
    std::vector<QLineSeries*> m_apFamily;
    QLineSeries* m_pCaseCurve = nullptr;
    QScatterSeries* m_pCasePoint = nullptr;
    std::unique_ptr<CLogAxis> m_pReynoldsAxis;
    std::unique_ptr<CLogAxis> m_pFanningAxis;
};
