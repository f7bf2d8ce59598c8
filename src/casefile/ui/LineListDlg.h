#pragma once
#include "framework/widgets/Dialog.h"

#include <functional>
#include <string>
#include <vector>

// The Line List dialog (template 120): one entry per row of a table file.
// Load (or a double-click) closes it with IDOK and the row picked; Solve
// All runs the caller's solver, which returns the text shown under the
// list; Close ends it with IDCANCEL. Help, F1 and Shift+F1 open its topic
// (kHelpResourceBase + 120).
class CLineListDlg : public CDialog {
  public:
    enum { IDC_ROWS = 1200, IDC_SOLVE_ALL = 1202, IDC_STATUS = 1203, IDC_HELPBUTTON = 1052 };
    static constexpr int kTemplate = 120;

    CLineListDlg();

    bool OnInitDialog() override;
    void OnOK() override;

    std::vector<std::string> m_astrRows; // entry texts (UTF-8)
    int m_nRow = 0;                      // in: highlighted at opening; out: picked
    std::function<std::string()> m_solveAll;

  private:
    void OnSolveAll();
};
