// Fuzz target: the line sizer over the lines a line file gives, with the
// default criteria of the line's service and a family of the shipped
// catalogue. Whatever the bytes, sizing ends without fault. A line sized
// has, for every segment, a chosen size that meets the criteria it was sized
// for (velocity and friction drop per 100 m at most the limits), no smaller
// size of the family that meets them too, and finite numbers in every size
// it reports as calculated, whose velocities are the line's flow over each
// size's area; a size, segment or line that fails says why, and a segment
// that meets no size has indeed no size that meets the criteria.
#include "DatabaseInvariants.h"
#include "ShippedData.h"

#include "batch/CaseSolver.h"
#include "batch/CaseWorker.h"
#include "line/FittingLibrary.h"
#include "line/LineSizer.h"
#include "line/LineTable.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every segment tries each size of the family (some twenty calculations):
// lines longer than kMaxSizedSegments are left out, and an input sizes no
// more than kSegmentBudget segments in all.
constexpr std::size_t kMaxSizedSegments = 4;
constexpr std::size_t kSegmentBudget = 8;
constexpr double kPi = 3.14159265358979323846;

// Families of the shipped catalogue: steel schedules and copper tube.
constexpr const char* kFamilies[] = {"Sch 40", "Sch 80", "Sch 10S", "Copper L"};

using fuzzdata::SShipped;

// The shipped data, with the families the target sizes in checked once.
const SShipped& Shipped() {
    static const SShipped& shipped = []() -> const SShipped& {
        const SShipped& s = fuzzdata::Shipped();
        for (const char* family : kFamilies)
            fuzzcheck::Require(CPipeSizer::Family(s.solver, family).size() >= 10,
                               "a family of the shipped catalogue");
        return s;
    }();
    return shipped;
}

// The service of the line's fluid at its inlet state, from one calculation
// of it in the family's first size; false when that does not solve (the
// sizer then fills in the defaults of the service it finds itself).
bool ServiceOfLine(const CCaseSolver& solver, CCaseWorker& worker, const CLine& line,
                   const std::string& family, CPipeSizer::Service& service) {
    CFlowCase c = line.FluidCase();
    c.SetGiven(line.m_nGiven == CLine::GivenMassFlow ? CFlowCase::GivenMassFlow
                                                     : CFlowCase::GivenVolumeFlow,
               line.m_dGiven);
    c.m_nConduit = CFlowCase::CataloguePipe;
    c.m_strPipe = solver.PipeName(CPipeSizer::Family(solver, family).front());
    c.m_dLength = 100.0;
    c.m_strMaterial = line.m_aSegments.front().m_Conduit.m_strMaterial;
    c.m_dRoughness = line.m_aSegments.front().m_Conduit.m_dRoughness;
    CCaseResult r;
    worker.Solve(c, r);
    if (!r.Solved())
        return false;
    service = CPipeSizer::ServiceOf(r);
    return true;
}

// What "meets the criteria" means, worked out from a size's numbers.
bool Meets(const CPipeSizer::SCandidate& k, const CPipeSizer::SCriteria& lim) {
    return k.m_nStatus >= 0 && k.m_dVelocity <= lim.m_dMaxVelocity &&
           k.m_dDropPer100m <= lim.m_dMaxDropPer100m &&
           (lim.m_dMinVelocity <= 0 || k.m_dVelocity >= lim.m_dMinVelocity);
}

// v D^2 of a size calculated: 4 Q / pi for a volume flow given outright; for
// a mass flow the density is the same in every size, so v D^2 is too. 0 when
// no size was calculated.
double FlowOverArea(const CLine& line, const CPipeSizer::SResult& s) {
    if (line.m_nGiven == CLine::GivenVolumeFlow)
        return 4.0 * line.m_dGiven / kPi;
    for (const CPipeSizer::SCandidate& k : s.m_aCandidates)
        if (k.m_nStatus >= 0)
            return k.m_dVelocity * k.m_dDiameter * k.m_dDiameter;
    return 0;
}

// The sizes of one segment as reported.
void CheckCandidates(const CLine& line, const CPipeSizer::SResult& s) {
    const double vd2 = FlowOverArea(line, s);
    for (std::size_t i = 0; i < s.m_aCandidates.size(); ++i) {
        const CPipeSizer::SCandidate& k = s.m_aCandidates[i];
        fuzzcheck::Require(k.m_dDiameter > 0, "a size without a diameter");
        if (i > 0)
            fuzzcheck::Require(s.m_aCandidates[i - 1].m_dDiameter <= k.m_dDiameter,
                               "sizes out of the order of their diameters");
        if (k.m_nStatus < 0) {
            fuzzcheck::Require(!k.m_strMessage.empty(), "a size that failed does not say why");
            fuzzcheck::Require(!k.Pass(), "a size that failed passes");
            continue;
        }
        fuzzcheck::Require(std::isfinite(k.m_dDiameter) && std::isfinite(k.m_dVelocity) &&
                               std::isfinite(k.m_dDropPer100m),
                           "a size calculated holds a number that is not finite");
        fuzzcheck::Require(k.m_dVelocity >= 0, "a size calculated has a negative velocity");
        fuzzcheck::Require(k.m_dDropPer100m >= 0, "straight pipe gains pressure by friction");
        // Below 1e-290 the products lose their digits to underflow.
        const double here = k.m_dVelocity * k.m_dDiameter * k.m_dDiameter;
        fuzzcheck::Require(std::fabs(here - vd2) <= 1e-9 * vd2 + 1e-290,
                           "a size's velocity is not the flow over its area");
    }
}

