/*
 * Pages through a working copy of the fluids database and edits one record at a time. Data moves
 * in two stages: DoDataExchange between controls and fields, ExchangeRecord between fields and the
 * record numbered m_nRecord. Next, Back and an accepted Done go through TakeOverRecord, which
 * stores an edited record and stops the step when a field is refused. The caller sets m_fluids and
 * m_nRecord before DoModal and reads m_bAccepted afterwards. An appended record sits in m_fluids
 * at once, but m_nCount includes it only when it is taken over.
 */
#include "views/NewFluDlg.h"

#include "framework/MessageBoxService.h"
#include "framework/NumberText.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/WinApp.h"
#include "views/StoredText.h"

#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kIdSymbol = 1012;
constexpr int kIdName = 1046;
constexpr int kIdReference = 1038;
constexpr int kIdRecord = 1023;
constexpr int kIdState = 1014;
constexpr int kIdDenMethod = 1022;
constexpr int kIdVisMethod = 1026;
constexpr int kIdMolWt = 1015;
// Positions 0..4 are the density constants and 5..9 the viscosity constants; ExchangeRecord splits
// m_fConst at 5 on that basis, so the order here matters.
constexpr int kIdConst[10] = {1016, 1017, 1018, 1019, 1031, 1020, 1021, 1024, 1025, 1032};
constexpr int kIdRange[4] = {1030, 1029, 1028, 1027};
constexpr int kIdTc = 1035;
constexpr int kIdPc = 1036;
constexpr int kIdVc = 1037;
constexpr int kIdLastRecord = 1090;
constexpr int kIdFile = 1034;
constexpr int kIdNext = 1010;
constexpr const char* kFullDatabase =
    "The fluids database holds 32767 records, as many as its file can count.\n\n"
    "No record can be added.";
constexpr int kIdBack = 1013;
constexpr int kIdDone = 1305;
constexpr int kIdCancel = 1306;
constexpr int kIdHelp = 1091;

constexpr unsigned long kHelpTopic = 328982; // 0x50516

// In this list and the two below, an entry's position is the number stored in the record, so
// reordering entries would change the meaning of existing records.
const char* const kStates[] = {"undef", "gas", "liquid", "sat.vap", "sat.liq"};
const char* const kDensityMethods[] = {
    "0, Constant",      "1, Ideal Gas",  "2, Polynom",     "3, LnD.Polyn",  "4, PowerPower",
    "5, RedKwong",      "6, SRK",        "7, PengRob",     "8, RK+Penlx",   "9, SRK+Pen",
    "10, PR+Pen",       "11, HBTsat",    "12, HBTs+Pen",   "13, HBT(p)SRK", "14, HBT(p)PR",
    "15, HBT(p)LeeKes", "16, SRK+PsEst", "17, SRK+Ps+Pen", "18, PR+PsEst",  "19, PR+Ps+Pen",
    "20, LK-BWR",       "21, LK-BWR+Pen"};
const char* const kViscosityMethods[] = {"0, Constant", "1, ChapEsk", "2, LnV.Poly", "3, LnK.Poly",
                                         "4, Power",    "5, 1+NPol",  "6, 2+NPol",   "7, 3+NPol",
                                         "8, 4+NPol",   "9, 1+Polar", "10, 2+Polar", "11, 3+Polar",
                                         "12, 4+Polar"};

// A list position read back; a list without a selection (a method number
// that is not in the list) leaves the field's number as it was.
void ExchangeListIndex(CDataExchange& dx, int nID, std::int16_t& value) {
    // With 22 density methods, a stored 30 selects nothing; the negative index read back is
    // dropped and 30 stays.
    std::int16_t index = value;
    DDX_CBIndex(dx, nID, index);
    if (!dx.m_bSaveAndValidate || index >= 0)
        value = index;
}

// A number field read back. The field shows six significant digits; a text
// the user left as it was shown keeps the record's full value, so that
// editing one field of a record does not round the constants beside it.
void ExchangeNumber(CDataExchange& dx, int nID, float& value) {
    // A value of 0.12345678 is shown as 0.123457; if that text comes back unchanged, the longer
    // value stays.
    if (dx.m_bSaveAndValidate && !dx.Failed() &&
        dx.m_pDlgWnd->GetDlgItemText(nID) == FormatFieldNumber(value)) {
        // Set here because DDX_Text is skipped: the range check that follows the molecular weight
        // needs to know which control was exchanged last.
        dx.m_idLastControl = nID;
        return;
    }
    DDX_Text(dx, nID, value);
}

} // namespace

