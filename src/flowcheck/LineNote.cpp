/*
 * Builds the note from two independent checks, the phase sentence following the compressibility
 * text.
 */
#include "flowcheck/LineNote.h"

#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"
#include "flowcheck/PhaseCheck.h"

CLineNote::CLineNote(const CPipeDoc& doc)
    : m_strText(CCompressibilityCheck(doc).Text()), m_bWarning(false) {
    const bool record = doc.m_nFluid > 0 && doc.m_nFluid < doc.m_Fluids.GetSize();
    const CPhaseCheck phase(record ? &doc.m_Fluids.GetFluid(doc.m_nFluid) : nullptr,
                            doc.GivenTemperature(), doc.GivenPressure());
    if (phase.Status() == 0)
        return;
    m_bWarning = true;
    std::string text = phase.Text();
    // Shifts a lower-case ASCII letter to upper case, so each warning text must start with one:
    // "near saturation" becomes "Near saturation".
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    m_strText += (m_strText.empty() ? "" : "  ") + text + ".";
}
