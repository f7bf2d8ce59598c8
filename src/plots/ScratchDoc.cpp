/*
 * Copies a document's case and fluid records into a document that can be solved on its own. The
 * constructor copies both; CopyCase alone can be called again before each solve to restore the
 * case without the cost of the records.
 */
#include "plots/ScratchDoc.h"

CScratchDoc::CScratchDoc(const CPipeDoc& source) {
    // CopyCase leaves this switch out, so it stays off after later copies as well.
    m_bRememberValues = 0;
    CopyCase(source);

    // Every record, so that the selection (and the clamping of a selection
    // past the end) evaluates the same record as in the original.
    const int n = source.m_Fluids.GetSize();
    m_Fluids.Resize(n);
    for (int i = 0; i < n; ++i) {
        const CFluProp& from = source.m_Fluids.GetFluid(i);
        CFluProp& to = m_Fluids.GetFluid(i);
        to = from;
        // Set one by one, so that the copy has these run-time fields whatever the assignment
        // covers.
        to.m_bTestState = from.m_bTestState;
        to.m_fPsatEst = from.m_fPsatEst;
    }
    m_Fluids.m_nStored = source.m_Fluids.m_nStored;
    m_Fluids.m_nFluids = source.m_Fluids.m_nFluids;
}

// Goes member by member: an input added to CPipeDoc has to be added here too, or repeated solves
// would start from a leftover value.
void CScratchDoc::CopyCase(const CPipeDoc& source) {
    m_dReynolds = source.m_dReynolds;
    m_dDensity = source.m_dDensity;
    m_dFriction = source.m_dFriction;
    m_dViscosity = source.m_dViscosity;
    m_dLength = source.m_dLength;
    m_dDiameter = source.m_dDiameter;
    m_dRoughness = source.m_dRoughness;
    m_dKFactor = source.m_dKFactor;
    m_dVolumeFlow = source.m_dVolumeFlow;
    m_dMassFlow = source.m_dMassFlow;
    m_dPressureDrop = source.m_dPressureDrop;
    m_dVelocity = source.m_dVelocity;
    m_dPressure = source.m_dPressure;
    m_dTemperature = source.m_dTemperature;
    m_dFlowArea = source.m_dFlowArea;
    m_nInputMode = source.m_nInputMode;
    m_nFluid = source.m_nFluid;
    m_nFluidCount = source.m_nFluidCount;
    m_bRangeReset = source.m_bRangeReset;
    m_bStale = source.m_bStale;
    m_bAvgFanning = source.m_bAvgFanning;
    m_strFluidName = source.m_strFluidName;
    m_strConduitName = source.m_strConduitName;
}