CNewFluDlg::CNewFluDlg(QWidget* pParent)
    : CDialog(114, pParent), m_nRecord(1), m_nState(0), m_nDenMethod(1), m_nVisMethod(0),
      m_fMolWt(1.0f), m_fConst{}, m_nRange{}, m_fTc(0), m_fPc(0), m_fVc(0), m_nCount(0),
      m_bAccepted(false), m_pFluid(nullptr), m_bRecordDirty(false), m_bModified(false) {
    MapNotify(kIdNext, Clicked, &CNewFluDlg::OnNext);
    MapNotify(kIdBack, Clicked, &CNewFluDlg::OnBack);
    MapNotify(kIdDone, Clicked, &CNewFluDlg::OnDone);
    MapNotify(kIdCancel, Clicked, &CNewFluDlg::OnCancel);
    MapNotify(kIdHelp, Clicked, &CNewFluDlg::OnHelp);
    for (int id : {1012, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1024, 1025, 1027,
                   1028, 1029, 1030, 1031, 1032, 1035, 1036, 1037, 1038, 1046})
        MapNotify(id, Change, &CNewFluDlg::OnFieldChange);
    for (int id : {kIdState, kIdDenMethod, kIdVisMethod})
        MapNotify(id, SelChange, &CNewFluDlg::OnFieldChange);
}

void CNewFluDlg::DoDataExchange(CDataExchange& dx) {
    DDX_StoredText(dx, kIdSymbol, m_strSymbol, 20);
    DDX_StoredText(dx, kIdName, m_strName, 32);
    DDX_StoredText(dx, kIdReference, m_strReference, 12);
    DDX_Text(dx, kIdRecord, m_nRecord);
    ExchangeListIndex(dx, kIdState, m_nState);
    ExchangeListIndex(dx, kIdDenMethod, m_nDenMethod);
    ExchangeListIndex(dx, kIdVisMethod, m_nVisMethod);
    ExchangeNumber(dx, kIdMolWt, m_fMolWt);
    DDV_MinMaxFloat(dx, m_fMolWt, 1.f, 1000.f);
    for (int i = 0; i < 10; ++i)
        ExchangeNumber(dx, kIdConst[i], m_fConst[i]);
    for (int i = 0; i < 4; ++i)
        DDX_Text(dx, kIdRange[i], m_nRange[i]);
    ExchangeNumber(dx, kIdTc, m_fTc);
    ExchangeNumber(dx, kIdPc, m_fPc);
    ExchangeNumber(dx, kIdVc, m_fVc);
    // Shown only: the last record index and the file.
    if (!dx.m_bSaveAndValidate && !dx.Failed()) {
        // With 30 counted records this shows 29. A freshly appended record is number 30, one past
        // it, until it is taken over.
        std::int16_t last = static_cast<std::int16_t>(m_nCount - 1);
        DDX_Text(dx, kIdLastRecord, last);
        DDX_Text(dx, kIdFile, m_strFile);
    }
}

void CNewFluDlg::ExchangeRecord(CFluProp* p, bool bToRecord) {
    if (bToRecord) {
        // Only a newly appended record has the number m_nCount: storing record 30 with a count of
        // 30 raises it to 31, while storing record 12 leaves it alone.
        if (m_nRecord == m_nCount)
            ++m_nCount;
        // The form edits exactly five constants of each kind, so a stored record declares five,
        // whatever it had before.
        p->m_nDenConstCount = 5;
        p->m_nVisConstCount = 5;
        p->m_strName = m_strName;
        p->m_strSymbol = m_strSymbol;
        p->m_strReference = m_strReference;
        p->m_nState = m_nState;
        p->m_nDenMethod = m_nDenMethod;
        p->m_nVisMethod = m_nVisMethod;
        p->m_fMolWt = m_fMolWt;
        p->m_fTc = m_fTc;
        p->m_fPc = m_fPc;
        p->m_fVc = m_fVc;
        // m_nRange runs from PMax at 0 to TMin at 3, the reverse of these assignments; both
        // branches must keep the same mapping.
        p->m_nTMin = m_nRange[3];
        p->m_nTMax = m_nRange[2];
        p->m_nPMin = m_nRange[1];
        p->m_nPMax = m_nRange[0];
        std::copy(m_fConst, m_fConst + 5, p->m_fDenConst);
        std::copy(m_fConst + 5, m_fConst + 10, p->m_fVisConst);
        p->UpdateStateTag();
    } else {
        m_strName = p->m_strName;
        m_strSymbol = p->m_strSymbol;
        m_strReference = p->m_strReference;
        m_nState = p->m_nState;
        m_nDenMethod = p->m_nDenMethod;
        m_nVisMethod = p->m_nVisMethod;
        m_fMolWt = p->m_fMolWt;
        m_fTc = p->m_fTc;
        m_fPc = p->m_fPc;
        m_fVc = p->m_fVc;
        m_nRange[3] = p->m_nTMin;
        m_nRange[2] = p->m_nTMax;
        m_nRange[1] = p->m_nPMin;
        m_nRange[0] = p->m_nPMax;
        std::copy(p->m_fDenConst, p->m_fDenConst + 5, m_fConst);
        std::copy(p->m_fVisConst, p->m_fVisConst + 5, m_fConst + 5);
    }
}

void CNewFluDlg::FillLists() {
    ResetContent(kIdState);
    for (const char* s : kStates)
        AddString(kIdState, s);
    ResetContent(kIdDenMethod);
    for (const char* s : kDensityMethods)
        AddString(kIdDenMethod, s);
    ResetContent(kIdVisMethod);
    for (const char* s : kViscosityMethods)
        AddString(kIdVisMethod, s);
}

