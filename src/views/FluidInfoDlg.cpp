/*
 * Turns one fluid record into display strings and puts them into the controls of dialog 109.
 * SetFluid has to run before the dialog opens, because OnInitDialog and DoDataExchange use only
 * the strings and the flag it left behind.
 */
#include "views/FluidInfoDlg.h"

#include "fluids/FluProp.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/TextFormat.h"

namespace {
// Slot i of m_strRange goes to control i here, so SetFluid must fill the slots in this order.
constexpr int kRangeIds[5] = {1042, 1041, 1040, 1039, 1038};
constexpr int kIdFluid = 1000;
constexpr int kIdDensityEqn = 1043;
constexpr int kIdViscosityEqn = 1044;
constexpr int kIdSaturatedNote = 1010;
} // namespace

CFluidInfoDlg::CFluidInfoDlg(QWidget* pParent) : CDialog(109, pParent) {}

// Seven significant digits are kept: 1500 gives 1500, but 12345678 gives 1.234568e+07.
std::string CFluidInfoDlg::LimitText(int limit) {
    return FormatGeneral(static_cast<double>(static_cast<float>(limit)), 7);
}

void CFluidInfoDlg::SetFluid(const CFluProp& rec) {
    m_strFluid = rec.m_strName + rec.m_strStateTag;
    m_strRange[0] = LimitText(rec.m_nPMax);
    m_strRange[1] = LimitText(rec.m_nPMin);
    m_strRange[2] = LimitText(rec.m_nTMax);
    m_strRange[3] = LimitText(rec.m_nTMin);
    m_strRange[4] = rec.m_strReference;
    m_strDensityEqn = std::to_string(rec.m_nDenMethod);
    m_strViscosityEqn = std::to_string(rec.m_nVisMethod);
    // Rests on the order of the state values: whatever ranks above liquid counts as saturated.
    m_bSaturated = rec.m_nState > CFluProp::liquid;
}

void CFluidInfoDlg::DoDataExchange(CDataExchange& dx) {
    DDX_TextWin1252(dx, kIdFluid, m_strFluid);
    for (int i = 0; i < 5; ++i)
        DDX_TextWin1252(dx, kRangeIds[i], m_strRange[i]);
    DDX_Text(dx, kIdDensityEqn, m_strDensityEqn);
    DDX_Text(dx, kIdViscosityEqn, m_strViscosityEqn);
}

bool CFluidInfoDlg::OnInitDialog() {
    if (m_bSaturated)
        ShowControl(kIdSaturatedNote);
    CDialog::OnInitDialog();
    return true; // the focus stays on the default button
}
