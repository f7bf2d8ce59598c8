// A worker's document carries what one case left to the next: a value the
// case gives must count as given even where it equals what the fluid
// evaluation of the case before delivered after a range reset.
#include "BatchFixture.h"
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"
#include "batch/CaseWorker.h"
#include "batch/TableRun.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CaseWorkerState = BatchFixture;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

CFlowCase Case(const char* fluid, double T, double P, double massFlow) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::RoundPipe;
    c.m_dDiameter = 0.05;
    c.m_dRoughness = 4.5e-5;
    c.m_strFluid = fluid;
    c.m_dTemperature = T;
    c.m_dPressure = P;
    c.m_dLength = 100;
    c.m_dKFactor = 1.5;
    c.SetGiven(CFlowCase::GivenMassFlow, massFlow);
    return c;
}

TEST_F(CaseWorkerState, AGivenValueEqualToAnEarlierResetIsStillGiven) {
    // Water holds 273-474 K and 100-10,000 kPa, air 10-2,000 kPa: the first
    // case of each pair is moved to a limit, the second gives that limit.
    const struct {
        const char* what;
        CFlowCase before, after;
    } pairs[] = {
        {"water T", Case("Water", 500, 2e5, 2), Case("Water", 474, 2e5, 2)},
        {"water P", Case("Water", 293.15, 2e7, 2), Case("Water", 293.15, 1e7, 2)},
        {"air P", Case("Air", 300, 5e7, 2), Case("Air", 300, 2e6, 2)},
    };
    for (const auto& p : pairs) {
        const CCaseResult fresh = solver.Solve(p.after);
        CCaseWorker worker(solver);
        CCaseResult r;
        worker.Solve(p.before, r);
        ASSERT_NE(r.m_nRangeReset, 0) << p.what << ": the first case is reset";
        worker.Solve(p.after, r);
        EXPECT_EQ(r.m_nRangeReset, 0) << p.what;
        EXPECT_EQ(r.m_astrWarnings, fresh.m_astrWarnings) << p.what;
        EXPECT_EQ(r.m_astrNotes, fresh.m_astrNotes) << p.what;
        EXPECT_EQ(r.m_nPhase, fresh.m_nPhase) << p.what;
        EXPECT_EQ(r.m_nCompressibility, fresh.m_nCompressibility) << p.what;
        const double CCaseResult::*numbers[] = {
            &CCaseResult::m_dCompressibilityRatio, &CCaseResult::m_dSaturationPressure,
            &CCaseResult::m_dCompressibleMassFlow, &CCaseResult::m_dCompressiblePressureDrop,
            &CCaseResult::m_dOutletPressure,       &CCaseResult::m_dChokedMassFlow,
            &CCaseResult::m_dPressureDrop,         &CCaseResult::m_dGivenPressure};
        for (const auto n : numbers)
            EXPECT_TRUE(SameBits(r.*n, fresh.*n))
                << p.what << ": " << r.*n << " against " << fresh.*n;
        // The ratio is the drop (a gas line's compressible one) over this
        // case's own pressure.
        const double drop = std::isfinite(r.m_dCompressiblePressureDrop)
                                ? r.m_dCompressiblePressureDrop
                                : r.m_dPressureDrop;
        EXPECT_DOUBLE_EQ(r.m_dCompressibilityRatio, drop / p.after.m_dPressure) << p.what;
    }
}

TEST_F(CaseWorkerState, CellsPaddedWithBlanksAreWrittenBackQuotedOnAnyNumberOfThreads) {
    // A row whose cells need no quotes goes out as its own bytes; a cell
    // with a blank at an end must go out quoted, however the rows are split
    // between the threads.
    std::string text = "line,length,diameter,roughness,density,viscosity,volume_flow\n";
    for (int i = 0; i < 3000; ++i)
        text += (i % 7 == 0 ? " P-" + std::to_string(i) : "P-" + std::to_string(i)) +
                ",100,0.05,4.5e-5,998,0.001,0.005\n";
    std::string first;
    for (int threads : {1, 4}) {
        std::istringstream in(text);
        std::ostringstream out;
        CCaseTable table;
        CTableRun run(solver);
        run.SetThreads(threads);
        ASSERT_EQ(run.Run(in, out, table), "");
        const std::string s = out.str();
        EXPECT_NE(s.find("\n\" P-0\",100,0.05,"), std::string::npos);
        EXPECT_NE(s.find("\n\" P-2996\",100,0.05,"), std::string::npos);
        EXPECT_NE(s.find("\nP-2999,100,0.05,"), std::string::npos);
        EXPECT_EQ(s.find("\n P-"), std::string::npos);
        if (first.empty())
            first = s;
        EXPECT_EQ(s, first) << threads << " threads";
    }
}

} // namespace
