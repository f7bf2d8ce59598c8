// Cases solved one after another on a worker's reused document give exactly
// what a fresh document gives for each, whatever the case before left in it.
#include "batch/CaseWorker.h"
#include "BatchFixture.h"
#include "batch/CaseSolver.h"
#include "batch/CaseTable.h"
#include "batch/TableRun.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using CaseWorker = BatchFixture;

// Every number compared by its bits, so a NaN left behind shows too.
bool SameBits(double a, double b) {
    // With == two NaNs would count as different and 0.0 and -0.0 as equal; comparing the bytes
    // turns both round, so a NaN matches a NaN of the same bits and a changed sign of zero shows.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The checks are EXPECT and not ASSERT, so one call lists all the fields that differ; the caller
// decides whether to go on.
void ExpectSameResult(const CCaseResult& got, const CCaseResult& fresh, const std::string& what) {
    EXPECT_EQ(got.m_nStatus, fresh.m_nStatus) << what;
    EXPECT_EQ(got.m_strMessage, fresh.m_strMessage) << what;
    // A failure names a number by its position in this array, counted from 0: "number 3" is
    // m_dPressureDrop. Adding a member in the middle shifts the positions after it.
    const double CCaseResult::*numbers[] = {
        &CCaseResult::m_dVolumeFlow,   &CCaseResult::m_dMassFlow,     &CCaseResult::m_dVelocity,
        &CCaseResult::m_dPressureDrop, &CCaseResult::m_dReynolds,     &CCaseResult::m_dFanning,
        &CCaseResult::m_dDensity,      &CCaseResult::m_dViscosity,    &CCaseResult::m_dTemperature,
        &CCaseResult::m_dPressure,     &CCaseResult::m_dPsatEstimate, &CCaseResult::m_dDiameter,
        &CCaseResult::m_dFlowArea,     &CCaseResult::m_dRoughness};
    for (std::size_t k = 0; k < std::size(numbers); ++k)
        EXPECT_TRUE(SameBits(got.*numbers[k], fresh.*numbers[k]))
            << what << ", number " << k << ": " << got.*numbers[k] << " against "
            << fresh.*numbers[k];
    EXPECT_EQ(got.m_strRegime, fresh.m_strRegime) << what;
    EXPECT_EQ(got.m_strConduitName, fresh.m_strConduitName) << what;
    EXPECT_EQ(got.m_strFluidName, fresh.m_strFluidName) << what;
    EXPECT_EQ(got.m_nFluidRecord, fresh.m_nFluidRecord) << what;
    EXPECT_EQ(got.m_bRangeReset, fresh.m_bRangeReset) << what;
    EXPECT_EQ(got.m_bPressureIgnored, fresh.m_bPressureIgnored) << what;
    EXPECT_EQ(got.m_strCompressibility, fresh.m_strCompressibility) << what;
    EXPECT_EQ(got.m_astrWarnings, fresh.m_astrWarnings) << what;
    EXPECT_EQ(got.m_anWarningCodes, fresh.m_anWarningCodes) << what;
    EXPECT_EQ(got.m_astrNotes, fresh.m_astrNotes) << what;
    EXPECT_EQ(got.m_anNoteCodes, fresh.m_anNoteCodes) << what;
    EXPECT_EQ(got.m_nRangeReset, fresh.m_nRangeReset) << what;
    // The given values go through SameBits as well, since EXPECT_EQ on two NaNs would fail even
    // when both results agree.
    EXPECT_TRUE(SameBits(got.m_dGivenTemperature, fresh.m_dGivenTemperature)) << what;
    EXPECT_TRUE(SameBits(got.m_dGivenPressure, fresh.m_dGivenPressure)) << what;
    EXPECT_EQ(got.m_nCompressibility, fresh.m_nCompressibility) << what;
    EXPECT_TRUE(SameBits(got.m_dCompressibilityRatio, fresh.m_dCompressibilityRatio)) << what;
}

// A table of cases that leave different state behind: every conduit kind,
// materials and roughness values, records with their state tag and test
// state, the user's fluid, all four modes, range resets, warnings, and rows
// that fail on input, in validation or in the iteration.
std::vector<CFlowCase> MixedCases() {
    std::vector<CFlowCase> cases;
    // Each call starts from the same complete water case in a round pipe and lets the passed
    // lambda change just what matters, so an entry below shows its difference from that base and
    // nothing else. The lambdas join their assignments with the comma operator.
    auto add = [&](auto set) {
        CFlowCase c;
        c.m_nConduit = CFlowCase::RoundPipe;
        c.m_dDiameter = 0.05;
        c.m_dRoughness = 4.5e-5;
        c.m_strFluid = "Water";
        c.m_dTemperature = 293.15;
        c.m_dPressure = 2e5;
        c.m_dLength = 100;
        c.m_dKFactor = 1.5;
        c.SetGiven(CFlowCase::GivenVolumeFlow, 2e-3);
        set(c);
        cases.push_back(c);
    };
    using C = CFlowCase;
    add([](C& c) { c.m_nConduit = C::CataloguePipe, c.m_strPipe = "2 in Sch 40"; });
    add([](C& c) { c.m_strMaterial = "CI", c.SetGiven(C::GivenPressureDrop, 3e4); });
    // 500 K lies above the 474 K at which the water data end, so the temperature is moved to that
    // limit.
    add([](C& c) { c.m_dTemperature = 500; }); // range reset
    add([](C& c) { c.m_strFluid = "Air", c.m_dPressure = 5e5, c.SetGiven(C::GivenMassFlow, 0.2); });
    add([](C& c) {
        c.m_strFluid = "Air", c.m_dPressure = 1.2e5, c.SetGiven(C::GivenPressureDrop, 6e4);
    });
    add([](C& c) { c.m_strFluid = "", c.m_dDensity = 850, c.m_dViscosity = 0.02; });
    // This case and the next differ in pressure alone. At 293.15 K propane boils at roughly 8.4e5
    // Pa, so 3e5 lies on the vapour side and 2e6 on the liquid side.
    add([](C& c) { c.m_strFluid = "Propane {sl}", c.m_bTestState = 1, c.m_dPressure = 3e5; });
    add([](C& c) { c.m_strFluid = "Propane {sl}", c.m_bTestState = 1, c.m_dPressure = 2e6; });
    add([](C& c) { c.m_strFluid = "Propane {sl}", c.m_dTemperature = 250; });
    add([](C& c) {
        c.m_strFluid = "Steam", c.m_dTemperature = 450, c.SetGiven(C::GivenVelocity, 20);
    });
    // The two methane cases are equal but for the flag. As neighbours they make the worker meet a
    // change of that flag with nothing else to hide a value kept from before.
    add([](C& c) { c.m_strFluid = "Methane", c.m_dPressure = 2e6, c.m_bDisableJst = 0; });
    add([](C& c) { c.m_strFluid = "Methane", c.m_dPressure = 2e6, c.m_bDisableJst = 1; });
    add([](C& c) { c.m_strFluid = "#3", c.SetGiven(C::GivenVelocity, 1.2); });
    add([](C& c) { c.m_strFluid = "No such fluid"; }); // input error
    add([](C& c) { c.m_nConduit = C::CataloguePipe, c.m_strPipe = "9 in Sch 99"; });
    add([](C& c) { c.m_dLength = 0; });                            // -1001
    // Roughness over diameter is 0.01 / 0.1 = 0.1 here, against 4.5e-5 / 0.05 = 0.0009 in the base
    // case.
    add([](C& c) { c.m_dRoughness = 0.01, c.m_dDiameter = 0.1; }); // -1006
    add([](C& c) { c.m_nConduit = C::Duct, c.m_dDim[0] = 0.3, c.m_dDim[1] = 0.2; });
    add([](C& c) { c.m_nConduit = C::Duct, c.m_dDim[0] = -1, c.m_dDim[1] = 0.2; });
    add([](C& c) { c.m_nConduit = C::Annulus, c.m_dDim[0] = 0.1, c.m_dDim[1] = 0.05; });
    add([](C& c) {
        c.m_nConduit = C::PartFull, c.m_dDim[0] = 0.2, c.m_dDim[1] = 0.08;
        c.SetGiven(C::GivenPressureDrop, 500);
    });
    add([](C& c) {
        c.m_nConduit = C::Trough, c.m_dDim[0] = 0.3, c.m_dDim[1] = 0.1, c.m_dDim[2] = 60;
    });
    add([](C& c) {
        c.m_nConduit = C::HydraulicArea, c.m_dDiameter = 0.08, c.m_dFlowArea = 0.006;
        c.m_strConduitName = "Channel";
    });
    // Through the 0.05 m pipe, about 0.00196 m2, this flow means a velocity near 5e302, whose
    // square no longer fits a double.
    add([](C& c) { c.SetGiven(C::GivenVolumeFlow, 1e300); }); // results out of range
    add([](C& c) { c.SetGiven(C::GivenPressureDrop, -5); });
    add([](C& c) { c.m_strFluid = "", c.m_dDensity = 0, c.m_dViscosity = 1e-3; });
    add([](C& c) {
        c.m_strFluid = "", c.m_dDensity = 1.2, c.m_dViscosity = 1.8e-5, c.m_dDiameter = 0.3;
    });
    add([](C& c) { c.m_strMaterial = "GI", c.SetGiven(C::GivenMassFlow, 3); });
    add([](C& c) { c.SetGiven(C::GivenNone, 0); });
    return cases;
}

TEST_F(CaseWorker, CasesInAnyOrderGiveWhatFreshDocumentsGive) {
    // The cases and their fresh results share one index: fresh[i] is the reference for cases[i]
    // wherever i turns up in the order.
    const std::vector<CFlowCase> cases = MixedCases();
    std::vector<CCaseResult> fresh;
    for (const CFlowCase& c : cases)
        fresh.push_back(solver.Solve(c));
    // Several orders on one worker: forwards, backwards, and each case after
    // every other one, so each meets what any case leaves behind.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < cases.size(); ++i)
        order.push_back(i);
    // The index is unsigned, so the test comes before the decrement: the loop ends after 0 and
    // would not run at all on an empty table.
    for (std::size_t i = cases.size(); i-- > 0;)
        order.push_back(i);
    // The pairs include i == j, so a case also follows itself. With 29 cases the order holds 29 +
    // 29 + 2 * 29 * 29 = 1740 solves.
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (std::size_t j = 0; j < cases.size(); ++j) {
            order.push_back(i);
            order.push_back(j);
        }
    CCaseWorker worker(solver);
    // The result object is reused along with the worker, so a field that Solve fails to overwrite
    // shows up as a difference too.
    CCaseResult r;
    int solved = 0, failed = 0, warned = 0;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::size_t i = order[n];
        worker.Solve(cases[i], r);
        ExpectSameResult(r, fresh[i], "case " + std::to_string(i) + " at " + std::to_string(n));
        // The first mismatch ends the test. Going on would repeat the same failure through the
        // remaining solves and bury the position at which it began.
        if (::testing::Test::HasFailure())
            return;
    }
    // These counts guard the table itself: if nearly all cases came to fail alike, the comparisons
    // above would still pass but prove little. A case with notes and no warnings counts as warned.
    for (const CCaseResult& f : fresh) {
        solved += f.Solved() ? 1 : 0;
        failed += f.m_nStatus < 0 ? 1 : 0;
        warned += f.m_astrWarnings.empty() && f.m_astrNotes.empty() ? 0 : 1;
    }
    // The table holds what it is meant to: solved, failed and warned rows.
    EXPECT_GT(solved, 10);
    EXPECT_GT(failed, 5);
    EXPECT_GT(warned, 2);
}

