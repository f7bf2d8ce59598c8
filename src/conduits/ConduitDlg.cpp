/*
 * Connects the inherited CConduitShape state to the controls of a dialog. On opening, the shape's
 * members are filled and copied to the fields; the OK and Information buttons first read the
 * fields back, then let the shape check and compute. OK closes the dialog only for a valid shape,
 * while Information hands the results to a second dialog and leaves this one open.
 */
#include "conduits/ConduitDlg.h"

#include "conduits/ConduitInfoDlg.h"
#include "framework/MessageBoxService.h"
#include "framework/widgets/DataExchange.h"
#include "resources/CommandIds.h"

CConduitDlg::CConduitDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {
    MapNotify(IDC_OK, Clicked, &CConduitDlg::OnAccept);
    MapNotify(IDC_INFORMATION, Clicked, &CConduitDlg::OnInformation);
    UseOwnHelpTopic(IDC_HELPBUTTON);
}

void CConduitDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FILLED_HEIGHT, m_fFilledHeight);
    DDX_Text(dx, IDC_DUCT_WIDTH, m_fDuctWidth);
    DDX_Text(dx, IDC_DUCT_HEIGHT, m_fDuctHeight);
    DDX_Text(dx, IDC_ANNULUS_OUTER, m_fOuterDia);
    DDX_Text(dx, IDC_ANNULUS_INNER, m_fInnerDia);
    DDX_Text(dx, IDC_ROUND_DIAMETER, m_fRoundDia);
    DDX_Text(dx, IDC_TROUGH_WIDTH, m_fTroughWidth);
    DDX_Text(dx, IDC_TROUGH_HEIGHT, m_fTroughHeight);
    DDX_Text(dx, IDC_TROUGH_ANGLE, m_fTroughAngle);
    DDX_CBIndex(dx, IDC_UNITS, m_nUnit);
    DDX_Radio(dx, IDC_SHAPE_DUCT, m_nShape);
}

bool CConduitDlg::OnInitDialog() {
    ResetContent(IDC_UNITS);
    for (int i = 0; i < kUnitCount; ++i)
        AddString(IDC_UNITS, UnitName(i));
    // Open fills the members, so it must come before the UpdateData that copies them to the
    // controls; the other way round the fields would show the values from before.
    Open();
    UpdateData(false);
    return true; // the first control that takes the focus gets it
}

void CConduitDlg::OnAccept() {
    // A refused number keeps the dialog open with the focus on that field:
    // accepting the values held before would hand back a shape the user
    // did not ask for.
    if (!UpdateData(true))
        return;
    const std::string message = Accept();
    if (!message.empty()) {
        AfxMessageBox(message, MB_OK);
        return;
    }
    EndDialog(IDOK);
}

void CConduitDlg::OnInformation() {
    if (!UpdateData(true))
        return;
    const std::string message = Inform();
    if (!message.empty()) {
        AfxMessageBox(message, MB_OK);
        return;
    }
    CConduitInfoDlg info(this);
    // Inform has computed in the unit shown, so the results need no conversion here, only that
    // unit's name: "ft" gives "ft2" for the area.
    info.m_fEquivDiameter = m_fEquivDiameter;
    info.m_fFlowArea = m_fFlowArea;
    info.m_strDescription = m_strDescription;
    info.m_strLengthUnit = UnitName(m_nUnit);
    info.m_strAreaUnit = info.m_strLengthUnit + "2";
    info.DoModal();
}
