/*
 * Checks the unit tables and conversions of CUnits against fixed numbers. A unit is addressed by
 * category and index, so the stored order is part of the contract. The static calls look up a name
 * or factor and convert by it; temperature goes through ConvertTemperature instead, since its
 * scales also differ by an offset. The last test covers the choice of a pressure unit from the
 * size of the value.
 */
#include "units/Units.h"

#include <gtest/gtest.h>

namespace {

TEST(Units, ListsInStoredOrder) {
    const struct {
        CUnits::Category c;
        int count;
        int index;
        const char* name;
        float factor;
    } cases[] = {
        {CUnits::Length, 5, 4, "furL", 201.168f},
        {CUnits::Density, 4, 3, "lb/gal", 119.8264f},
        {CUnits::Viscosity, 6, 2, "\u00b5Pa*s", 1e-6f},
        {CUnits::Viscosity, 6, 3, "\u00b5p", 1e-7f},
        {CUnits::Temperature, 4, 1, "\u00b0C", 1.0f},
        {CUnits::Pressure, 16, 3, "atm", 101325.0f},
        {CUnits::Pressure, 16, 7, "inWC(60F)", 248.84f},
        {CUnits::Pressure, 16, 8, "inWC", 249.08205f},
        {CUnits::Pressure, 16, 15, "osi", 430.9223f},
        {CUnits::Velocity, 7, 6, "furL/forN", 0.00016630952f},
        {CUnits::Velocity, 7, 1, "m/min", 0.016666668f},
        {CUnits::VolumeFlow, 12, 10, "gpm", 6.30902e-5f},
        {CUnits::VolumeFlow, 12, 2, "m3/hr", 0.00027777778f},
        {CUnits::MassFlow, 6, 5, "lb/hr", 0.00012599789f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUnits::Count(c.c), c.count);
        EXPECT_STREQ(CUnits::Name(c.c, c.index), c.name);
        // The comparison is exact, so a table entry must round to the same float as the literal
        // here.
        EXPECT_EQ(CUnits::Factor(c.c, c.index), c.factor) << c.name;
    }
    EXPECT_STREQ(CUnits::Name(CUnits::Pressure, 16), "");
    // Pressure has indices 0 to 15. Outside them the name is empty and the factor is 1, which
    // leaves a value unscaled.
    EXPECT_EQ(CUnits::Factor(CUnits::Pressure, -1), 1.0f);
}

TEST(Units, ConversionsToSI) {
    EXPECT_NEAR(CUnits::ToSI(CUnits::Pressure, 5, 1), 6894.757, 1e-3);
    EXPECT_EQ(CUnits::ToSI(CUnits::Pressure, 3, 1), 101325);
    EXPECT_NEAR(CUnits::ToSI(CUnits::VolumeFlow, 10, 1), 6.30902e-5, 1e-11);
    EXPECT_NEAR(CUnits::ToSI(CUnits::Velocity, 5, 1), 0.44704, 1e-7);
    EXPECT_NEAR(CUnits::ToSI(CUnits::Velocity, 6, 1), 0.00016630952, 1e-11); // single precision
    EXPECT_NEAR(CUnits::FromSI(CUnits::Pressure, 1, 101325), 101.325, 1e-9);
}

// Index 0 and the out-of-range indices 4 and -1 return the value unchanged in both directions.
TEST(Units, Temperature) {
    CUnits u;
    const struct {
        float value;
        int index;
        bool toKelvin;
        float expected;
    } cases[] = {
        {20.0f, 1, true, 293.15f},   {293.15f, 1, false, 20.0f},  {68.0f, 2, true, 293.15f},
        {293.15f, 2, false, 68.0f},  {491.67f, 3, true, 273.15f}, {273.15f, 3, false, 491.67f},
        {300.0f, 0, true, 300.0f},   {300.0f, 0, false, 300.0f},  {300.0f, 4, true, 300.0f},
        {300.0f, -1, false, 300.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(u.ConvertTemperature(c.value, c.index, c.toKelvin), c.expected, 1e-4)
            << c.value << " unit " << c.index << (c.toKelvin ? " to K" : " from K");
    // The Fahrenheit path runs in two single-precision steps.
    EXPECT_EQ(u.ConvertTemperature(293.15f, 2, false), (1.8f * 293.15f - 186.52f) - 273.15f);
}

// An index below 3 is chosen anew from the pressure: under 10000 gives 0, under 1e6 gives 1,
// anything larger 2. So index 2 with 999999 drops to 1, while index 5 with 1e7 stays 5.
TEST(Units, AutoPressureUnit) {
    const struct {
        int index;
        double p;
        int expected;
    } cases[] = {{1, 9999, 0},
                 {0, 10000, 1},
                 {2, 999999, 1},
                 {0, 1e6, 2},
                 {5, 1e7, 5},
                 {3, 1, 3},
                 {2, 0, 0},
                 // an unset selection (-1) is below 3 like the other two
                 {-1, 5e5, 1},
                 {-1, 9999, 0},
                 {-1, 2e6, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CUnits::AutoPressureUnit(c.index, c.p), c.expected) << c.index << " " << c.p;
}

} // namespace