TEST_F(CaseWorker, TableRunLinesEqualFreshSolvesOnAnyNumberOfThreads) {
    // More rows than one block, with bad rows, shapes and records mixed in.
    std::string text = "line,length,pipe,diameter,duct,roughness,material,fluid,density,"
                       "viscosity,temperature,pressure,test_state,volume_flow,mass_flow,"
                       "velocity,pressure_drop\n";
    const char* fluids[] = {"Water",         "",      "Air",    "Propane {sl}",
                            "No such fluid", "Steam", "Methane"};
    // The 123 extra rows make a second, partly filled block, so the run has to carry on past a
    // block boundary.
    const std::size_t rows = CTableRun::kBlockRows + 123;
    for (std::size_t i = 0; i < rows; ++i) {
        // Fluid, conduit, roughness and mode repeat after 7, 5, 3 and 4 rows. These periods share
        // no factor, so a combination returns only after 420 rows, apart from the rarer changes
        // for bad rows.
        const std::string fluid = fluids[i % 7];
        // The string fills three columns at once: pipe, diameter and duct. Row 0 gives a pipe and
        // two empty cells, row 1 a duct, quoted because it holds a comma, and row 2 the diameter
        // 0.012 between two empty cells.
        std::string conduit = i % 5 == 0   ? "2 in Sch 40,,"
                              : i % 5 == 1 ? ",,\"0.3,0.2\""
                                           : "," + std::to_string(0.01 + 0.001 * (i % 300)) + ",";
        if (i % 101 == 0)
            conduit = "9 in Sch 99,,";
        // Roughness and material take turns: one is filled and the other left empty. Temperatures
        // run from 260 to 509 K, so water rows fall below, inside and above its range. The length
        // is 0 in each 97th row.
        text += std::to_string(i) + "," + (i % 97 == 0 ? "0" : std::to_string(10 + i % 90)) + "," +
                conduit + "," + (i % 3 ? "4.5e-5," : ",CS") + "," + fluid + "," +
                (fluid.empty() ? "850,0.01" : ",") + "," + std::to_string(260 + i % 250) + "," +
                std::to_string(1e5 + 1e4 * (i % 30)) + "," + (i % 11 == 0 ? "1" : "");
        // The mode picks which of the last four columns is filled; the other three stay empty but
        // keep their commas. Row 6 has mode 2 and gives the velocity 0.3 * 7 = 2.1.
        const int mode = static_cast<int>(i % 4);
        const double given[] = {1e-3 * (1 + i % 17), 0.5 * (1 + i % 13), 0.3 * (1 + i % 11),
                                100.0 * (1 + i % 97)};
        for (int k = 0; k < 4; ++k)
            text += "," + (k == mode ? CQuantityText::FormatNumber(given[k]) : std::string());
        text += i % 211 == 0 ? ",1e-3\n" : "\n"; // a few rows with too many cells
    }
    // Expected: every row read and solved on its own fresh document.
    CCaseTable reference;
    // ReadText returns an error text for the table as a whole, empty on success, while a bad row
    // carries its own error in strError and stays in the list.
    std::vector<CCaseTable::SRow> read;
    ASSERT_EQ(reference.ReadText(text, read), "");
    std::string expected = reference.ResultHeader();
    int failed = 0;
    for (const CCaseTable::SRow& row : read) {
        CCaseResult r;
        // A row that could not be read never reaches the solver. It gets the input error status on
        // an otherwise new result, and still has its line in the expected text.
        if (row.strError.empty())
            r = solver.Solve(row.flowCase);
        else
            r.m_nStatus = CCaseResult::kInputError;
        failed += r.Solved() ? 0 : 1;
        expected += reference.ResultLine(row, r);
    }
    ASSERT_EQ(read.size(), rows);
    EXPECT_GT(failed, 0);
    for (const int threads : {1, 5}) {
        std::istringstream in(text);
        std::ostringstream out;
        CCaseTable table;
        CTableRun run(solver);
        run.SetThreads(threads);
        ASSERT_EQ(run.Run(in, out, table), "");
        EXPECT_EQ(run.Rows(), static_cast<std::int64_t>(rows));
        EXPECT_EQ(run.Failed(), failed);
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both tables in
        // full.
        EXPECT_TRUE(out.str() == expected) << threads << " threads differ from fresh solves";
    }
}

