/*
 * Copies a document's values out and back through one table of member pointers, so saving,
 * restoring and Value(i) share the same order. The constructor takes the snapshot and Restore
 * writes it back. Both touch a fluid record only when the index selects one above 0 that the array
 * holds.
 */
#include "calc/DocumentState.h"

#include "calc/PipeDoc.h"

double CPipeDoc::*const CDocumentState::kValues[kValueCount] = {
    &CPipeDoc::m_dReynolds,  &CPipeDoc::m_dDensity,      &CPipeDoc::m_dFriction,
    &CPipeDoc::m_dViscosity, &CPipeDoc::m_dLength,       &CPipeDoc::m_dDiameter,
    &CPipeDoc::m_dRoughness, &CPipeDoc::m_dKFactor,      &CPipeDoc::m_dVolumeFlow,
    &CPipeDoc::m_dMassFlow,  &CPipeDoc::m_dPressureDrop, &CPipeDoc::m_dVelocity,
    &CPipeDoc::m_dPressure,  &CPipeDoc::m_dTemperature,  &CPipeDoc::m_dFlowArea};

namespace {
bool HoldsRecord(const CPipeDoc& doc, int i) {
    return i > 0 && i < doc.m_Fluids.GetSize();
}
} // namespace

CDocumentState::CDocumentState(const CPipeDoc& doc)
    : m_bRangeReset(doc.m_bRangeReset), m_nFluid(doc.m_nFluid) {
    for (int i = 0; i < kValueCount; ++i)
        m_adValue[i] = doc.*kValues[i];
    if (HoldsRecord(doc, m_nFluid)) {
        const CFluProp& rec = doc.m_Fluids.GetFluid(m_nFluid);
        m_fPsatEst = rec.m_fPsatEst;
        m_fDenConstA = rec.m_fDenConst[0];
    }
}

void CDocumentState::Restore(CPipeDoc& doc) const {
    for (int i = 0; i < kValueCount; ++i)
        doc.*kValues[i] = m_adValue[i];
    doc.m_bRangeReset = m_bRangeReset;
    doc.m_nFluid = m_nFluid;
    // EvaluateFluid may have lowered the document's index during the solve, so the record is
    // looked up by the saved one.
    if (HoldsRecord(doc, m_nFluid)) {
        CFluProp& rec = doc.m_Fluids.GetFluid(m_nFluid);
        rec.m_fPsatEst = m_fPsatEst;
        rec.m_fDenConst[0] = m_fDenConstA;
    }
}
