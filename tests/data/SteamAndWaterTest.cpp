// Steam and hot water from the shipped database at the conditions of real
// steam lines and pressurised hot-water systems, against IAPWS-95.
#include "DataPaths.h"

#include "FluidCsv.h"
#include "ReferencePoints.h"

#include "calc/PipeDoc.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

class ShippedSteam : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            fluidcsv::Read(CTempDir::Read(SourcePath("data/fluids.csv")), doc.m_Fluids, error))
            << error;
        doc.m_nFluidCount = doc.m_Fluids.m_nStored;
        g_bJstOff = 0;
    }
    std::int16_t Record(const std::string& name) const {
        for (int i = 1; i < doc.m_Fluids.m_nStored; ++i)
            if (doc.m_Fluids.GetFluid(i).m_strName == name)
                return static_cast<std::int16_t>(i);
        ADD_FAILURE() << "no record " << name;
        return 0;
    }
    CPipeDoc doc;
};

// The states at which the earlier Steam and Water records moved T or P to a
// range limit and came out up to 88 % off. Reference values: IAPWS-95 with the
// IAPWS 2008 viscosity, evaluated with python3-iapws 1.5.2 (IAPWS95(T=..., P=...)).
TEST_F(ShippedSteam, TypicalStatesNeedNoRangeReset) {
    struct Case {
        const char* record;
        double T, P;          // K, Pa
        double rho, mu;       // IAPWS-95
        double rhoTol, muTol; // relative
    } cases[] = {
        {"Steam 0.1-10 bar", 573.15, 1.0e6, 3.8762, 2.02055e-5, 0.02, 0.05},  // 10 bar, 300 C
        {"Steam 10-40 bar", 573.15, 1.0e6, 3.8762, 2.02055e-5, 0.02, 0.05},   // 10 bar, 300 C
        {"Steam 10-40 bar", 623.15, 2.0e6, 7.2150, 2.22752e-5, 0.02, 0.05},   // 20 bar, 350 C
        {"Steam 0.1-10 bar", 453.15, 5.0e5, 2.4712, 1.52160e-5, 0.02, 0.05},  // 5 bar, 180 C
        {"Steam 0.1-10 bar", 393.15, 101325, 0.5652, 1.30083e-5, 0.02, 0.05}, // 1 atm, 120 C
        {"Water", 423.15, 1.0e6, 917.3054, 1.82745e-4, 0.005, 0.02},          // 10 bar, 150 C
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " at " + std::to_string(c.T) + " K, " +
                     std::to_string(c.P) + " Pa");
        doc.m_nFluid = Record(c.record);
        doc.m_dTemperature = c.T;
        doc.m_dPressure = c.P;
        EXPECT_EQ(doc.EvaluateFluid(), 0);
        EXPECT_EQ(doc.m_bRangeReset, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(doc.m_dTemperature), static_cast<float>(c.T));
        EXPECT_FLOAT_EQ(static_cast<float>(doc.m_dPressure), static_cast<float>(c.P));
        EXPECT_NEAR(doc.m_dDensity / c.rho, 1.0, c.rhoTol) << doc.m_dDensity;
        EXPECT_NEAR(doc.m_dViscosity / c.mu, 1.0, c.muTol) << doc.m_dViscosity;
    }
}

// Liquid water is held to 0.5 % in density and 2 % in viscosity over the
// whole grid of its range (0 to 200 C, saturation to 100 bar; IAPWS-95 values
// of data/fluids-grid.csv).
TEST_F(ShippedSteam, WaterHoldsItsTighterToleranceOverItsRange) {
    std::vector<refpoints::Point> points;
    std::string error;
    ASSERT_TRUE(refpoints::Read(CTempDir::Read(SourcePath("data/fluids-grid.csv")), points, error))
        << error;
    int n = 0;
    float hottest = 0, highest = 0;
    for (const auto& p : points) {
        if (p.fluid != "Water")
            continue;
        SCOPED_TRACE(std::to_string(p.T) + " K, " + std::to_string(p.P) + " Pa");
        ++n;
        hottest = std::max(hottest, p.T);
        highest = std::max(highest, p.P);
        const auto r = refpoints::Evaluate(doc.m_Fluids, p);
        EXPECT_EQ(r.status, 0);
        EXPECT_LE(std::fabs(r.densityError), 0.005) << r.density << " vs " << p.density;
        EXPECT_LE(std::fabs(r.viscosityError), 0.02) << r.viscosity << " vs " << p.viscosity;
    }
    EXPECT_GE(n, 30);
    EXPECT_GE(hottest, 473.0f);
    EXPECT_GE(highest, 1.0e7f);
}

