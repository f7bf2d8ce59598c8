/*
 * Checks ComputeTotal on plain data, with no window or running program. Each case takes its own
 * Rows copy of the initial K and count tables, points an SFittingLine at it, and reads both the
 * returned total and what the call wrote back. The total is K times count summed over the rows,
 * plus a K for the valve. The sudden-change row is derived from the two diameters during the call,
 * so its K and count are outputs as well as inputs. The line holds pointers into Rows, so Rows
 * must outlive it.
 */
#include "fittings/FittingTotal.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A fresh copy of the program-wide rows for each case.
struct Rows {
    float k[kFittingRowCount];
    std::int16_t count[kFittingRowCount];
    Rows() {
        std::copy(kInitialFittingK, kInitialFittingK + kFittingRowCount, k);
        std::copy(kInitialFittingCount, kInitialFittingCount + kFittingRowCount, count);
    }
    // With cv and dv left at 0 the valve adds nothing, so a case about fittings need give only the
    // two diameters.
    SFittingLine Line(float d1, float d2, float cv = 0, float dv = 0) {
        SFittingLine l;
        l.fEntranceDia = d1, l.fExitDia = d2, l.fCv = cv, l.fValveDia = dv;
        l.pFittingK = k, l.pFittingCount = count;
        return l;
    }
};

TEST(FittingTotal, InitialRows) {
    const float k[] = {0.75f, 0.35f, 0.45f, 0.2f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < kFittingRowCount; ++i) {
        EXPECT_EQ(kInitialFittingK[i], k[i]) << i;
        // The miscellaneous row alone starts with a count of 1. Its K starts at 0, so it still
        // adds nothing until a K is entered.
        EXPECT_EQ(kInitialFittingCount[i], i == kMiscellaneousRow ? 1 : 0) << i;
    }
}

TEST(FittingTotal, NothingCountedGivesZero) {
    Rows r;
    SFittingLine l = r.Line(2, 2);
    EXPECT_EQ(ComputeTotal(l), 0.0f);
    EXPECT_EQ(r.count[kSuddenChangeRow], 0);
}

TEST(FittingTotal, ElbowsAndTee) {
    Rows r;
    r.count[0] = 2; // standard 90
    r.count[4] = 1; // tee run-run
    SFittingLine l = r.Line(0.05f, 0.05f);
    EXPECT_FLOAT_EQ(ComputeTotal(l), 2 * 0.75f + 1.0f);
}

TEST(FittingTotal, MiscellaneousIsAddedOnce) {
    Rows r;
    r.k[kMiscellaneousRow] = 3.25f;
    SFittingLine l = r.Line(1, 1);
    EXPECT_FLOAT_EQ(ComputeTotal(l), 3.25f);
}

struct SuddenCase {
    const char* name;
    float d1, d2;
    double k; // expected row K
};
void PrintTo(const SuddenCase& c, std::ostream* os) {
    *os << c.name;
}

class Sudden : public ::testing::TestWithParam<SuddenCase> {};

TEST_P(Sudden, RowKAndCount) {
    const SuddenCase& c = GetParam();
    Rows r;
    SFittingLine l = r.Line(c.d1, c.d2);
    const float total = ComputeTotal(l);
    EXPECT_NEAR(r.k[kSuddenChangeRow], c.k, 2e-7);
    EXPECT_EQ(r.count[kSuddenChangeRow], c.d1 == c.d2 ? 0 : 1);
    EXPECT_NEAR(total, c.k, 2e-7);
}

// Expansion: the Borda-Carnot loss (1 - A1/A2)^2 on the inlet velocity head.
// Reduction: the program's cubic in q = (d2/d1)^2, evaluated here term by term.
double Borda(double d1, double d2) {
    // For 3 to 5 the area ratio is 9/25 = 0.36 and the loss (1 - 0.36)^2 = 0.4096. d2 must not be
    // 0 here.
    const double ar = (d1 * d1) / (d2 * d2);
    return (1 - ar) * (1 - ar);
}

// For 2 to 1, q is 0.25 and the cubic gives 0.013744 - 0.090836 + 0.019249 + 0.496746 = 0.438904.
// In the negative case -2 is less than -1, so it counts as an expansion although the squares
// shrink: (1 - 4/1)^2 = 9. Both diameters zero count as equal, so no 0/0 arises.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sudden,
    ::testing::Values(SuddenCase{"expansion 1 to 2", 1, 2, 0.5625},
                      SuddenCase{"expansion 3 to 5", 3, 5, Borda(3, 5)},
                      SuddenCase{"expansion from 0", 0, 2, 1.0},
                      SuddenCase{"reduction 2 to 1", 2, 1,
                                 0.87963 * 0.015625 - 1.453373 * 0.0625 + 0.076997 * 0.25 +
                                     0.496746},
                      SuddenCase{"reduction to 0", 2, 0, 0.496746}, SuddenCase{"equal", 2, 2, 0.0},
                      SuddenCase{"both zero", 0, 0, 0.0},
                      // Negative diameters are compared signed, the ratio uses their squares.
                      SuddenCase{"negative", -2, -1, Borda(2, 1)}));

TEST(FittingTotal, ReductionFigure) {
    Rows r;
    SFittingLine l = r.Line(2, 1);
    EXPECT_NEAR(ComputeTotal(l), 0.43890, 1e-5);
}

TEST(FittingTotal, TypedCountOfTheSuddenChangeIsKeptUntilDiametersMatch) {
    Rows r;
    r.count[kSuddenChangeRow] = 3;
    SFittingLine l = r.Line(1, 2);
    EXPECT_FLOAT_EQ(ComputeTotal(l), 3 * 0.5625f);
    EXPECT_EQ(r.count[kSuddenChangeRow], 3);
    // Equal diameters clear the row's count as well as its K, so the typed 3 is lost and not
    // merely multiplied by zero.
    l.fExitDia = 1;
    EXPECT_EQ(ComputeTotal(l), 0.0f);
    EXPECT_EQ(r.count[kSuddenChangeRow], 0);
    EXPECT_EQ(r.k[kSuddenChangeRow], 0.0f);
}

TEST(FittingTotal, Valve) {
    Rows r;
    // Equal diameters leave the valve as the only term: 29.9 * 4 / 100 = 1.196, squared 1.430416.
    SFittingLine l = r.Line(1, 1, 100, 2);
    // (29.9 d^2 / Cv)^2 with d = 2 in, Cv = 100.
    EXPECT_NEAR(ComputeTotal(l), 1.430416, 1e-6);
    EXPECT_NEAR(l.fValveK, 1.430416, 1e-6);
    // A Cv of zero or below means no valve, which also keeps the formula from dividing by zero.
    l.fCv = 0;
    EXPECT_EQ(ComputeTotal(l), 0.0f);
    EXPECT_EQ(l.fValveK, 0.0f);
    l.fCv = -5;
    EXPECT_EQ(ComputeTotal(l), 0.0f);
}

TEST(FittingTotal, EverythingTogether) {
    Rows r;
    r.count[1] = 4, r.count[6] = 2;
    r.k[kMiscellaneousRow] = 0.5f;
    SFittingLine l = r.Line(1, 2, 100, 2);
    const double want = 4 * 0.35 + 2 * 1.0 + 0.5 + 0.5625 + 1.430416;
    EXPECT_NEAR(ComputeTotal(l), want, 1e-5);
}

} // namespace
