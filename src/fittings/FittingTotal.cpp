#include "fittings/FittingTotal.h"

const float kInitialFittingK[kFittingRowCount] = {0.75f, 0.35f, 0.45f, 0.2f, 1.0f,
                                                  1.0f,  1.0f,  0.0f,  0.0f};
const std::int16_t kInitialFittingCount[kFittingRowCount] = {0, 0, 0, 0, 0, 0, 0, 1, 0};

float SuddenChangeK(float d1, float d2) {
    if (d1 < d2) {
        const double r = (static_cast<double>(d1) / d2) * (static_cast<double>(d1) / d2);
        return static_cast<float>((1.0 - r) * (1.0 - r));
    }
    if (d1 > d2) {
        // 0.496746 at q = 0 (a sharp entrance from a large vessel), 0 at q = 1.
        const double q = (static_cast<double>(d2) / d1) * (static_cast<double>(d2) / d1);
        return static_cast<float>(((0.87963f * q - 1.453373f) * q + 0.076997f) * q + 0.496746f);
    }
    return 0.0f;
}

float ValveK(float cv, float dInches) {
    if (!(cv > 0.0f))
        return 0.0f;
    // 29.9 d^2 / Cv is the square root of K for water in US units; the
    // quotient is held in single precision before it is squared.
    const float root = static_cast<float>(29.9 * dInches * dInches / cv);
    return root * root;
}

float ComputeTotal(SFittingLine& line) {
    float* k = line.pFittingK;
    std::int16_t* count = line.pFittingCount;

    if (line.fEntranceDia != line.fExitDia) {
        k[kSuddenChangeRow] = SuddenChangeK(line.fEntranceDia, line.fExitDia);
        if (count[kSuddenChangeRow] <= 0)
            count[kSuddenChangeRow] = 1;
    } else {
        k[kSuddenChangeRow] = 0.0f;
        count[kSuddenChangeRow] = 0;
    }

    double sum = 0.0;
    for (int i = 0; i < kFittingRowCount; ++i)
        sum += static_cast<double>(count[i]) * k[i];

    line.fValveK = ValveK(line.fCv, line.fValveDia);
    return static_cast<float>(sum + line.fValveK);
}
