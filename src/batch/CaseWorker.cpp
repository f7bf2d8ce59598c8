/*
 * Solves flow cases one after another in a single reused document. Before each solve its values,
 * flags, roughnesses and names are copied back from a second document that no case is solved in,
 * while the fluid list and m_nHeldRecord carry over.
 */
#include "batch/CaseWorker.h"

#include "batch/CaseSolver.h"
#include "calc/DocumentState.h"

#include <algorithm>
#include <iterator>

namespace {

// Every scalar of the document besides the fifteen values the document's own
// state copies: the counts, selections and flags.
constexpr std::int16_t CPipeDoc::*kFlags[] = {&CPipeDoc::m_nInputMode,  &CPipeDoc::m_nFluid,
                                              &CPipeDoc::m_nFluidCount, &CPipeDoc::m_nPipe,
                                              &CPipeDoc::m_nPipeCount,  &CPipeDoc::m_nMaterialCount,
                                              &CPipeDoc::m_nMaterial,   &CPipeDoc::m_bRangeReset,
                                              &CPipeDoc::m_bStale,      &CPipeDoc::m_bAvgFanning};

} // namespace

CCaseWorker::CCaseWorker(const CCaseSolver& solver) : m_solver(solver), m_nHeldRecord(0) {
    // ResetDocument does not copy this flag, so it is cleared in both documents here.
    m_fresh.m_bRememberValues = 0;
    m_doc.m_bRememberValues = 0;
    // Slot 1 takes the records; slot 0 stays the document's own user entry.
    m_doc.m_Fluids.Resize(2);
}

// A scalar added to CPipeDoc that cases change must join kValues or kFlags, or one case's value
// would leak into the next.
void CCaseWorker::ResetDocument() {
    for (double CPipeDoc::*v : CDocumentState::kValues)
        m_doc.*v = m_fresh.*v;
    for (std::int16_t CPipeDoc::*f : kFlags)
        m_doc.*f = m_fresh.*f;
    std::copy(std::begin(m_fresh.m_fMaterialRoughness), std::end(m_fresh.m_fMaterialRoughness),
              m_doc.m_fMaterialRoughness);
    m_doc.m_strFluidName.assign(m_fresh.m_strFluidName);
    m_doc.m_strConduitName.assign(m_fresh.m_strConduitName);
}

void CCaseWorker::Solve(const CFlowCase& c, CCaseResult& r) {
    ResetDocument();
    m_solver.SolveIn(c, m_doc, &m_nHeldRecord, r, nullptr, m_bNotes);
}

// Differs from the other overload only in handing the solver the caller's lookups instead of null.
void CCaseWorker::Solve(const CFlowCase& c, const CCaseSolver::SLookups& known, CCaseResult& r) {
    ResetDocument();
    m_solver.SolveIn(c, m_doc, &m_nHeldRecord, r, &known, m_bNotes);
}
