#pragma once
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "support/ScriptedMessageBox.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

// Every property test starts from clean program-wide words and fails on any
// message box it did not ask for.
class PropertyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_nPropStatus = 0;
        g_bPressureIgnored = 0;
        g_bJstOff = 0;
        g_strMathErr.clear();
    }
    void TearDown() override { g_bJstOff = 1; }

    CScriptedMessageBox m_box;
};

// Builds fluid records for the tests: a wide range by default so that the
// range check moves nothing unless a test asks for it. The run-time fields
// (m_bTestState, m_fPsatEst) are not copied with a record, so tests set them
// on the record they evaluate.
class FluidBuilder {
  public:
    FluidBuilder() {
        m_rec.m_strName = "Test fluid";
        m_rec.m_nTMin = 1;
        m_rec.m_nTMax = 30000;
        m_rec.m_nPMin = 0;
        m_rec.m_nPMax = 32000;
    }
    FluidBuilder& MolWt(float mw) {
        m_rec.m_fMolWt = mw;
        return *this;
    }
    FluidBuilder& Critical(float tc, float pcBar, float vc = 0) {
        m_rec.m_fTc = tc;
        m_rec.m_fPc = pcBar;
        m_rec.m_fVc = vc;
        return *this;
    }
    FluidBuilder& Range(int tMin, int tMax, int pMinKPa, int pMaxKPa) {
        m_rec.m_nTMin = static_cast<std::int16_t>(tMin);
        m_rec.m_nTMax = static_cast<std::int16_t>(tMax);
        m_rec.m_nPMin = static_cast<std::int16_t>(pMinKPa);
        m_rec.m_nPMax = static_cast<std::int16_t>(pMaxKPa);
        return *this;
    }
    FluidBuilder& Density(int method, std::array<float, 5> c = {}) {
        m_rec.m_nDenMethod = static_cast<std::int16_t>(method);
        for (int i = 0; i < 5; ++i)
            m_rec.m_fDenConst[i] = c[static_cast<std::size_t>(i)];
        return *this;
    }
    FluidBuilder& Viscosity(int method, std::array<float, 5> c = {}) {
        m_rec.m_nVisMethod = static_cast<std::int16_t>(method);
        for (int i = 0; i < 5; ++i)
            m_rec.m_fVisConst[i] = c[static_cast<std::size_t>(i)];
        return *this;
    }
    FluidBuilder& State(int state) {
        m_rec.m_nState = static_cast<std::int16_t>(state);
        m_rec.UpdateStateTag();
        return *this;
    }
    CFluProp Build() const { return m_rec; }
    operator CFluProp() const { return m_rec; }

  private:
    CFluProp m_rec;
};

// Records with textbook constants (Poling, Prausnitz & O'Connell, "The
// Properties of Gases and Liquids", 5th ed., Appendix A; COSTALD
// characteristic volumes from Hankinson & Thomson, AIChE J. 25 (1979) 653).
// Density constant B is the acentric factor, as the equation-of-state
// methods read it.
inline FluidBuilder Methane() {
    return FluidBuilder().MolWt(16.043f).Critical(190.56f, 45.99f, 98.6f);
}
inline FluidBuilder Nitrogen() {
    return FluidBuilder().MolWt(28.014f).Critical(126.2f, 33.98f, 90.1f);
}
inline FluidBuilder Propane() {
    return FluidBuilder().MolWt(44.097f).Critical(369.83f, 42.48f, 200.0f);
}
inline FluidBuilder NButane() {
    return FluidBuilder().MolWt(58.123f).Critical(425.12f, 37.96f, 255.0f);
}
