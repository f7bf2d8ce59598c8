#include "calc/ResultRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The rule written out unit by unit: the value converted to every unit of
// its category is finite and no larger than the largest float.
bool FitsUnitByUnit(CUnits::Category c, double si) {
    const double fmax = std::numeric_limits<float>::max();
    if (!std::isfinite(si) || std::fabs(si) > fmax)
        return false;
    for (int i = 0; i < CUnits::Count(c); ++i) {
        const double v = CUnits::FromSI(c, i, si);
        if (!std::isfinite(v) || std::fabs(v) > fmax)
            return false;
    }
    return true;
}

// Values around the limit of every unit of every category, both signs, and
// the ordinary and non-finite ones.
TEST(ResultRange, EveryUnitCheckAgreesWithTheUnitByUnitRule) {
    const double fmax = std::numeric_limits<float>::max();
    for (int k = 0; k < CUnits::CategoryCount; ++k) {
        const auto c = static_cast<CUnits::Category>(k);
        std::vector<double> values = {0.0,  1.0,   -1.0,     1e30,      1e-30,       fmax,
                                      1e39, 1e300, INFINITY, -INFINITY, std::nan("")};
        for (int i = 0; i < CUnits::Count(c); ++i) {
            const double edge = fmax * static_cast<double>(CUnits::Factor(c, i));
            for (double scale : {0.25, 0.4999, 0.5, 0.5001, 0.9, 0.999999, 1.0, 1.000001, 2.0}) {
                values.push_back(edge * scale);
                values.push_back(-edge * scale);
            }
            values.push_back(std::nextafter(edge, 0.0));
            values.push_back(std::nextafter(edge, INFINITY));
        }
        for (double v : values)
            EXPECT_EQ(FitsEveryUnit(c, v), FitsUnitByUnit(c, v))
                << "category " << k << " value " << v;
    }
}

} // namespace
