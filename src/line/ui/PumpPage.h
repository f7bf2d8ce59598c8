#pragma once
#include "line/PumpCurve.h"
#include "line/PumpOperation.h"
#include "line/ui/LineSheet.h"

#include <QWidget>
#include <string>
#include <vector>

class CLineRunner;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTableView;

// The Line window's pump page: the pump's points typed into a table or
// pasted into it from a spreadsheet (tab-separated; a row of names is
// passed over), its fitted curve drawn over the line's system curve (the
// head the line needs from zero flow, static head included), and where they
// cross, the operating point with its readout: flow, head, efficiency,
// shaft power and the NPSH available against required. The line is the
// window's: its inlet pressure is the source's surface pressure, the
// destination's is given here (the line's outlet pressure when it gives
// one), the pump sits at a segment boundary. Everything is computed by the
// core (CLinePump, CPumpOperation) on every change. The picture exports as
// PNG at a chosen size and the curves as CSV.
class CPumpPage : public QWidget {
  public:
    enum Column { ColFlow = 0, ColHead, ColEfficiency, ColNpsh, ColumnCount };
    static constexpr int kCurvePoints = 60;

    CPumpPage(const CLineRunner& runner, QWidget* parent = nullptr);

    // The window's line changed: the pump is worked out again on it.
    void SetSheet(const CLineSheet& sheet);

    QTableView* Points() const { return m_pTable; }
    QLabel* Readout() const { return m_pReadout; }
    QChartView* Chart() const { return m_pChart; }
    QSpinBox* Boundary() const { return m_pBoundary; }
    QLineEdit* Destination() const { return m_pDestination; }
    // The last operating point worked out, and whether there was a pump.
    const CPumpOperation::SResult& Result() const { return m_result; }
    bool HasPump() const { return !m_pump.Empty(); }
    const CPumpCurve& Pump() const { return m_pump; }
    // The message of the pump's points when they are no curve ("" else).
    const std::string& PointsMessage() const { return m_strPointsMessage; }

    // Pastes tab-separated rows at the current row.
    void Paste(const std::string& text);
    // The chart as a PNG of that size, the curves as CSV; "" or the message.
    std::string ExportPng(const std::string& path, int width, int height);
    std::string ExportCsv(const std::string& path) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Recompute();
    bool ReadPoints();
    void Draw();
    void OnExportPng();
    void OnExportCsv();

    const CLineRunner& m_runner;
    CLineSheet m_sheet;
    QStandardItemModel* m_pModel;
    QTableView* m_pTable;
    QLabel* m_pReadout;
    QChartView* m_pChart;
    QSpinBox* m_pBoundary;
    QLineEdit* m_pDestination;
    QSpinBox *m_pWidth, *m_pHeight;
    CPumpCurve m_pump;
    std::string m_strPointsMessage;
    CPumpOperation::SResult m_result;
    std::vector<double> m_adSystemFlow, m_adSystemHead; // m3/s, m
    bool m_bComputing = false;
};