// One segment sized: the criteria applied are the ones given (the service's
// defaults where none is given), the chosen size meets them and is the
// smallest that does.
void CheckSegment(const CLine& line, const CPipeSizer::SResult& s,
                  const CPipeSizer::SCriteria& given, const std::vector<int>& family,
                  bool serviceKnown, CPipeSizer::Service service) {
    CheckCandidates(line, s);
    if (s.m_nStatus < 0)
        fuzzcheck::Require(!s.m_strMessage.empty(), "a segment that failed does not say why");
    if (s.m_nStatus == CPipeSizer::kNoSizeMeets) {
        fuzzcheck::Require(s.m_aCandidates.size() == family.size(), "a size left out");
        for (const CPipeSizer::SCandidate& k : s.m_aCandidates)
            fuzzcheck::Require(!Meets(k, s.m_criteria), "no size meets, yet one does");
    }
    if (!s.Solved())
        return;
    fuzzcheck::Require(s.m_aCandidates.size() == family.size(), "a size left out");
    if (serviceKnown)
        fuzzcheck::Require(s.m_nService == service, "a segment sized for another service");
    const CPipeSizer::SCriteria d = CPipeSizer::Defaults(s.m_nService);
    const CPipeSizer::SCriteria& lim = s.m_criteria;
    const auto orDefault = [](double limit, double fallback) {
        return limit > 0 ? limit : fallback;
    };
    fuzzcheck::Require(lim.m_dMaxVelocity == orDefault(given.m_dMaxVelocity, d.m_dMaxVelocity) &&
                           lim.m_dMaxDropPer100m ==
                               orDefault(given.m_dMaxDropPer100m, d.m_dMaxDropPer100m) &&
                           lim.m_dMinVelocity == given.m_dMinVelocity,
                       "a segment sized for other criteria");
    const std::size_t chosen = static_cast<std::size_t>(s.m_nChosen);
    fuzzcheck::Require(chosen < s.m_aCandidates.size(), "a chosen size out of the table");
    const CPipeSizer::SCandidate& k = s.m_aCandidates[chosen];
    fuzzcheck::Require(Meets(k, lim) && k.Pass(), "the chosen size does not meet the criteria");
    fuzzcheck::Require(s.m_nStatus == k.m_nStatus, "a segment's status is not its size's");
    for (std::size_t i = 0; i < s.m_aCandidates.size(); ++i) {
        const CPipeSizer::SCandidate& other = s.m_aCandidates[i];
        fuzzcheck::Require(other.Pass() == Meets(other, lim), "a size judged against other limits");
        if (i < chosen)
            fuzzcheck::Require(!Meets(other, lim), "a smaller size meets the criteria too");
    }
}

void CheckLine(const CLine& line, const CLineSizer::SResult& r, const CPipeSizer::SCriteria& given,
               const std::vector<int>& family, bool serviceKnown, CPipeSizer::Service service) {
    if (!r.Solved())
        fuzzcheck::Require(!r.m_strMessage.empty(), "a line that failed does not say why");
    if (line.m_nGiven != CLine::GivenVolumeFlow && line.m_nGiven != CLine::GivenMassFlow) {
        fuzzcheck::Require(r.m_nStatus == CPipeSizer::kNoFlow && r.m_aSegments.empty(),
                           "a line without a flow is sized");
        return;
    }
    fuzzcheck::Require(r.m_aSegments.size() == line.m_aSegments.size(), "segments sized");
    int firstFailed = -1;
    for (std::size_t i = 0; i < r.m_aSegments.size(); ++i) {
        const CPipeSizer::SResult& s = r.m_aSegments[i];
        CheckSegment(line, s, given, family, serviceKnown, service);
        if (firstFailed < 0 && !s.Solved())
            firstFailed = static_cast<int>(i);
    }
    fuzzcheck::Require(r.m_nFailedSegment == firstFailed, "the failed segment is another one");
    fuzzcheck::Require(r.Solved() == (firstFailed < 0), "a line sized with a segment that failed");
    if (firstFailed >= 0)
        fuzzcheck::Require(r.m_nStatus ==
                               r.m_aSegments[static_cast<std::size_t>(firstFailed)].m_nStatus,
                           "a line's status is not its failed segment's");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SShipped& shipped = Shipped();
    static CCaseWorker worker(shipped.solver);

    std::vector<CLineTable::SLineRead> read;
    if (!CLineTable::ReadText(std::string_view(reinterpret_cast<const char*>(data), size),
                              shipped.library, read)
             .empty())
        return 0;
    // The family of each line, drawn from the whole input and the line's place.
    std::uint32_t mix = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        mix = (mix ^ data[i]) * 16777619u;
    std::size_t budget = kSegmentBudget;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const CLine& line = read[i].line;
        const std::size_t n = line.m_aSegments.size();
        if (!read[i].strError.empty() || n == 0 || n > kMaxSizedSegments || n > budget)
            continue;
        budget -= n;
        const std::string family = kFamilies[((mix >> 24) + i) % std::size(kFamilies)];
        const std::vector<int> sizes = CPipeSizer::Family(shipped.solver, family);
        CPipeSizer::Service service = CPipeSizer::Liquid;
        const bool hasFlow =
            line.m_nGiven == CLine::GivenVolumeFlow || line.m_nGiven == CLine::GivenMassFlow;
        const bool serviceKnown =
            hasFlow && ServiceOfLine(shipped.solver, worker, line, family, service);
        const CPipeSizer::SCriteria criteria =
            serviceKnown ? CPipeSizer::Defaults(service) : CPipeSizer::SCriteria{};
        const CLineSizer::SResult r =
            CLineSizer::Size(shipped.solver, line, family, criteria, &worker);
        CheckLine(line, r, criteria, sizes, serviceKnown, service);
    }
    return 0;
}
