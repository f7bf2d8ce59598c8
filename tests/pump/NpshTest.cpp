// NPSH available and the vapour pressure of water.
#include "flowcheck/IapwsSaturation.h"
#include "line/NpshAvailable.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(WaterSaturation, AgreesWithPublishedValues) {
    // IAPWS-IF97 (1997, rev. 2007), table 35: the verification values of
    // the saturation-pressure equation, MPa.
    EXPECT_NEAR(CIapwsSaturation::Pressure(300.0), 0.353658941e-2 * 1e6, 1e-5);
    EXPECT_NEAR(CIapwsSaturation::Pressure(500.0), 0.263889776e1 * 1e6, 1e-2);
    EXPECT_NEAR(CIapwsSaturation::Pressure(600.0), 0.123443146e2 * 1e6, 1e-1);
    // 80 degC: 47.414 kPa by IAPWS-95 (Wagner and Pruss, J. Phys. Chem.
    // Ref. Data 31 (2002), saturation table; python3-iapws 1.5 gives
    // 47414.47 Pa). Within 1 %, and in fact far closer.
    EXPECT_NEAR(CIapwsSaturation::Pressure(353.15), 47414.47, 0.01 * 47414.47);
    EXPECT_NEAR(CIapwsSaturation::Pressure(353.15), 47414.47, 5.0);
    // 20 degC: 2.3392 kPa (same table).
    EXPECT_NEAR(CIapwsSaturation::Pressure(293.15), 2339.2, 0.5);
    // Outside the equation's range: not known.
    EXPECT_EQ(CIapwsSaturation::Pressure(250.0), 0.0);
    EXPECT_EQ(CIapwsSaturation::Pressure(700.0), 0.0);
}

TEST(NpshAvailable, SuctionLiftAndFloodedSuction) {
    // Water at 20 degC (998.2 kg/m3, vapour pressure 2339.2 Pa) from a tank
    // open to 101325 Pa, 0.5 m of suction losses. By hand:
    //   (101325 - 2339.2) / (998.2 x 9.80665) = 98985.8 / 9789.0 = 10.1119 m
    //   suction lift, surface 3 m below the pump: 10.1119 - 3 - 0.5 = 6.6119 m
    //   flooded, surface 2 m above the pump:      10.1119 + 2 - 0.5 = 11.6119 m
    const double rhoG = 998.2 * 9.80665;
    const double loss = 0.5 * rhoG;
    EXPECT_NEAR(CNpshAvailable::Head(101325.0, -3.0, loss, 2339.2, 998.2), 6.61194, 1e-5);
    EXPECT_NEAR(CNpshAvailable::Head(101325.0, 2.0, loss, 2339.2, 998.2), 11.61194, 1e-5);
    // From the pressure the line has at the suction: the source's pressure
    // less 3 m of lift and 0.5 m of losses.
    EXPECT_NEAR(CNpshAvailable::FromSuctionPressure(101325.0 - 3.5 * rhoG, 2339.2, 998.2), 6.61194,
                1e-5);
}

TEST(NpshAvailable, HotWaterNeedsAFloodedSuction) {
    // Water at 80 degC (971.8 kg/m3, 47.41 kPa) from an open tank 1 m below
    // the pump: (101325 - 47414) / (971.8 x 9.80665) - 1 = 5.657 - 1 = 4.657
    // m before losses, far less than cold water's.
    const double pv = CIapwsSaturation::Pressure(353.15);
    EXPECT_NEAR(CNpshAvailable::Head(101325.0, -1.0, 0.0, pv, 971.8), 4.657, 2e-3);
}

TEST(NpshAvailable, MarginLimitIsOneMetreOrTenPercent) {
    EXPECT_DOUBLE_EQ(CNpshAvailable::MarginLimit(3.0), 1.0);
    EXPECT_DOUBLE_EQ(CNpshAvailable::MarginLimit(10.0), 1.0);
    EXPECT_DOUBLE_EQ(CNpshAvailable::MarginLimit(15.0), 1.5);
}