TEST_F(CaseWorker, TableRunKeepsEveryRowInOrderAtBlockEdgesOnAnyNumberOfThreads) {
    // Row counts around the edges of a chunk (256 rows), of a block and of
    // the blocks in flight at once, on one thread and on several: the same
    // lines in the same order, every row counted, the progress reported on
    // the calling thread after each block with the rows written so far.
    const std::size_t block = CTableRun::kBlockRows;
    // With 0 rows just the header is written; 4 * block + 1 leaves a single row for the fifth
    // block, and 5 * block - 3 leaves that block three rows short.
    const std::size_t counts[] = {0,     1,         255,           256,          257,
                                  block, block + 1, 4 * block + 1, 5 * block - 3};
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::size_t rows : counts) {
        std::string text = "line,length,diameter,roughness,density,viscosity,volume_flow\n";
        for (std::size_t i = 0; i < rows; ++i)
            text += std::to_string(i) + "," + std::to_string(1 + i % 50) + ",0.05,4.5e-5,998," +
                    (i % 9 == 0 ? "-1" : "0.001") + "," + std::to_string(1e-4 * (1 + i % 7)) + "\n";
        // Kept outside the thread loop, so the runs on 3 and 16 threads are held against the text
        // of the single-thread run for the same row count.
        std::string expected;
        for (const int threads : {1, 3, 16}) {
            std::istringstream in(text);
            std::ostringstream out;
            CCaseTable table;
            CTableRun run(solver);
            run.SetThreads(threads);
            std::vector<std::int64_t> progress;
            bool elsewhere = false;
            // The callback records and does not assert, so the values can be checked after Run has
            // returned. Once set, the flag stays set.
            run.SetProgress([&](std::int64_t done) {
                progress.push_back(done);
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
            });
            ASSERT_EQ(run.Run(in, out, table), "");
            EXPECT_EQ(run.Rows(), static_cast<std::int64_t>(rows)) << rows << " rows";
            // Rows 0, 9, 18 and so on have viscosity -1 and fail, which is rows / 9 rounded up: 0
            // rows give 0, 1 row gives 1 and 257 rows give 29.
            EXPECT_EQ(run.Failed(), static_cast<std::int64_t>((rows + 8) / 9)) << rows << " rows";
            EXPECT_FALSE(elsewhere) << "progress from a worker thread";
            // One report per started block, again rounded up: none for 0 rows, one for exactly a
            // block and two for block + 1, where the reports read block and then block + 1.
            ASSERT_EQ(progress.size(), (rows + block - 1) / block) << rows << " rows";
            for (std::size_t b = 0; b < progress.size(); ++b)
                EXPECT_EQ(progress[b], static_cast<std::int64_t>(std::min(rows, (b + 1) * block)));
            // The lines carry their own row's label, in the order of the input.
            std::istringstream lines(out.str());
            std::string line;
            std::getline(lines, line); // the header
            std::size_t n = 0;
            while (std::getline(lines, line)) {
                // The label is the row's own index, without quotes or commas, so the text before
                // the first comma is enough to find a lost, doubled or swapped row.
                ASSERT_EQ(line.substr(0, line.find(',')), std::to_string(n)) << rows << " rows";
                ++n;
            }
            // Failed rows are among those counted, so a failure must still produce a line. The
            // count also catches rows missing at the end, which the loop alone would not notice.
            EXPECT_EQ(n, rows);
            // This relies on 1 standing first in the list of thread counts; otherwise a run would
            // be compared with a text not yet filled.
            if (threads == 1)
                expected = out.str();
            else
                EXPECT_TRUE(out.str() == expected) << threads << " threads, " << rows << " rows";
        }
    }
}

} // namespace
