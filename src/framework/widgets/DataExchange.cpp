/*
 * Moves values between a dialog's controls and its fields, in the direction set by
 * m_bSaveAndValidate. Each DDX_ helper first records its control, which is how a later DDV_ check
 * or Refuse knows what to point at; a DDV_ call must therefore directly follow the DDX_ call it
 * belongs to. A refusal normally sets the stopped flag, which turns the remaining helpers into
 * no-ops.
 */
#include "framework/widgets/DataExchange.h"

#include "framework/MessageBoxService.h"
#include "framework/NumberText.h"
#include "framework/Win1252.h"
#include "framework/widgets/DialogBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Common start of every helper: false when the exchange already stopped.
bool Begin(CDataExchange& dx, int nID) {
    if (dx.Stopped())
        return false;
    dx.m_idLastControl = nID;
    return true;
}

} // namespace

void CDataExchange::Fail(int nID) {
    // Read before the flag is set, so that later refusals do not move the focus away from the
    // first refused control.
    const bool first = !m_bFailed;
    m_bFailed = true;
    if (!m_bContinue)
        m_bStopped = true;
    // An nID of 0 stands for the control last exchanged; if there was none either, the focus stays
    // where it is.
    const int id = nID ? nID : m_idLastControl;
    if (first && id && m_pDlgWnd)
        m_pDlgWnd->GotoDlgCtrl(id);
}

void CDataExchange::Refuse(const std::string& message, int nID) {
    // Once exchange continues after refusals, only the first one shows a box. The box comes before
    // Fail, so the focus is set after it has closed.
    if (!m_bFailed || !m_bContinue)
        AfxMessageBox(message, MB_OK);
    Fail(nID);
}

void DDX_Text(CDataExchange& dx, int nID, std::string& value) {
    if (!Begin(dx, nID))
        return;
    if (dx.m_bSaveAndValidate)
        value = dx.m_pDlgWnd->GetDlgItemText(nID);
    else
        dx.m_pDlgWnd->SetDlgItemText(nID, value);
}

void DDX_TextWin1252(CDataExchange& dx, int nID, std::string& bytes) {
    if (!Begin(dx, nID))
        return;
    if (dx.m_bSaveAndValidate) {
        std::string out;
        // The result is not checked: a character without a Windows-1252 byte is stored as '?' and
        // is not refused.
        Utf8ToWin1252(dx.m_pDlgWnd->GetDlgItemText(nID), out);
        bytes = out;
    } else {
        dx.m_pDlgWnd->SetDlgItemText(nID, Win1252ToUtf8(bytes));
    }
}

void DDX_Text(CDataExchange& dx, int nID, float& value) {
    if (!Begin(dx, nID))
        return;
    if (!dx.m_bSaveAndValidate) {
        dx.m_pDlgWnd->SetDlgItemText(nID, FormatFieldNumber(value));
        return;
    }
    // Parsed into a local first, so refused text leaves the field at its old value.
    float v;
    if (!ParseFieldNumber(dx.m_pDlgWnd->GetDlgItemText(nID), v)) {
        dx.Refuse(kPromptNumber);
        return;
    }
    value = v;
}

void DDX_Text(CDataExchange& dx, int nID, std::int16_t& value) {
    if (!Begin(dx, nID))
        return;
    if (!dx.m_bSaveAndValidate) {
        dx.m_pDlgWnd->SetDlgItemText(nID, std::to_string(value));
        return;
    }
    // As with float, the field changes only once the whole parse has succeeded.
    std::int16_t v;
    if (!ParseFieldInteger(dx.m_pDlgWnd->GetDlgItemText(nID), v)) {
        dx.Refuse(kPromptInteger);
        return;
    }
    value = v;
}

void DDX_LBIndex(CDataExchange& dx, int nID, std::int16_t& index) {
    if (!Begin(dx, nID))
        return;
    if (dx.m_bSaveAndValidate)
        index = static_cast<std::int16_t>(dx.m_pDlgWnd->GetCurSel(nID));
    else
        dx.m_pDlgWnd->SetCurSel(nID, index);
}

