#include "views/FlowNote.h"

#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"
#include "flowcheck/PhaseCheck.h"

CFlowNote CFlowNote::For(const CPipeDoc& doc) {
    CFlowNote note;
    // A line that cannot be taken as incompressible, or whose outlet would
    // be below zero, has no answer here; the mean density is only advice.
    const CCompressibilityCheck gas(doc);
    note.Add(gas.Text(), gas.m_nVerdict == CCompressibilityCheck::Fine ||
                             gas.m_nVerdict == CCompressibilityCheck::UseMeanDensity);
    // A record that is not in its phase at the temperature and pressure the
    // user gave (a liquid that would boil, a vapour that would condense, a
    // state near saturation) was solved with the wrong properties.
    const bool record = doc.m_nFluid > 0 && doc.m_nFluid < doc.m_Fluids.GetSize();
    const CPhaseCheck phase(record ? &doc.m_Fluids.GetFluid(doc.m_nFluid) : nullptr,
                            doc.GivenTemperature(), doc.GivenPressure());
    if (phase.Status() != 0) {
        std::string text = phase.Text();
        if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
            text[0] = static_cast<char>(text[0] - 'a' + 'A');
        note.Add(text + ".", false);
    }
    // Each further check of the line adds its verdict here, in one line:
    // its text ("" when it has nothing to say) and whether the answer holds.
    return note;
}

void CFlowNote::Add(const std::string& text, bool bAnswerHolds) {
    if (!text.empty())
        m_aWarnings.push_back({text, bAnswerHolds});
}

bool CFlowNote::AnswerHolds() const {
    for (const SWarning& w : m_aWarnings)
        if (!w.bAnswerHolds)
            return false;
    return true;
}

std::string CFlowNote::Text() const {
    std::string text;
    for (const SWarning& w : m_aWarnings)
        text += (text.empty() ? "" : "  ") + w.strText;
    return text;
}
