#include "fittings/KFactorDlg.h"

#include "framework/MessageBoxService.h"
#include "framework/widgets/DataExchange.h"

#include <algorithm>

float CKFactorDlg::s_fFittingK[kFittingRowCount] = {0.75f, 0.35f, 0.45f, 0.2f, 1.0f,
                                                    1.0f,  1.0f,  0.0f,  0.0f};
std::int16_t CKFactorDlg::s_nFittingCount[kFittingRowCount] = {0, 0, 0, 0, 0, 0, 0, 1, 0};
std::int16_t CKFactorDlg::s_bRecalc = 0;

namespace {
// The edits the user types into: every K but the computed sudden change,
// every count but the fixed miscellaneous one, the valve and the diameters.
const int kEditedFields[] = {1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1024, 1025,
                             1026, 1027, 1028, 1029, 1030, 1032, 1033, 1035, 1036, 1038};
} // namespace

void CKFactorDlg::ResetFittings() {
    std::copy(kInitialFittingK, kInitialFittingK + kFittingRowCount, s_fFittingK);
    std::copy(kInitialFittingCount, kInitialFittingCount + kFittingRowCount, s_nFittingCount);
    s_bRecalc = 0;
}

CKFactorDlg::CKFactorDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {
    for (int id : kEditedFields) {
        MapNotify(id, Change, &CKFactorDlg::OnChangeField);
        MapNotify(id, KillFocus, &CKFactorDlg::Recalculate);
    }
    MapNotify(IDC_TOTAL, Clicked, &CKFactorDlg::OnTotal);
    MapNotify(IDC_APPLY, Clicked, &CKFactorDlg::OnApply);
    UseOwnHelpTopic(IDC_HELPBUTTON);
}

void CKFactorDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_ENTRANCE_DIA, m_fEntranceDia);
    DDX_Text(dx, IDC_EXIT_DIA, m_fExitDia);
    DDX_Text(dx, IDC_TOTAL_K, m_fTotalK);
    DDX_Text(dx, IDC_CV, m_fCv);
    DDX_Text(dx, IDC_VALVE_K, m_fValveK);
    DDX_Text(dx, IDC_VALVE_DIA, m_fValveDia);
    for (int i = 0; i < kFittingRowCount; ++i)
        DDX_Text(dx, IDC_FITTING_COUNT + i, s_nFittingCount[i]);
    for (int i = 0; i < kFittingRowCount; ++i)
        DDX_Text(dx, IDC_FITTING_K + i, s_fFittingK[i]);
}

void CKFactorDlg::OnChangeField() {
    s_bRecalc = 1;
}

void CKFactorDlg::Recalculate() {
    if (!s_bRecalc)
        return;
    // A refused number has been reported; the total uses what was taken
    // over, and refilling the controls puts the held value back in its place.
    UpdateData(true);
    SFittingLine line;
    line.fEntranceDia = m_fEntranceDia;
    line.fExitDia = m_fExitDia;
    line.fCv = m_fCv;
    line.fValveDia = m_fValveDia;
    line.pFittingK = s_fFittingK;
    line.pFittingCount = s_nFittingCount;
    m_fTotalK = ComputeTotal(line);
    m_fValveK = line.fValveK;
    UpdateData(false);
    s_bRecalc = 0;
}

void CKFactorDlg::OnTotal() {
    s_bRecalc = 1;
    Recalculate();
}

void CKFactorDlg::OnApply() {
    s_bRecalc = 1;
    Recalculate();
    EndDialog(IDOK);
}
