#pragma once
#include "conduits/ConduitShape.h"
#include "framework/widgets/Dialog.h"

// "Other Conduits" (template 104): the user describes a duct, an annulus, a
// partly filled round pipe or a trough in one of four length units. Accept
// leaves the equivalent diameter (m), the flow area (m2) and the description
// in the members; Information shows them in the unit chosen, without closing.
//
//     CConduitDlg dlg;
//     dlg.m_fInitialDiameter = current diameter in m;
//     if (dlg.DoModal() == IDOK) use dlg.m_fEquivDiameter, m_fFlowArea, m_strDescription
class CConduitDlg : public CDialog, public CConduitShape {
  public:
    enum {
        IDC_SHAPE_DUCT = 1011,
        IDC_SHAPE_ANNULUS = 1012,
        IDC_SHAPE_ROUND = 1013,
        IDC_SHAPE_TROUGH = 1014,
        IDC_DUCT_WIDTH = 1016,
        IDC_DUCT_HEIGHT = 1017,
        IDC_ANNULUS_OUTER = 1018,
        IDC_ANNULUS_INNER = 1019,
        IDC_ROUND_DIAMETER = 1020,
        IDC_FILLED_HEIGHT = 1021,
        IDC_TROUGH_WIDTH = 1022,
        IDC_TROUGH_HEIGHT = 1023,
        IDC_TROUGH_ANGLE = 1026,
        IDC_UNITS = 1027,
        IDC_INFORMATION = 1029,
        IDC_HELPBUTTON = 1052
    };
    static constexpr int kTemplate = 104; // also its help topic, 0x20000 + 104

    explicit CConduitDlg(QWidget* pParent = nullptr);

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

  private:
    void OnAccept();
    void OnInformation();
};
