#pragma once
#include "fluids/FluPropArray.h"
#include "framework/widgets/Dialog.h"

#include <cstdint>
#include <string>

// The fluids database editor: pages through a working copy of the database
// one record at a time, takes each changed record over when the user moves
// on, appends "User Defined" records after the last one, and writes the
// whole copy back to its file (with a backup) on Done.
class CNewFluDlg : public CDialog {
  public:
    explicit CNewFluDlg(QWidget* pParent = nullptr);

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;     // the Enter key: on to the next field
    void OnCancel() override; // "&Cancel" and Escape

    // Copies between a record and the fields; toward the record it also
    // counts a newly appended record as existing and renews its state tag.
    void ExchangeRecord(CFluProp* pFluid, bool bToRecord);

    void OnNext();
    void OnBack();
    void OnDone();
    void OnFieldChange();
    void OnHelp();

    // Fields shown (strings as Windows-1252 bytes, as in the file).
    std::string m_strSymbol;
    std::string m_strName;
    std::string m_strReference;
    std::int16_t m_nRecord;
    std::int16_t m_nState;
    std::int16_t m_nDenMethod;
    std::int16_t m_nVisMethod;
    float m_fMolWt;
    float m_fConst[10];       // density constants A..E, then viscosity A..E
    std::int16_t m_nRange[4]; // PMax, PMin (kPa), TMax, TMin (K)
    std::string m_strFile;    // the database file's path
    float m_fTc;
    float m_fPc;
    float m_fVc;

    // Records that exist in the copy: those held at the start plus each
    // appended one once it has been taken over.
    std::int16_t m_nCount;
    bool m_bAccepted; // the edit was accepted and the file written
    CFluPropArray m_fluids;
    CFluProp* m_pFluid; // the record shown
    bool m_bRecordDirty;
    bool m_bModified;

  protected:
    void OnEnterKey() override;

  private:
    // Takes the shown record over when its controls changed; false when a
    // field was refused (the focus is on it and the record stays as it was).
    bool TakeOverRecord();
    void ShowRecord();
    void FillLists();
};
