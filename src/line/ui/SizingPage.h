#pragma once
#include "line/LineSizer.h"
#include "line/ui/LineSheet.h"

#include <QWidget>
#include <functional>
#include <string>

class CLineRunner;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The Line window's sizing page: the criteria (largest velocity, largest
// drop per 100 m, smallest velocity; blank takes the service's default,
// shown in the field) and the catalogue family ("Sch 40": every pipe whose
// name holds it), then per segment the size the core chooses (CLineSizer)
// beside the one it has, and for the segment picked, the candidate table
// with each criterion passed or failed. Apply puts the candidate picked (the
// chosen size when none is) into the segment as one undoable edit.
class CSizingPage : public QWidget {
  public:
    enum SegmentColumn { SegLabel = 0, SegNow, SegChosen, SegVelocity, SegDrop, SegStatus };
    enum CandidateColumn {
        CandPipe = 0,
        CandDiameter,
        CandVelocity,
        CandDrop,
        CandVelocityOk,
        CandDropOk,
        CandMinOk,
        CandPass
    };

    CSizingPage(const CLineRunner& runner, QWidget* parent = nullptr);

    void SetSheet(const CLineSheet& sheet);
    // Told which segment takes which catalogue pipe.
    void SetApply(std::function<void(int, const std::string&)> apply) {
        m_apply = std::move(apply);
    }

    QTableView* SegmentTable() const { return m_pSegments; }
    QTableView* CandidateTable() const { return m_pCandidates; }
    QLineEdit* Family() const { return m_pFamily; }
    QLineEdit* MaxVelocity() const { return m_pMaxVelocity; }
    QLineEdit* MaxDrop() const { return m_pMaxDrop; }
    QPushButton* ApplyButton() const { return m_pApply; }
    const CLineSizer::SResult& Result() const { return m_result; }
    QLabel* Status() const { return m_pStatus; }

  private:
    void Recompute();
    void ShowCandidates();
    void OnApply();
    int CurrentSegment() const;

    const CLineRunner& m_runner;
    CLineSheet m_sheet;
    CLineSizer::SResult m_result;
    QLineEdit *m_pFamily, *m_pMaxVelocity, *m_pMaxDrop, *m_pMinVelocity;
    QStandardItemModel *m_pSegmentModel, *m_pCandidateModel;
    QTableView *m_pSegments, *m_pCandidates;
    QPushButton* m_pApply;
    QLabel* m_pStatus;
    std::function<void(int, const std::string&)> m_apply;
};
