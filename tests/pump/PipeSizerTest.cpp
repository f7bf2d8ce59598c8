// Pipe sizing of one run of pipe over a catalogue family.
#include "line/PipeSizer.h"
#include "../batch/BatchFixture.h"

#include <cmath>

namespace {

// 10 L/s of water (998.2 kg/m3, 1.0016 mPa s), roughness 0.045 mm.
CFlowCase Water10() {
    CFlowCase c;
    c.m_dDensity = 998.2;
    c.m_dViscosity = 1.0016e-3;
    c.m_dRoughness = 0.045e-3;
    c.m_dTemperature = 293.15;
    c.SetGiven(CFlowCase::GivenVolumeFlow, 0.010);
    return c;
}

using PipeSizer = BatchFixture;

} // namespace

TEST_F(PipeSizer, PicksTheSizeAHandTablePicks) {
    // Hand table for 10 L/s, limits 3 m/s and 45 kPa per 100 m; v = Q / (pi
    // D^2 / 4), drop = f_D (100 / D) rho v^2 / 2 with the Colebrook Darcy
    // factor (python3-fluids 1.0 Colebrook):
    //   size       D (mm)  v (m/s)  Re       f_D      drop (kPa/100 m)
    //   2 in       52.48   4.623    241 791  0.02022  411.0  fails both
    //   2-1/2 in   62.68   3.241    202 444  0.01984  165.9  fails both
    //   3 in       77.92   2.097    162 849  0.01956   55.1  fails the drop
    //   3-1/2 in   90.12   1.568    140 803  0.01950   26.5  passes
    //   4 in      102.26   1.218    124 087  0.01952   14.1  passes
    const CPipeSizer::SResult r = CPipeSizer::Size(solver, Water10(), "Sch 40", {3.0, 45.0e3, 0.0});
    ASSERT_EQ(r.m_nStatus, 0) << r.m_strMessage;
    ASSERT_NE(r.Chosen(), nullptr);
    EXPECT_EQ(r.Chosen()->m_strPipe, "3-1/2 in Sch 40");
    EXPECT_EQ(r.m_aCandidates.size(), 23u);
    struct Row {
        const char* pipe;
        double v, drop;
        bool vPass, dropPass;
    } rows[] = {{"2 in Sch 40", 4.623, 411.0e3, false, false},
                {"2-1/2 in Sch 40", 3.241, 165.9e3, false, false},
                {"3 in Sch 40", 2.097, 55.1e3, true, false},
                {"3-1/2 in Sch 40", 1.568, 26.5e3, true, true},
                {"4 in Sch 40", 1.218, 14.1e3, true, true}};
    for (const Row& row : rows) {
        const CPipeSizer::SCandidate* k = nullptr;
        for (const auto& c : r.m_aCandidates)
            if (c.m_strPipe == row.pipe)
                k = &c;
        ASSERT_NE(k, nullptr) << row.pipe;
        EXPECT_NEAR(k->m_dVelocity, row.v, 0.001 * row.v) << row.pipe;
        EXPECT_NEAR(k->m_dDropPer100m, row.drop, 0.02 * row.drop) << row.pipe;
        EXPECT_EQ(k->m_bVelocityPass, row.vPass) << row.pipe;
        EXPECT_EQ(k->m_bDropPass, row.dropPass) << row.pipe;
    }
    // The table runs by inside diameter.
    for (std::size_t i = 1; i < r.m_aCandidates.size(); ++i)
        EXPECT_LT(r.m_aCandidates[i - 1].m_dDiameter, r.m_aCandidates[i].m_dDiameter);
}

TEST_F(PipeSizer, DefaultsAreTheLiquidLimits) {
    const CPipeSizer::SResult r = CPipeSizer::Size(solver, Water10(), "sch 40", {});
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    EXPECT_EQ(r.m_nService, CPipeSizer::Liquid);
    EXPECT_EQ(r.m_criteria.m_dMaxVelocity, 3.0);
    EXPECT_EQ(r.m_criteria.m_dMaxDropPer100m, 45.0e3);
    EXPECT_EQ(r.Chosen()->m_strPipe, "3-1/2 in Sch 40");
}

TEST_F(PipeSizer, AMinimumVelocityCanRuleOutEverySize) {
    // 3 m/s at most and 3.5 m/s at least: no pipe can do both.
    const CPipeSizer::SResult r = CPipeSizer::Size(solver, Water10(), "Sch 40", {3.0, 45.0e3, 3.5});
    EXPECT_EQ(r.m_nStatus, CPipeSizer::kNoSizeMeets);
    EXPECT_EQ(r.Chosen(), nullptr);
    EXPECT_NE(r.m_strMessage.find("No size of the family meets"), std::string::npos);
    EXPECT_EQ(r.m_aCandidates.size(), 23u); // the table is still there
    // A velocity limit the largest size (24 in, 0.0385 m/s) cannot meet.
    EXPECT_EQ(CPipeSizer::Size(solver, Water10(), "Sch 40", {0.01, 45.0e3, 0.0}).m_nStatus,
              CPipeSizer::kNoSizeMeets);
    // A minimum that only the small sizes meet, a maximum drop that only the
    // large sizes meet.
    EXPECT_EQ(CPipeSizer::Size(solver, Water10(), "Sch 40", {10.0, 10.0e3, 2.0}).m_nStatus,
              CPipeSizer::kNoSizeMeets);
}

TEST_F(PipeSizer, RefusesWhatCannotBeSized) {
    EXPECT_EQ(CPipeSizer::Size(solver, Water10(), "Sch 999", {}).m_nStatus, CPipeSizer::kNoFamily);
    CFlowCase byDrop = Water10();
    byDrop.SetGiven(CFlowCase::GivenPressureDrop, 1000.0);
    EXPECT_EQ(CPipeSizer::Size(solver, byDrop, "Sch 40", {}).m_nStatus, CPipeSizer::kNoFlow);
    EXPECT_EQ(CPipeSizer::Size(solver, Water10(), "Sch 40", {-1.0, 0.0, 0.0}).m_nStatus,
              CPipeSizer::kBadCriteria);
    EXPECT_EQ(CPipeSizer::Size(solver, Water10(), "Sch 40", {NAN, 0.0, 0.0}).m_nStatus,
              CPipeSizer::kBadCriteria);
}
