/*
 * Compares computed densities, vapour pressures and viscosities of real fluids with measured
 * values, so a wrong unit or constant shows up even where the other tests agree with the code.
 * Each test walks a table of records, evaluates a row through Density or Viscosity and checks the
 * ratio to the measured value against a relative tolerance. Density and Viscosity take temperature
 * and pressure by reference and may change them, so the loops hand over local copies.
 */
#include "PropertyFixture.h"
#include "fluids/Properties.h"

#include <cmath>

namespace {

// Densities and viscosities of well-known fluids against measured values,
// each within the published accuracy of the correlation used.
using PhysicalSanity = PropertyTest;

// One row of the density table, with T in kelvin and P in pascal; the record carries the method
// number and its constants.
struct DensityCase {
    const char* source; // where the measured value comes from
    CFluProp rec;
    float T, P;
    double measured; // kg/m3
    double relTol;   // accuracy claimed for the correlation
};

TEST_F(PhysicalSanity, Densities) {
    // n-butane at 350 K and its vapour pressure 9.4573 bar; measured molar
    // volumes 2482 cm3/mol (vapour) and 115.0 cm3/mol (liquid).
    const double butaneVapour = 58.123 / 2.482, butaneLiquid = 58.123 / 0.1150;
    // Constant A picks the phase, 1 for vapour and 0 for liquid, and constant B is the acentric
    // factor.
    const std::array<float, 5> vapour = {1, 0.200f, 0, 0, 0}, liquid = {0, 0.200f, 0, 0, 0};
    // The SRK liquid row aims at 0.89 of the measured 505 kg/m3, about 450. With its 3 % tolerance
    // it accepts 86 to 92 % of the measured density, so an unexpected improvement fails as well as
    // a worse result.
    const DensityCase cases[] = {
        {"NIST Webbook, N2 at 300 K and 0.1 MPa: 1.1233 kg/m3 (SRK, gas within 0.5 %)",
         Nitrogen().Density(6, {1, 0.0377f, 0, 0, 0}), 300, 1e5, 1.1233, 0.005},
        {"NIST Webbook, N2 at 300 K and 0.1 MPa (Peng-Robinson)",
         Nitrogen().Density(7, {1, 0.0377f, 0, 0, 0}), 300, 1e5, 1.1233, 0.005},
        {"NIST Webbook, N2 at 300 K and 0.1 MPa (Lee-Kesler)",
         Nitrogen().Density(21, {1, 0.0377f, 0, 0, 0}), 300, 1e5, 1.1233, 0.005},
        {"Incropera & DeWitt Table A.4, air at 300 K: 1.1614 kg/m3 (ideal gas at 0.1 MPa)",
         FluidBuilder().MolWt(28.96f).Density(1, {1}), 300, 1e5, 1.1614, 0.002},
        {"SVNA 7th ed. Ex. 3.9, measured n-butane vapour 350 K (SRK, 3 %)",
         NButane().Density(6, vapour), 350, 9.4573e5, butaneVapour, 0.03},
        {"SVNA 7th ed. Ex. 3.9, measured n-butane vapour 350 K (Peng-Robinson, 3 %)",
         NButane().Density(7, vapour), 350, 9.4573e5, butaneVapour, 0.03},
        {"SVNA 7th ed. Ex. 3.9, measured n-butane vapour 350 K (Lee-Kesler, 2 %)",
         NButane().Density(21, vapour), 350, 9.4573e5, butaneVapour, 0.02},
        {"SVNA 7th ed. Ex. 3.9, measured n-butane liquid 350 K (Peng-Robinson, 5 %)",
         NButane().Density(7, liquid), 350, 9.4573e5, butaneLiquid, 0.05},
        {"SVNA 7th ed. Ex. 3.9, measured n-butane liquid 350 K (Lee-Kesler, 3 %)",
         NButane().Density(21, liquid), 350, 9.4573e5, butaneLiquid, 0.03},
        {"SVNA 7th ed. Ex. 3.9, measured n-butane liquid 350 K (SRK, known 10-15 % low)",
         NButane().Density(6, liquid), 350, 9.4573e5, butaneLiquid * 0.89, 0.03},
        {"NIST Webbook, saturated liquid propane at 300 K: about 489.5 kg/m3 (COSTALD, 1 %)",
         Propane().Density(11, {0, 0.152f, 369.83f, 0.2000f, 0.1532f}), 300, 1e6, 489.5, 0.01},
        {"NIST Webbook, saturated liquid propane at 300 K (COSTALD with the Lee-Kesler "
         "estimate, at the measured vapour pressure 0.998 MPa, 1 %)",
         Propane().Density(15, {0, 0.152f, 369.83f, 0.2000f, 0.1532f}), 300, 0.998e6, 489.5, 0.01},
    };
    for (const auto& c : cases) {
        // The table is const, and Density needs a record it can write to.
        CFluProp rec = c.rec;
        float T = c.T, P = c.P;
        const float d = Density(rec, T, P);
        EXPECT_NEAR(d / c.measured, 1.0, c.relTol) << c.source << ": " << d;
        // Zero also proves that the range check moved neither T nor P, so the density belongs to
        // the state in the table.
        EXPECT_EQ(g_nPropStatus, 0) << c.source;
    }
}

// The vapour-pressure estimate against measured vapour pressures.
TEST_F(PhysicalSanity, SaturationPressure) {
    // Methods 17 and 19 replace the caller's pressure with their saturation estimate, which is how
    // this test gets at the estimate without calling it directly.
    const struct {
        const char* source;
        CFluProp rec;
        float T;
        double measured; // Pa
    } cases[] = {
        {"NIST Webbook, propane at 300 K: about 0.998 MPa (SRK estimate, 3 %)",
         Propane().Density(17, {0, 0.152f, 0, 0, 0}), 300, 0.998e6},
        {"NIST Webbook, propane at 300 K (PR estimate)",
         Propane().Density(19, {0, 0.152f, 0, 0, 0}), 300, 0.998e6},
        {"SVNA 7th ed. Ex. 3.9, n-butane at 350 K: 9.4573 bar (SRK estimate)",
         NButane().Density(17, {1, 0.200f, 0, 0, 0}), 350, 9.4573e5},
    };
    for (const auto& c : cases) {
        CFluProp rec = c.rec;
        // The starting pressure is about a tenth of the measured values, so a pressure that was
        // never replaced fails the 3 % check.
        float T = c.T, P = 1e5;
        Density(rec, T, P);
        EXPECT_NEAR(P / c.measured, 1.0, 0.03) << c.source << ": " << P;
        EXPECT_EQ(g_nPropStatus, 0) << c.source;
    }
}

// The density is the measured one from the table, not a result of Density, so an error in a
// density method cannot hide or cause a viscosity error.
TEST_F(PhysicalSanity, Viscosities) {
    const struct {
        const char* source;
        CFluProp rec;
        float T, density;
        double measured; // Pa s
        double relTol;
    } cases[] = {
        {"NIST Webbook, N2 at 300 K and 0.1 MPa: 17.89 uPa s (Chapman-Enskog, 2 %)",
         Nitrogen().Viscosity(1, {71.4f, 3.798f}), 300, 1.1233f, 17.89e-6, 0.02},
        {"Incropera & DeWitt Table A.4, air at 300 K: 18.46 uPa s (Chapman-Enskog with "
         "eps/k 78.6 K, sigma 3.711 A, 2 %)",
         FluidBuilder().MolWt(28.96f).Viscosity(1, {78.6f, 3.711f}), 300, 1.1614f, 18.46e-6, 0.02},
    };
    for (const auto& c : cases) {
        float T = c.T, P = 1e5;
        const float mu = Viscosity(const_cast<CFluProp&>(c.rec), T, P, c.density);
        // Dividing by the measured value turns the tolerance into a relative one, which suits
        // numbers as small as 1.8e-5.
        EXPECT_NEAR(mu / c.measured, 1.0, c.relTol) << c.source << ": " << mu;
    }
}

} // namespace
