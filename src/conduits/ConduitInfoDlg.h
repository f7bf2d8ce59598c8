#pragma once
#include "framework/widgets/Dialog.h"

#include <string>

// "Conduit Information" (template 105): the equivalent diameter and the
// area of the shape being edited, in the unit chosen there. Read only in
// effect: OK closes it and forgets anything typed into its fields.
class CConduitInfoDlg : public CDialog {
  public:
    enum {
        IDC_EQUIV_DIAMETER = 1032,
        IDC_LENGTH_UNIT = 1033,
        IDC_AREA = 1034,
        IDC_AREA_UNIT = 1035,
        IDC_DESCRIPTION = 1046
    };
    static constexpr int kTemplate = 105;

    explicit CConduitInfoDlg(QWidget* pParent = nullptr);

    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

    float m_fEquivDiameter = 0.0f;
    float m_fFlowArea = 0.0f;
    std::string m_strDescription;
    std::string m_strLengthUnit = "None";
    std::string m_strAreaUnit;
};
