#include "flowcheck/IapwsSaturation.h"

#include <gtest/gtest.h>

namespace {

// The verification values the IF97 release gives for its region-4
// equations (IAPWS-IF97, 2007, tables 35 and 36), to nine figures.
TEST(IapwsSaturation, ReproducesTheReleasesVerificationValues) {
    const struct {
        double T, pMPa;
    } pressures[] = {{300, 0.353658941e-2}, {500, 0.263889776e1}, {600, 0.123443146e2}};
    for (const auto& c : pressures)
        EXPECT_NEAR(CIapwsSaturation::Pressure(c.T), c.pMPa * 1e6, 2e-8 * c.pMPa * 1e6) << c.T;
    const struct {
        double pMPa, T;
    } temperatures[] = {{0.1, 0.372755919e3}, {1, 0.453035632e3}, {10, 0.584149488e3}};
    for (const auto& c : temperatures)
        EXPECT_NEAR(CIapwsSaturation::Temperature(c.pMPa * 1e6), c.T, 1e-6) << c.pMPa;
}

// Saturation pressures of IAPWS-95 (Wagner and Pruss, J. Phys. Chem. Ref.
// Data 31 (2002) 387; the values as python3-iapws 1.5 gives them for the
// saturated liquid, IAPWS95(T=..., x=0), and 611.655 Pa at the triple point)
// from 0.01 to 370 degC: the line must follow them within 0.1 %.
TEST(IapwsSaturation, FollowsIapws95WithinATenthOfAPercent) {
    const struct {
        double tC, p;
    } table[] = {{0.01, 611.655},  {25, 3169.93},    {50, 12351.9},    {100, 101418},
                 {150, 476165},    {200, 1.55493e6}, {250, 3.97617e6}, {300, 8.5879e6},
                 {350, 1.65294e7}, {370, 2.10436e7}};
    for (const auto& row : table) {
        const double T = row.tC + 273.15;
        EXPECT_NEAR(CIapwsSaturation::Pressure(T), row.p, 1e-3 * row.p) << row.tC << " degC";
        EXPECT_NEAR(CIapwsSaturation::Temperature(row.p), T, 0.01) << row.tC << " degC";
    }
}

TEST(IapwsSaturation, NothingOutsideTheLine) {
    EXPECT_EQ(CIapwsSaturation::Pressure(273.0), 0);
    EXPECT_EQ(CIapwsSaturation::Pressure(650.0), 0);
    EXPECT_EQ(CIapwsSaturation::Pressure(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(CIapwsSaturation::Temperature(500.0), 0);
    EXPECT_EQ(CIapwsSaturation::Temperature(23e6), 0);
    // The ends themselves are on it.
    EXPECT_NEAR(CIapwsSaturation::Pressure(CIapwsSaturation::kCriticalTemperature), 22.064e6, 2e3);
}

} // namespace
