#pragma once

// The calculator's door to the K-factor dialog (template 112). The "&Kfactor"
// command fills the three diameters and runs the dialog; on OK it takes the
// total K back.
class CKFactorRequest {
  public:
    float m_fEntranceDia = 0; // in the calculator's diameter unit
    float m_fExitDia = 0;     // in the calculator's diameter unit
    float m_fValveDia = 0;    // inches
    float m_fTotalK = 0;      // the dialog's result
};

// Runs the K-factor dialog modally with the request's diameters; returns
// IDOK (1) with m_fTotalK set, or IDCANCEL (2).
int RunKFactorDialog(CKFactorRequest& request);
