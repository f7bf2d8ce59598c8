/*
 * Copies the request's diameters into the dialog, runs it, and takes the total back only on IDOK,
 * so cancelling keeps the earlier total.
 */
#include "views/KFactorRequest.h"

#include "fittings/KFactorDlg.h"
#include "framework/MessageBoxService.h"

int RunKFactorDialog(CKFactorRequest& request) {
    CKFactorDlg dlg;
    dlg.m_fEntranceDia = request.m_fEntranceDia;
    dlg.m_fExitDia = request.m_fExitDia;
    dlg.m_fValveDia = request.m_fValveDia;
    const int result = dlg.DoModal();
    if (result == IDOK)
        request.m_fTotalK = dlg.m_fTotalK;
    return result;
}