void DDX_CBIndex(CDataExchange& dx, int nID, std::int16_t& index) {
    // Shares the list box code, since GetCurSel and SetCurSel are called by control number alone.
    DDX_LBIndex(dx, nID, index);
}

void DDX_CBString(CDataExchange& dx, int nID, std::string& value) {
    if (!Begin(dx, nID))
        return;
    // The cast gives null when the control is no combo box; writing then takes the plain text path
    // below.
    auto* combo = qobject_cast<QComboBox*>(dx.m_pDlgWnd->GetDlgItem(nID));
    if (dx.m_bSaveAndValidate) {
        value = dx.m_pDlgWnd->GetDlgItemText(nID);
        return;
    }
    if (combo && !combo->isEditable()) {
        // Select the first entry that begins with the text, as the platform does.
        const QString t = QString::fromStdString(value);
        // Case is ignored and the first match wins: "in" selects "Inch" if no earlier entry begins
        // that way. Without a match, -1 is passed on.
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i)
            if (combo->itemText(i).startsWith(t, Qt::CaseInsensitive))
                found = i;
        dx.m_pDlgWnd->SetCurSel(nID, found);
    } else {
        dx.m_pDlgWnd->SetDlgItemText(nID, value);
    }
}

void DDX_Radio(CDataExchange& dx, int nFirstID, std::int16_t& index) {
    if (!Begin(dx, nFirstID))
        return;
    const std::vector<int> group = dx.m_pDlgWnd->RadioGroup(nFirstID);
    if (dx.m_bSaveAndValidate) {
        // Stays -1 when no button is checked; with the second of three checked, the index becomes
        // 1.
        index = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (dx.m_pDlgWnd->GetCheck(group[i])) {
                index = static_cast<std::int16_t>(i);
                break;
            }
    } else {
        // Each button is set explicitly: index 1 in a group of three gives 0, 1, 0, and -1 clears
        // them all.
        for (std::size_t i = 0; i < group.size(); ++i)
            dx.m_pDlgWnd->SetCheck(group[i], static_cast<int>(i) == index ? 1 : 0);
    }
}

void DDX_Check(CDataExchange& dx, int nID, std::int16_t& value) {
    if (!Begin(dx, nID))
        return;
    if (dx.m_bSaveAndValidate)
        value = static_cast<std::int16_t>(dx.m_pDlgWnd->GetCheck(nID));
    else
        dx.m_pDlgWnd->SetCheck(nID, value);
}

void DDV_MinMaxFloat(CDataExchange& dx, float value, float minVal, float maxVal) {
    if (dx.Stopped() || !dx.m_bSaveAndValidate)
        return;
    // Both limits are allowed values: with 0 to 100, 100 passes and 100.5 is refused.
    if (value < minVal || value > maxVal)
        dx.Refuse(FormatPrompt(kPromptNumberRange, FormatG(minVal), FormatG(maxVal)));
}

void DDV_MinMaxShort(CDataExchange& dx, std::int16_t value, std::int16_t minVal,
                     std::int16_t maxVal) {
    if (dx.Stopped() || !dx.m_bSaveAndValidate)
        return;
    if (value < minVal || value > maxVal)
        dx.Refuse(FormatPrompt("Please enter an integer between %1 and %2.", std::to_string(minVal),
                               std::to_string(maxVal)));
}

void DDV_MaxChars(CDataExchange& dx, const std::string& value, int nChars) {
    if (dx.Stopped())
        return;
    // When filling the dialog, this caps typing in a line edit instead of checking; the length
    // itself is checked on reading.
    if (!dx.m_bSaveAndValidate) {
        if (QLineEdit* e = dx.m_pDlgWnd->GetEdit(dx.m_idLastControl))
            e->setMaxLength(nChars);
        return;
    }
    // Counts UTF-16 units, not UTF-8 bytes, so "é" counts as one although it takes two bytes in
    // value.
    if (QString::fromStdString(value).size() > nChars)
        dx.Refuse(FormatPrompt(kPromptMaxChars, std::to_string(nChars)));
}
