#pragma once
#include <QDialog>
#include <string>
#include <vector>

class CFittingLibrary;
class QLabel;
class QSpinBox;
class QTableWidget;

// The small editor of one segment's fittings: every fitting of the
// library (shipped and the user's) with a count beside it, its method,
// what it is and where its constants come from. OK gives the segment's
// fittings cell as the line file writes it ("2 elbow-90-lr; 1 globe");
// items of the cell that are no library name ("k=0.8", "cv=120") are kept
// as they were.
class CFittingsDlg : public QDialog {
  public:
    CFittingsDlg(const CFittingLibrary& library, const std::string& cell, const QString& segment,
                 QWidget* parent = nullptr);

    // The cell for the counts as they are now.
    std::string Cell() const;
    QTableWidget* Table() const { return m_pTable; }
    QSpinBox* Count(const std::string& name) const;

  private:
    void ShowCell();

    const CFittingLibrary& m_library;
    QTableWidget* m_pTable;
    QLabel* m_pCell;
    std::vector<QSpinBox*> m_apCount;
    std::vector<std::string> m_astrKept; // items that are no library name
};
