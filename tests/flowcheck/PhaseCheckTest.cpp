#include "flowcheck/PhaseCheck.h"
#include "flowcheck/ShippedFluids.h"
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using V = CPhaseCheck::Verdict;

struct PhaseCase {
    const char* what;
    const char* record;
    int state; // -1: any
    double T, P;
    V expected;
};

// The shipped records at states whose phase is known from the saturation
// line: water's from IAPWS-95 (150 degC: 476.2 kPa; 57 degC: 17.2 kPa;
// 200 degC: 1554.9 kPa), propane's from NIST (Lemmon et al., REFPROP / the
// NIST Chemistry WebBook: 836 kPa at 20 degC, 998 kPa at 300 K). No case
// sits in the easy middle of a record's range far from the line but those
// that show a clear state stays clear.
TEST(PhaseCheck, TableOfStatesAgainstTheSaturationLine) {
    const PhaseCase cases[] = {
        {"water 150 degC, 1 atm", "Water", -1, 423.15, 101325, V::WouldBoil},
        {"water 150 degC, 2 bar", "Water", -1, 423.15, 2e5, V::WouldBoil},
        {"water 150 degC, 10 bar", "Water", -1, 423.15, 10e5, V::Clear},
        {"water 150 degC, 4.8 bar", "Water", -1, 423.15, 4.8e5, V::NearSaturation},
        {"water 150 degC, 4.6 bar", "Water", -1, 423.15, 4.6e5, V::WouldBoil},
        {"water 20 degC, 1 bar", "Water", -1, 293.15, 1e5, V::Clear},
        {"steam 330 K, 500 kPa", "Steam 0.1-10 bar", -1, 330, 5e5, V::WouldCondense},
        {"steam 200 degC, 1 bar", "Steam 0.1-10 bar", -1, 473.15, 1e5, V::Clear},
        {"steam 200 degC, 15.5 bar", "Steam 10-40 bar", -1, 473.15, 15.5e5, V::NearSaturation},
        {"steam 200 degC, 20 bar", "Steam 10-40 bar", -1, 473.15, 20e5, V::WouldCondense},
        {"propane liquid 20 degC, 3 bar", "Propane", CFluProp::satLiquid, 293.15, 3e5,
         V::WouldBoil},
        {"propane liquid 20 degC, 20 bar", "Propane", CFluProp::satLiquid, 293.15, 20e5, V::Clear},
        {"propane gas 300 K, 15 bar", "Propane", CFluProp::gas, 300, 15e5, V::WouldCondense},
        {"propane gas 300 K, 2 bar", "Propane", CFluProp::gas, 300, 2e5, V::Clear},
        {"methane above its critical temperature", "Methane", -1, 250, 19e5, V::Clear},
        {"air above its critical temperature", "Air", -1, 300, 20e5, V::Clear},
        {"sea water: no critical data", "Sea water", -1, 353, 1e4, V::NotJudged},
    };
    for (const PhaseCase& c : cases) {
        const CFluProp& rec = ShippedFluids::Record(c.record, c.state);
        const CPhaseCheck check(&rec, c.T, c.P);
        EXPECT_EQ(check.m_nVerdict, c.expected) << c.what;
        EXPECT_EQ(check.Status() != 0, c.expected != V::Clear && c.expected != V::NotJudged)
            << c.what;
    }
}

TEST(PhaseCheck, SaturationPressuresFollowTheReferences) {
    // IAPWS-95 for the water records, NIST for propane (within the 10 % the
    // estimate's band allows).
    const CPhaseCheck water(&ShippedFluids::Record("Water"), 423.15, 1e5);
    EXPECT_EQ(water.m_nLine, CPhaseCheck::IapwsLine);
    EXPECT_NEAR(water.m_dSaturationPressure, 476165, 476);
    const CPhaseCheck steam(&ShippedFluids::Record("Steam 0.1-10 bar"), 330, 5e5);
    EXPECT_NEAR(steam.m_dSaturationPressure, 17212, 17); // IAPWS-95 at 330 K: 17.212 kPa
    const CPhaseCheck propane(&ShippedFluids::Record("Propane", CFluProp::satLiquid), 293.15, 3e5);
    EXPECT_EQ(propane.m_nLine, CPhaseCheck::RecordEstimate);
    EXPECT_NEAR(propane.m_dSaturationPressure, 836e3, 84e3);
    const CPhaseCheck gas(&ShippedFluids::Record("Propane", CFluProp::gas), 300, 15e5);
    EXPECT_NEAR(gas.m_dSaturationPressure, 998e3, 100e3);
}

TEST(PhaseCheck, TextsAndKeys) {
    const CPhaseCheck boil(&ShippedFluids::Record("Water"), 423.15, 101325);
    EXPECT_EQ(boil.Text(), "below the vapour pressure (476 kPa): the liquid would boil");
    EXPECT_STREQ(boil.Key(), "would_boil");
    EXPECT_EQ(boil.Status(), CPhaseCheck::kWouldBoil);
    const CPhaseCheck condense(&ShippedFluids::Record("Steam 0.1-10 bar"), 330, 5e5);
    EXPECT_EQ(condense.Text(), "above the vapour pressure: the vapour would condense");
    EXPECT_STREQ(condense.Key(), "would_condense");
    EXPECT_EQ(condense.Status(), CPhaseCheck::kWouldCondense);
    const CPhaseCheck near(&ShippedFluids::Record("Water"), 423.15, 4.8e5);
    EXPECT_EQ(near.Text(), "near saturation");
    EXPECT_STREQ(near.Key(), "near_saturation");
    const CPhaseCheck clear(&ShippedFluids::Record("Water"), 293.15, 1e5);
    EXPECT_EQ(clear.Text(), "");
    EXPECT_STREQ(clear.Key(), "clear");
    EXPECT_EQ(clear.Status(), 0);
    const CPhaseCheck user(nullptr, 423.15, 1e5);
    EXPECT_EQ(user.m_nVerdict, V::NotJudged);
    EXPECT_EQ(user.Key(), nullptr);
}

// The check judges what it is given and leaves the evaluation's words and
// the record alone.
TEST(PhaseCheck, LeavesThePropertyWordsAndTheRecordAlone) {
    const CFluProp& rec = ShippedFluids::Record("Propane", CFluProp::gas);
    const float psatBefore = rec.m_fPsatEst;
    const float phaseBefore = rec.m_fDenConst[0];
    g_nPropStatus = 2101;
    g_bPressureIgnored = 1;
    const CPhaseCheck check(&rec, 300, 15e5);
    EXPECT_EQ(check.m_nVerdict, V::WouldCondense);
    EXPECT_EQ(g_nPropStatus, 2101);
    EXPECT_EQ(g_bPressureIgnored, 1);
    EXPECT_EQ(rec.m_fPsatEst, psatBefore);
    EXPECT_EQ(rec.m_fDenConst[0], phaseBefore);
    g_nPropStatus = 0;
    g_bPressureIgnored = 0;
    // Impossible states are not judged.
    EXPECT_EQ(CPhaseCheck(&rec, -5, 1e5).m_nVerdict, V::NotJudged);
    EXPECT_EQ(CPhaseCheck(&rec, 300, 0).m_nVerdict, V::NotJudged);
}

} // namespace