bool CNewFluDlg::OnInitDialog() {
    // Filled before any exchange, because a state or method is shown by selecting its position in
    // the list.
    FillLists();
    // With no records m_pFluid stays null, and OnNext and OnBack then return at once.
    if (m_fluids.GetSize() == 0) {
        AfxMessageBox("Data File Not Present");
        return true;
    }
    // Record 40 asked for among 30 becomes 29; the array is not empty here, so an existing index
    // results.
    if (m_nRecord >= m_fluids.GetSize())
        m_nRecord = static_cast<std::int16_t>(m_fluids.GetSize() - 1);
    if (m_nRecord < 0)
        m_nRecord = 0;
    m_pFluid = &m_fluids.GetFluid(m_nRecord);
    ExchangeRecord(m_pFluid, false);
    m_strFile = m_fluids.m_strFileName;
    m_nCount = static_cast<std::int16_t>(m_fluids.GetSize());
    CDialog::OnInitDialog();
    return true; // the first field in tab order, the name, gets the focus
}

void CNewFluDlg::OnFieldChange() {
    // Cleared whenever the record is taken over, while m_bModified stays set until the dialog
    // ends, because it decides whether Done and Cancel ask.
    m_bRecordDirty = true;
    m_bModified = true;
}

// Also returns true when there is nothing to store, so callers may move on; after false they must
// stay on the record, whose controls still hold the user's text.
bool CNewFluDlg::TakeOverRecord() {
    if (!m_bRecordDirty || !m_pFluid)
        return true;
    if (!UpdateData(true))
        return false;
    m_pFluid = &m_fluids.GetFluid(m_nRecord);
    ExchangeRecord(m_pFluid, true);
    m_bRecordDirty = false;
    return true;
}

void CNewFluDlg::ShowRecord() {
    // Fetched again by number each time, so the pointer follows m_nRecord and does not rely on
    // records keeping their place across a Resize.
    m_pFluid = &m_fluids.GetFluid(m_nRecord);
    ExchangeRecord(m_pFluid, false);
    UpdateData(false);
}

void CNewFluDlg::OnNext() {
    if (!m_pFluid || !TakeOverRecord())
        return;
    const int held = m_fluids.GetSize();
    // held includes an appended record not yet taken over; m_nCount does not. From record 29 of
    // 30, Next makes the size 31 and shows record 30 while m_nCount stays 30. Pressing Next again
    // without an edit stays there; after an edit m_nCount becomes 31 and another record can be
    // appended.
    if (m_nRecord < held - 1) {
        ++m_nRecord;
    } else if (m_nCount == held && held >= CFluPropArray::kMaxRecords) {
        // The file counts its records in 16 bits: one more could not be saved.
        AfxMessageBox(kFullDatabase, MB_OK);
    } else if (m_nCount == held) {
        // Every held record exists: append a new one and show it.
        m_fluids.Resize(held + 1);
        m_nRecord = static_cast<std::int16_t>(held);
    }
    // Otherwise the appended record shown has not been taken over: stay.
    ShowRecord();
}

void CNewFluDlg::OnBack() {
    if (!m_pFluid || !TakeOverRecord())
        return;
    if (m_nRecord < 2)
        return; // record 0, the user-defined fluid, is not edited here
    --m_nRecord;
    ShowRecord();
}

void CNewFluDlg::OnDone() {
    if (!m_bModified || AfxMessageBox("Accept all changes?\n\nModify File?", MB_YESNO) != IDYES) {
        m_bAccepted = false;
        EndDialog(IDCANCEL);
        return;
    }
    if (!m_pFluid || !TakeOverRecord())
        return;
    // Every record that exists in the editor is written, whichever is shown.
    m_fluids.m_nStored = std::max(m_fluids.m_nStored, m_nCount);
    std::string name;
    // The caller goes by m_bAccepted, not by the dialog's result; it is set only when LoadSave
    // returns zero or more.
    if (m_fluids.LoadSave(name, true) >= 0)
        m_bAccepted = true;
    EndDialog(IDOK);
}

void CNewFluDlg::OnCancel() {
    if (m_bModified && AfxMessageBox("Abort without saving?", MB_YESNO) != IDYES)
        return;
    EndDialog(IDCANCEL);
}

void CNewFluDlg::OnOK() {
    // Done is passed over in favour of the name, so pressing Enter repeatedly goes round the
    // fields without coming to rest on Done.
    focusNextChild();
    if (GetFocusId() == kIdDone)
        GotoDlgCtrl(kIdName);
}

void CNewFluDlg::OnEnterKey() {
    // Enter on a push button presses it, as on any dialog; elsewhere it is OnOK.
    const int id = GetFocusId();
    if (id && qobject_cast<QPushButton*>(GetDlgItem(id)))
        CDialog::OnEnterKey();
    else
        OnOK();
}

void CNewFluDlg::OnHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpTopic);
}
