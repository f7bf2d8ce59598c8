#pragma once
#include "framework/DocObserver.h"
#include "plots/MoodyChart.h"

#include <QWidget>

class CChartView;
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
// Follows each new calculation; exports its picture (PNG). The numbers all
// come from CMoodyChart.
class CMoodyChartWnd : public QWidget, public CDocObserver {
  public:
    static constexpr const char* kLaminarName = "Laminar";
    static constexpr const char* kTransitionName = "Transition";
    static constexpr const char* kCasePointName = "This case";
    // A family curve's series is named "e/D = " + its relative roughness
    // (FormatG); the case's own curve "This case, e/D = ...".
    static QString CurveName(double relativeRoughness);
    static QString CaseCurveName(double relativeRoughness);

    explicit CMoodyChartWnd(CPipeDoc& doc, QWidget* parent = nullptr);
    ~CMoodyChartWnd() override;

    void OnDocUpdate(CDocObserver* sender) override;
    void Rebuild();
    bool ExportPng(const QString& path);

    const CMoodyChart& Data() const { return m_data; }
    QChart* Chart() const { return m_pChart; }
    CChartView* View() const { return m_pView; }
    QString HoverText() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void OnHover(QPointF value, bool inside);
    QLineSeries* AddCurve(const CFrictionCurve& c, const QString& name, const QPen& pen);

    CPipeDoc& m_doc;
    CMoodyChart m_data;
    QLabel* m_pCase;
    QLabel* m_pHover;
    QChart* m_pChart;
    CChartView* m_pView;
};
