#pragma once
#include <cstdint>
#include <string>

class CDialogBase;

// One data exchange between a window's controls and its fields, passed to
// DoDataExchange. With m_bSaveAndValidate the DDX_ helpers read the controls
// into the fields, otherwise they write the fields into the controls.
//
//     void CMyDlg::DoDataExchange(CDataExchange& dx) {
//         DDX_Text(dx, 202, m_fLength);     // refuses "abc": "Please enter a number."
//         DDV_MinMaxFloat(dx, m_fLength, 0.f, 100.f);
//         DDX_CBIndex(dx, 1202, m_nUnitLength);
//         DDX_Radio(dx, 301, m_nMode);      // index in the radio group 301...
//         if (dx.Failed()) return;          // code of your own after the helpers
//     }
//
// A refusal shows its message box, puts the focus on the refused control
// (text selected) and stops the exchange: every later DDX_/DDV_ call does
// nothing, and UpdateData returns false. Fields exchanged before it keep
// their new values. After ContinueAfterRefusal a refusal leaves its own
// field unchanged and the exchange goes on with the others; only the first
// refusal is shown and takes the focus, and UpdateData still returns false.
class CDataExchange {
  public:
    CDataExchange(CDialogBase* pDlg, bool bSaveAndValidate)
        : m_pDlgWnd(pDlg), m_bSaveAndValidate(bSaveAndValidate) {}

    // True once any control was refused.
    bool Failed() const { return m_bFailed; }
    // True when the helpers no longer exchange (a refusal without ContinueAfterRefusal).
    bool Stopped() const { return m_bStopped; }
    // Refuses the control last exchanged (or nID): focus to it, stop the exchange.
    void Fail(int nID = 0);
    // Shows message and refuses the control last exchanged (or nID).
    void Refuse(const std::string& message, int nID = 0);
    void ContinueAfterRefusal() { m_bContinue = true; }

    CDialogBase* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;

  private:
    bool m_bFailed = false;
    bool m_bStopped = false;
    bool m_bContinue = false;
};

// Text (UTF-8).
void DDX_Text(CDataExchange& dx, int nID, std::string& value);
// Text held as Windows-1252 bytes (names from the stored files).
void DDX_TextWin1252(CDataExchange& dx, int nID, std::string& bytes);
// Single-precision number in the field format (6 significant digits).
void DDX_Text(CDataExchange& dx, int nID, float& value);
// 16-bit whole number.
void DDX_Text(CDataExchange& dx, int nID, std::int16_t& value);

// Selected index of a list box or drop-down list (-1: none).
void DDX_LBIndex(CDataExchange& dx, int nID, std::int16_t& index);
void DDX_CBIndex(CDataExchange& dx, int nID, std::int16_t& index);
// Text of a drop-down combo's edit part (or the selected entry of a list).
void DDX_CBString(CDataExchange& dx, int nID, std::string& value);
// Index of the checked button in the radio group that starts at nFirstID (-1: none).
void DDX_Radio(CDataExchange& dx, int nFirstID, std::int16_t& index);
// Check box: 0 or 1.
void DDX_Check(CDataExchange& dx, int nID, std::int16_t& value);

// Limits, checked when reading, on the control exchanged last.
void DDV_MinMaxFloat(CDataExchange& dx, float value, float minVal, float maxVal);
void DDV_MinMaxShort(CDataExchange& dx, std::int16_t value, std::int16_t minVal,
                     std::int16_t maxVal);
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int nChars);
