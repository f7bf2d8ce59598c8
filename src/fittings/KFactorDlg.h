#pragma once
#include "fittings/FittingTotal.h"
#include "framework/widgets/Dialog.h"

#include <cstdint>

// "K-factor Calculator" (template 112): adds up the loss coefficients of
// the fittings of a line. The counts and K values of the nine rows are kept
// for the whole run (whether the dialog ended with Apply or Cancel); the
// six fields below start from the caller's values at every opening.
// "&Apply" recalculates and closes with IDOK; m_fTotalK is then the total.
class CKFactorDlg : public CDialog {
  public:
    enum {
        IDC_FITTING_K = 1015,     // 1015..1023: K of rows 0..8
        IDC_FITTING_COUNT = 1024, // 1024..1032: count of rows 0..8
        IDC_CV = 1033,
        IDC_VALVE_K = 1034,
        IDC_ENTRANCE_DIA = 1035,
        IDC_EXIT_DIA = 1036,
        IDC_TOTAL_K = 1037,
        IDC_VALVE_DIA = 1038,
        IDC_TOTAL = 1303,
        IDC_APPLY = 59904,
        IDC_HELPBUTTON = 5
    };
    static constexpr int kTemplate = 112; // also its help topic, 0x20000 + 112

    explicit CKFactorDlg(QWidget* pParent = nullptr);

    void DoDataExchange(CDataExchange& dx) override;

    // Recomputes the total when something changed since the last one.
    void Recalculate();

    float m_fEntranceDia = 0.0f; // any length unit
    float m_fExitDia = 0.0f;     // same unit
    float m_fTotalK = 0.0f;
    float m_fCv = 0.0f;
    float m_fValveK = 0.0f;   // computed from Cv
    float m_fValveDia = 0.0f; // inches

    // The rows, for the whole run.
    static float s_fFittingK[kFittingRowCount];
    static std::int16_t s_nFittingCount[kFittingRowCount];
    static std::int16_t s_bRecalc; // a field changed since the last total

    // Back to the rows of a fresh run.
    static void ResetFittings();

  private:
    void OnChangeField();
    void OnTotal();
    void OnApply();
};
