/*
 * Verifies that record comparison notices a change in any single copied field and disregards the
 * run-time ones. A fully filled record is copied, one field of the copy is altered, and the two
 * are compared in both directions.
 */
#include "fluids/FluProp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A record with every field of its own, so that a change to any one shows.
CFluProp Methane() {
    CFluProp r;
    r.m_strName = "Methane";
    r.m_strSymbol = "CH4";
    r.m_strStateTag = "{g}";
    r.m_strReference = "Reid, Prausnitz, Poling 1987";
    r.m_nState = CFluProp::gas;
    r.m_nDenMethod = 6;
    r.m_nDenConstCount = 2;
    r.m_nVisMethod = 1;
    r.m_nVisConstCount = 3;
    r.m_fMolWt = 16.043f;
    r.m_fTc = 190.4f;
    r.m_fPc = 46.0f;
    r.m_fVc = 99.2f;
    r.m_nTMin = 100;
    r.m_nTMax = 600;
    r.m_nPMin = 10;
    r.m_nPMax = 10000;
    // All five slots are filled although the counts above are 2 and 3, so the comparison can also
    // be tested on slots beyond the counts.
    for (int i = 0; i < 5; ++i) {
        r.m_fDenConst[i] = 0.011f * static_cast<float>(i + 1);
        r.m_fVisConst[i] = 0.5f * static_cast<float>(i + 1);
    }
    return r;
}

// Each field operator= copies, changed alone, makes the records differ; the
// run-time fields it leaves never do.
TEST(FluProp, SameDataSeesEveryCopiedField) {
    // The unaltered copy is the control: if it did not compare equal, the inequalities below would
    // prove nothing.
    const CFluProp base = Methane();
    const CFluProp copy = base;
    EXPECT_TRUE(copy.SameData(base));
    EXPECT_TRUE(base.SameData(copy));

    // The molar mass moves by one float step, about 2e-6, which shows that numbers are compared
    // exactly, without a tolerance. The last constants lie past the stated counts and must still
    // matter. A field added to the copied data needs an entry here, or its omission from SameData
    // goes unnoticed.
    const struct {
        const char* field;
        std::function<void(CFluProp&)> change;
    } changes[] = {
        {"name", [](CFluProp& r) { r.m_strName += "x"; }},
        {"symbol", [](CFluProp& r) { r.m_strSymbol = "CD4"; }},
        {"state tag", [](CFluProp& r) { r.m_strStateTag = "{l}"; }},
        {"reference", [](CFluProp& r) { r.m_strReference.clear(); }},
        {"state", [](CFluProp& r) { r.m_nState = CFluProp::liquid; }},
        {"density method", [](CFluProp& r) { r.m_nDenMethod = 5; }},
        {"density constant count", [](CFluProp& r) { r.m_nDenConstCount = 3; }},
        {"viscosity method", [](CFluProp& r) { r.m_nVisMethod = 2; }},
        {"viscosity constant count", [](CFluProp& r) { r.m_nVisConstCount = 4; }},
        {"molar mass", [](CFluProp& r) { r.m_fMolWt = std::nextafter(r.m_fMolWt, 20.0f); }},
        {"critical temperature", [](CFluProp& r) { r.m_fTc = 190.5f; }},
        {"critical pressure", [](CFluProp& r) { r.m_fPc = 45.99f; }},
        {"critical volume", [](CFluProp& r) { r.m_fVc = 99.0f; }},
        {"lowest temperature", [](CFluProp& r) { r.m_nTMin = 101; }},
        {"highest temperature", [](CFluProp& r) { r.m_nTMax = 599; }},
        {"lowest pressure", [](CFluProp& r) { r.m_nPMin = 11; }},
        {"highest pressure", [](CFluProp& r) { r.m_nPMax = 9999; }},
        {"first density constant", [](CFluProp& r) { r.m_fDenConst[0] = 0.5f; }},
        {"last density constant", [](CFluProp& r) { r.m_fDenConst[4] = 0; }},
        {"first viscosity constant", [](CFluProp& r) { r.m_fVisConst[0] = 0.25f; }},
        {"last viscosity constant", [](CFluProp& r) { r.m_fVisConst[4] = -1; }},
    };
    for (const auto& c : changes) {
        // A fresh copy for each entry keeps the changes from adding up, so a failure points to the
        // one field named.
        CFluProp other = base;
        c.change(other);
        EXPECT_FALSE(other.SameData(base)) << c.field;
        EXPECT_FALSE(base.SameData(other)) << c.field;
    }

    // Both run-time fields are altered together, since comparing either one would already make the
    // check fail.
    CFluProp run = base;
    run.m_fPsatEst = 12.5f;
    run.m_bTestState = 1;
    EXPECT_TRUE(run.SameData(base));
}

} // namespace
