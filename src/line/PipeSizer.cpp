/*
 * Solves one flow through each catalogue pipe of a family, smallest bore first, and chooses the
 * first size that keeps within the velocity and pressure drop limits. It works in two passes,
 * because default limits depend on the service and the service is read from a solved density. The
 * first pass solves the sizes, records them as candidates and settles the limits; the second
 * judges the candidates against them. A failure comes back as a status and message in the same
 * result.
 */
#include "line/PipeSizer.h"

#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"
#include "calc/StatusText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ValidLimit(double v) {
    return std::isfinite(v) && v >= 0.0;
}

} // namespace

CPipeSizer::SCriteria CPipeSizer::Defaults(Service service) {
    SCriteria c;
    switch (service) {
    case Liquid:
        c.m_dMaxVelocity = 3.0;
        c.m_dMaxDropPer100m = 45.0e3;
        break;
    case Steam:
        c.m_dMaxVelocity = 30.0;
        c.m_dMaxDropPer100m = 11.0e3;
        break;
    case Gas:
        c.m_dMaxVelocity = 20.0;
        c.m_dMaxDropPer100m = 11.0e3;
        break;
    }
    return c;
}

// Density decides first, so water at 998 kg/m3 is a liquid whatever its name. The name only
// separates steam from other gases below 50 kg/m3.
CPipeSizer::Service CPipeSizer::ServiceOf(const CCaseResult& result) {
    if (result.m_dDensity >= 50.0)
        return Liquid;
    const std::string name = Lower(result.m_strFluidName);
    if (name.find("steam") != std::string::npos || name.find("water") != std::string::npos)
        return Steam;
    return Gas;
}

const char* CPipeSizer::ServiceName(Service service) {
    return service == Liquid ? "liquid" : (service == Steam ? "steam" : "gas");
}

// The match ignores case and accepts the text anywhere in the name, so an empty family takes every
// pipe with a positive diameter from index 1 on. Size relies on the ascending order; equal
// diameters keep their catalogue order.
std::vector<int> CPipeSizer::Family(const CCaseSolver& solver, const std::string& family) {
    const std::string key = Lower(family);
    std::vector<int> found;
    for (int i = 1; i < solver.PipeCount(); ++i)
        if (solver.PipeDiameter(i) > 0.0 &&
            Lower(solver.PipeName(i)).find(key) != std::string::npos)
            found.push_back(i);
    std::stable_sort(found.begin(), found.end(), [&solver](int a, int b) {
        return solver.PipeDiameter(a) < solver.PipeDiameter(b);
    });
    return found;
}

CPipeSizer::SResult CPipeSizer::Size(const CCaseSolver& solver, const CFlowCase& base,
                                     const std::string& family, const SCriteria& criteria,
                                     CCaseWorker* worker) {
    SResult out;
    auto fail = [&out](int code, const std::string& detail) {
        out.m_nStatus = code;
        out.m_strMessage = StatusMessageText(code);
        if (!detail.empty())
            out.m_strMessage += "\n" + detail;
        return out;
    };
    if (base.m_nInputMode != CFlowCase::GivenVolumeFlow &&
        base.m_nInputMode != CFlowCase::GivenMassFlow)
        return fail(kNoFlow, "");
    // Zero is allowed: it asks for the service's default maximum, or for no minimum velocity.
    // Negative, infinite and NaN limits are refused.
    if (!ValidLimit(criteria.m_dMaxVelocity) || !ValidLimit(criteria.m_dMaxDropPer100m) ||
        !ValidLimit(criteria.m_dMinVelocity))
        return fail(kBadCriteria, "");
    const std::vector<int> pipes = Family(solver, family);
    if (pipes.empty())
        return fail(kNoFamily, "no catalogue pipe name contains \"" + family + "\"");

    // A worker passed in is reused and stays the caller's; otherwise own keeps a local one alive
    // until the return.
    std::unique_ptr<CCaseWorker> own;
    if (!worker) {
        own = std::make_unique<CCaseWorker>(solver);
        worker = own.get();
    }
    bool serviceKnown = false;
    CCaseResult r;
    for (int index : pipes) {
        CFlowCase c = base;
        c.m_nConduit = CFlowCase::CataloguePipe;
        c.m_strPipe = solver.PipeName(index);
        // A length of 100 with no K factor makes the solved pressure drop the drop per 100 m
        // directly, with no scaling afterwards.
        c.m_dLength = 100.0;
        c.m_dKFactor = 0.0;
        worker->Solve(c, r);
        // An input error ends the whole sizing instead of being recorded against one size.
        if (r.m_nStatus == CCaseResult::kInputError)
            return fail(CCaseResult::kInputError, r.m_strMessage);
        // The first size that solves fixes the service and the limits for all sizes, so they are
        // judged by the same numbers.
        if (!serviceKnown && r.Solved()) {
            serviceKnown = true;
            out.m_nService = ServiceOf(r);
            const SCriteria d = Defaults(out.m_nService);
            out.m_criteria = criteria;
            if (out.m_criteria.m_dMaxVelocity == 0.0)
                out.m_criteria.m_dMaxVelocity = d.m_dMaxVelocity;
            if (out.m_criteria.m_dMaxDropPer100m == 0.0)
                out.m_criteria.m_dMaxDropPer100m = d.m_dMaxDropPer100m;
        }
        SCandidate k;
        k.m_strPipe = solver.PipeName(index);
        k.m_dDiameter = r.Solved() ? r.m_dDiameter : solver.PipeDiameter(index);
        k.m_nStatus = r.m_nStatus;
        k.m_strMessage = r.m_strMessage;
        // An unsolved size stays in the table with NaN, which fails any comparison with a limit.
        k.m_dVelocity = r.Solved() ? r.m_dVelocity : std::nan("");
        k.m_dDropPer100m = r.Solved() ? r.m_dPressureDrop : std::nan("");
        out.m_aCandidates.push_back(k);
    }
    if (!serviceKnown) {
        // No size solved: the first one's reason, already in the calculator's words.
        out.m_nStatus = out.m_aCandidates.front().m_nStatus;
        out.m_strMessage = out.m_aCandidates.front().m_strMessage;
        return out;
    }
    const SCriteria& lim = out.m_criteria;
    for (std::size_t i = 0; i < out.m_aCandidates.size(); ++i) {
        SCandidate& k = out.m_aCandidates[i];
        // Only negative statuses are skipped; a size with a warning can still be chosen.
        if (k.m_nStatus < 0)
            continue;
        k.m_bVelocityPass = k.m_dVelocity <= lim.m_dMaxVelocity;
        k.m_bDropPass = k.m_dDropPer100m <= lim.m_dMaxDropPer100m;
        k.m_bMinVelocityPass = lim.m_dMinVelocity <= 0.0 || k.m_dVelocity >= lim.m_dMinVelocity;
        // Candidates run from small to large, so the first pass is the smallest size that fits.
        // The loop goes on so that larger sizes get their pass marks too.
        if (out.m_nChosen < 0 && k.Pass())
            out.m_nChosen = static_cast<int>(i);
    }
    if (out.m_nChosen < 0) {
        // The table stays: it shows how far each size is from the limits.
        out.m_nStatus = kNoSizeMeets;
        out.m_strMessage = StatusMessageText(kNoSizeMeets);
        return out;
    }
    // The chosen size's own status is handed on, so a warning from its solution reaches the
    // caller.
    const SCandidate& chosen = out.m_aCandidates[static_cast<std::size_t>(out.m_nChosen)];
    out.m_nStatus = chosen.m_nStatus;
    out.m_strMessage = chosen.m_strMessage;
    return out;
}
