/*
 * Chooses a pipe for every segment by running the pipe sizer once per segment with the same fluid
 * and flow, changing the wall alone. One worker serves all the runs, and a failure is recorded
 * without stopping the rest.
 */
#include "line/LineSizer.h"

#include "batch/CaseWorker.h"
#include "calc/StatusText.h"

#include <memory>

CLineSizer::SResult CLineSizer::Size(const CCaseSolver& solver, const CLine& line,
                                     const std::string& family,
                                     const CPipeSizer::SCriteria& criteria, CCaseWorker* worker) {
    SResult out;
    CFlowCase base = line.FluidCase();
    if (line.m_nGiven == CLine::GivenVolumeFlow)
        base.SetGiven(CFlowCase::GivenVolumeFlow, line.m_dGiven);
    else if (line.m_nGiven == CLine::GivenMassFlow)
        base.SetGiven(CFlowCase::GivenMassFlow, line.m_dGiven);
    else {
        // A line given by its outlet pressure ends here, before any segment is sized.
        out.m_nStatus = CPipeSizer::kNoFlow;
        out.m_strMessage = StatusMessageText(CPipeSizer::kNoFlow);
        return out;
    }
    std::unique_ptr<CCaseWorker> own;
    // The caller's worker is borrowed; otherwise own keeps a new one alive until the return.
    if (!worker) {
        own = std::make_unique<CCaseWorker>(solver);
        worker = own.get();
    }
    for (std::size_t i = 0; i < line.m_aSegments.size(); ++i) {
        const CFlowCase& wall = line.m_aSegments[i].m_Conduit;
        CFlowCase c = base;
        c.m_strMaterial = wall.m_strMaterial;
        c.m_dRoughness = wall.m_dRoughness;
        out.m_aSegments.push_back(CPipeSizer::Size(solver, c, family, criteria, worker));
        const CPipeSizer::SResult& r = out.m_aSegments.back();
        // The first failure sets the status, yet each segment keeps its own result at its own
        // index.
        if (out.m_nStatus == 0 && !r.Solved()) {
            out.m_nStatus = r.m_nStatus;
            out.m_strMessage = "segment " + std::to_string(i + 1) + ": " + r.m_strMessage;
            out.m_nFailedSegment = static_cast<int>(i);
        }
    }
    return out;
}
