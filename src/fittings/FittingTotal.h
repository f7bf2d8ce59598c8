#pragma once
#include <cstdint>

// The fitting rows of the K-factor calculator: standard fittings counted by
// the user, a free "Miscellaneous" addend and one sudden expansion or
// reduction computed from its two diameters.
constexpr int kFittingRowCount = 9;
constexpr int kMiscellaneousRow = 7;
constexpr int kSuddenChangeRow = 8;

// Initial K values and counts: elbows std 90, std 45, long 90, long 45, tee
// run-run, tee run-branch, entrance/exit, miscellaneous (counted once) and
// the sudden change (computed).
extern const float kInitialFittingK[kFittingRowCount];
extern const std::int16_t kInitialFittingCount[kFittingRowCount];

// One line of fittings as the dialog holds it: the diameters of the sudden
// change (any one unit), the valve's Cv and diameter (inches), and the rows.
struct SFittingLine {
    float fEntranceDia = 0.0f;
    float fExitDia = 0.0f;
    float fCv = 0.0f;
    float fValveDia = 0.0f;
    float fValveK = 0.0f;                  // out: valve K from Cv
    float* pFittingK = nullptr;            // kFittingRowCount values
    std::int16_t* pFittingCount = nullptr; // kFittingRowCount values
};

// Sets the sudden-change row's K (and its count to at least 1 when the
// diameters differ, to 0 when they are equal), the valve K, and returns the
// total K: sum of count x K over the rows plus the valve K.
float ComputeTotal(SFittingLine& line);

// K of a sudden change from diameter d1 to d2: expansion (1 - (d1/d2)^2)^2;
// reduction a cubic in (d2/d1)^2 fitted to the contraction data; 0 when equal.
float SuddenChangeK(float d1, float d2);

// K of a valve of diameter d inches with flow coefficient cv: (29.9 d^2/Cv)^2,
// 0 when cv is not positive.
float ValveK(float cv, float dInches);
