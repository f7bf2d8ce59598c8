/*
 * Ties the results that the caller sets before DoModal to their fields; OK ends the dialog without
 * calling UpdateData, so typed text does not reach those members.
 */
#include "conduits/ConduitInfoDlg.h"

#include "framework/MessageBoxService.h"
#include "framework/widgets/DataExchange.h"

CConduitInfoDlg::CConduitInfoDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {}

void CConduitInfoDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_EQUIV_DIAMETER, m_fEquivDiameter);
    DDX_Text(dx, IDC_AREA, m_fFlowArea);
    DDX_Text(dx, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(dx, IDC_LENGTH_UNIT, m_strLengthUnit);
    DDX_Text(dx, IDC_AREA_UNIT, m_strAreaUnit);
}

// Nothing is read back: the fields only show the results.
void CConduitInfoDlg::OnOK() {
    EndDialog(IDOK);
}
