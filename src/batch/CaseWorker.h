#pragma once
#include "batch/CaseResult.h"
#include "batch/CaseSolver.h"
#include "batch/FlowCase.h"
#include "calc/PipeDoc.h"

// Solves cases one after another on one calculation document that it keeps,
// instead of building a document per case: before each case the document is
// put back to the state a newly made one has (every input, result, count
// and flag the calculation or the fluid evaluation reads, taken from a
// pristine document made once), and the fluid record it holds is replaced
// only when the case names another one, its run-time fields put back as a
// fresh copy has them. Each case therefore gives exactly what
// CCaseSolver::Solve gives. One worker per thread; the solver is shared.
class CCaseWorker {
  public:
    explicit CCaseWorker(const CCaseSolver& solver);
    CCaseWorker(const CCaseWorker&) = delete;
    CCaseWorker& operator=(const CCaseWorker&) = delete;

    // Solves flowCase into result, whose text and lists keep their storage
    // from case to case.
    void Solve(const CFlowCase& flowCase, CCaseResult& result);
    // The same with the case's names already found (known =
    // CCaseSolver::Lookups(flowCase) of this worker's solver, for cases
    // that share their names).
    void Solve(const CFlowCase& flowCase, const CCaseSolver::SLookups& known, CCaseResult& result);

    // Off: the results leave out the texts only a report or a single result
    // shows (notes, the compressibility verdict in words, the conduit's
    // name), for callers that never read them; every other field stays the
    // same. On as made.
    void SetNotes(bool notes) { m_bNotes = notes; }

  private:
    // The document as newly made: every value the calculation reads.
    void ResetDocument();

    const CCaseSolver& m_solver;
    CPipeDoc m_fresh; // never changed after construction
    CPipeDoc m_doc;
    int m_nHeldRecord; // the solver's record copied into m_doc's slot 1; 0 none
    bool m_bNotes = true;
};