// With "Test State" on, a steam record warns below the saturation temperature
// at the given pressure and stays silent above it. The bands' vapour pressure
// is fitted to IAPWS-95 within a few per cent, which puts the line they see
// within 2 K of the true one: 3 K either side of it is always told apart.
// Saturation temperatures: IAPWS-IF97 region 4 (python3-iapws _TSat_P), within
// 0.01 K of IAPWS-95.
TEST_F(ShippedSteam, StateTestFindsTheSaturationLine) {
    struct Case {
        const char* record;
        float P, Tsat; // Pa, K
    } cases[] = {
        {"Steam 0.1-10 bar", 1.0e5f, 372.756f}, {"Steam 0.1-10 bar", 5.0e5f, 424.986f},
        {"Steam 0.1-10 bar", 1.0e6f, 453.036f}, {"Steam 10-40 bar", 3.0e6f, 507.008f},
        {"Steam 10-40 bar", 2.0e6f, 485.535f},  {"Steam 10-40 bar", 4.0e6f, 523.508f},
        {"Steam 40-80 bar", 6.0e6f, 548.736f},  {"Steam 40-80 bar", 8.0e6f, 568.159f},
    };
    for (const auto& c : cases) {
        for (const float dT : {-3.0f, 3.0f}) {
            SCOPED_TRACE(std::string(c.record) + " at " + std::to_string(c.P) + " Pa, saturation " +
                         (dT < 0 ? "-3 K" : "+3 K"));
            CFluProp rec = doc.m_Fluids.GetFluid(Record(c.record));
            rec.m_bTestState = 1;
            float T = c.Tsat + dT, P = c.P;
            const float rho = Density(rec, T, P);
            EXPECT_EQ(g_nPropStatus, dT < 0 ? 2106 : 0);
            EXPECT_GT(rho, 0.0f);
            EXPECT_EQ(T, c.Tsat + dT);
            EXPECT_EQ(P, c.P);
        }
    }
}

// Whole program: 0.1 kg/s of steam at 10 bar, 250 C through 50 m of 2" Sch 40
// pipe (inside diameter 52.50 mm, commercial steel 0.04572 mm). Expected
// pressure drop, computed independently: IAPWS-95 (python3-iapws) gives
// rho = 4.29652 kg/m3, mu = 1.805826e-5 Pa s; V = 10.7517 m/s, Re = 134300;
// Colebrook solved by fixed-point iteration gives the Darcy factor 0.021139,
// and Darcy-Weisbach dP = f L/D rho V^2/2 = 4999.5 Pa.
TEST_F(ShippedSteam, SteamLinePressureDropMatchesColebrookOnIapws95) {
    doc.m_nFluid = Record("Steam 10-40 bar");
    doc.m_dTemperature = 523.15;
    doc.m_dPressure = 1.0e6;
    doc.m_dDiameter = 0.0525;
    doc.m_dRoughness = 4.572e-5;
    doc.m_dFlowArea = 0;
    doc.m_dLength = 50;
    doc.m_dKFactor = 0;
    doc.m_nInputMode = CPipeDoc::InputMassFlow;
    doc.m_dMassFlow = 0.1;
    ASSERT_EQ(doc.Calculate(), 0);
    EXPECT_EQ(doc.m_bRangeReset, 0);
    EXPECT_NEAR(doc.m_dPressureDrop / 4999.5, 1.0, 0.02) << doc.m_dPressureDrop;
    EXPECT_NEAR(doc.m_dReynolds / 134300.0, 1.0, 0.05) << doc.m_dReynolds;
}

} // namespace
