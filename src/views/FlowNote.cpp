#include "views/FlowNote.h"

#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"

CFlowNote CFlowNote::For(const CPipeDoc& doc) {
    CFlowNote note;
    // A line that cannot be taken as incompressible, or whose outlet would
    // be below zero, has no answer here; the mean density is only advice.
    const CCompressibilityCheck gas(doc);
    note.Add(gas.Text(), gas.m_nVerdict == CCompressibilityCheck::Fine ||
                             gas.m_nVerdict == CCompressibilityCheck::UseMeanDensity);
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
