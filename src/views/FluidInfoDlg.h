#pragma once
#include "framework/widgets/Dialog.h"

#include <string>

class CFluProp;

// "Fluid Information": one record's name and state, reference, valid range
// and method numbers, shown read-only.
class CFluidInfoDlg : public CDialog {
  public:
    explicit CFluidInfoDlg(QWidget* pParent = nullptr);

    // Fills the fields from rec (texts as the file holds them).
    void SetFluid(const CFluProp& rec);

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    // Strings hold Windows-1252 bytes, as the records do.
    std::string m_strFluid;
    // Controls 1042, 1041, 1040, 1039, 1038: upper and lower pressure
    // limit, upper and lower temperature limit, reference.
    std::string m_strRange[5];
    std::string m_strDensityEqn;
    std::string m_strViscosityEqn;
    // Saturated states: the note that pressure does not matter is shown.
    bool m_bSaturated = false;

    // The text of a range limit: "%-.7g" of the limit as a floating value.
    static std::string LimitText(int limit);
};
