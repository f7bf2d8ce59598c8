#include "casefile/ui/LineListDlg.h"

#include "framework/MessageBoxService.h"

CLineListDlg::CLineListDlg() : CDialog(kTemplate) {
    MapNotify(IDC_ROWS, DblClk, [this] { OnOK(); });
    MapNotify(IDC_SOLVE_ALL, Clicked, &CLineListDlg::OnSolveAll);
    UseOwnHelpTopic(IDC_HELPBUTTON);
}

bool CLineListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ResetContent(IDC_ROWS);
    for (const std::string& row : m_astrRows)
        AddString(IDC_ROWS, row);
    if (!m_astrRows.empty())
        SetCurSel(IDC_ROWS,
                  m_nRow >= 0 && m_nRow < static_cast<int>(m_astrRows.size()) ? m_nRow : 0);
    SetDlgItemText(IDC_STATUS, std::to_string(m_astrRows.size()) + " cases");
    GotoDlgCtrl(IDC_ROWS);
    return false;
}

void CLineListDlg::OnOK() {
    const int row = GetCurSel(IDC_ROWS);
    if (row < 0) {
        AfxMessageBox("Pick the case to load.", MB_OK);
        return;
    }
    m_nRow = row;
    EndDialog(IDOK);
}

void CLineListDlg::OnSolveAll() {
    if (m_solveAll)
        SetDlgItemText(IDC_STATUS, m_solveAll());
}
