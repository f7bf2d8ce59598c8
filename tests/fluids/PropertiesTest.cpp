/*
 * Exercises the full evaluation of a fluid record: range check, density, optional state test, then
 * viscosity. The steps communicate through the record, through T and P passed by reference, and
 * through the program-wide words g_nPropStatus, g_bPressureIgnored and g_strMathErr. Density
 * starts with a fresh status, whereas Viscosity keeps the code it finds unless it sets one itself,
 * so the order of the two calls decides which code is left. The tests pin down these side effects
 * as much as the returned numbers.
 */
#include "fluids/Properties.h"
#include "PropertyFixture.h"
#include "fluids/CubicEos.h"
#include "fluids/VapourPressure.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

using PropertyEvaluation = PropertyTest;

// Input and expected outcome of one range check. The record's pressure limits are whole kPa while
// P is in Pa, so a pMin of 101 clamps to 101000.
struct RangeCase {
    const char* what;
    int tMin, tMax, pMin, pMax;
    float mw, T, P;
    // T and P as the caller finds them afterwards, since CheckRange clamps in place.
    float tAfter, pAfter;
    int status;
};

// n-octane (Tc 568.7 K, Pc 24.9 bar, M 114.23, omega 0.399) as a liquid:
// at 300 K and 1 MPa the SRK liquid volume is about 0.17 m3/kmol, while the
// translation of C = 0.01 is 1e-5 * 0.40768 * 8314.4 * Tc * (0.29441 - C) / Pc
// = 0.2202 m3/kmol: no volume, no density is left.
TEST_F(PropertyEvaluation, VolumeTranslationBeyondTheMolarVolumeIsAnError) {
    // These are the equation-of-state methods that read constant C as a volume translation.
    for (int method : {8, 9, 10, 16, 18, 20}) {
        CFluProp rec = FluidBuilder()
                           .MolWt(114.23f)
                           .Critical(568.7f, 24.9f, 492)
                           .Density(method, {0, 0.399f, 0.01f, 0, 0});
        float T = 300, P = 1e6;
        const float d = Density(rec, T, P);
        EXPECT_EQ(g_nPropStatus, -1004) << "method " << method << " gave " << d;
        // Unchecked, the volume would be 0.17 - 0.2202 = -0.05 m3/kmol and the density about -2280
        // kg/m3.
        EXPECT_FALSE(d < 0) << "method " << method;
    }
    // A small translation still gives the translated liquid density.
    CFluProp rec = FluidBuilder()
                       .MolWt(114.23f)
                       .Critical(568.7f, 24.9f, 492)
                       .Density(9, {0, 0.399f, 0.28f, 0, 0});
    // With C = 0.28 the shift is only 0.2202 * 0.01441 / 0.28441 = 0.011 m3/kmol, which leaves
    // about 0.159 m3/kmol or roughly 720 kg/m3.
    float T = 300, P = 1e6;
    const float d = Density(rec, T, P);
    EXPECT_EQ(g_nPropStatus, 0);
    EXPECT_GT(d, 500);
}

TEST_F(PropertyEvaluation, CheckRangeClampsAndRefuses) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows fix the order of the checks, because a later code overwrites an earlier one.
    // Clamping comes first: in the row with limits -10 and -1, T = 5 becomes -1 and then fails the
    // sign test, so -2001 replaces 2100. The molecular weight is checked last, so -2000 wins over
    // everything else.
    const RangeCase cases[] = {
        {"T below the range", 273, 373, 101, 500, 18, 250, 2e5, 273, 2e5, 2100},
        {"T above the range", 273, 373, 101, 500, 18, 400, 2e5, 373, 2e5, 2100},
        {"P below the range", 273, 373, 101, 500, 18, 300, 50000, 300, 101000, 2101},
        {"P above the range", 273, 373, 101, 500, 18, 300, 6e5, 300, 5e5, 2101},
        {"both moved: the pressure code is set last", 273, 373, 101, 500, 18, 250, 6e5, 273, 5e5,
         2101},
        {"limits included", 273, 373, 101, 500, 18, 373, 101000, 373, 101000, 0},
        {"T not a number goes to the upper limit", 273, 373, 101, 500, 18, nan, 2e5, 373, 2e5,
         2100},
        {"T zero inside a range reaching 0", -10, 300, 101, 500, 18, 0, 2e5, 0, 2e5, -2001},
        {"T negative after clamping", -10, -1, 101, 500, 18, 5, 2e5, -1, 2e5, -2001},
        {"P zero inside a range reaching 0", 273, 373, 0, 500, 18, 300, 0, 300, 0, -2002},
        {"molecular weight missing", 273, 373, 101, 500, 0, 300, 2e5, 300, 2e5, -2000},
        {"every check fails: the last one wins", -10, 0, -5, 0, -1, -3, -3, -3, -3, -2000},
    };
    for (const auto& c : cases) {
        CFluProp rec = FluidBuilder().MolWt(c.mw).Range(c.tMin, c.tMax, c.pMin, c.pMax);
        // A row that expects 0 must not see the code left by the row before it.
        g_nPropStatus = 0;
        float T = c.T, P = c.P;
        EXPECT_EQ(CheckRange(rec, T, P), c.status) << c.what;
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        EXPECT_EQ(T, c.tAfter) << c.what;
        EXPECT_EQ(P, c.pAfter) << c.what;
    }
}

// The clamped temperature reaches the correlation and the caller.
TEST_F(PropertyEvaluation, DensityUsesAndReturnsTheClampedTemperature) {
    // The density here is 1000 - 0.1 * T. At the clamped 273 K that is 972.7, while the original
    // 250 K would give 975, so the tolerance tells the two apart.
    CFluProp rec =
        FluidBuilder().MolWt(18).Range(273, 373, 101, 500).Density(2, {1000, 0, -0.1f, 0, 0});
    float T = 250, P = 2e5;
    EXPECT_NEAR(Density(rec, T, P), 1000 - 27.3, 1e-3);
    EXPECT_EQ(T, 273.0f);
    EXPECT_EQ(g_nPropStatus, 2100);
}

TEST_F(PropertyEvaluation, MissingMolecularWeightStopsEveryMethod) {
    // Runs through all density methods, so none can reach its formula without a molecular weight.
    // The results are the fixed fallbacks, 1 for density and 1e-6 for viscosity, which keep
    // callers that divide by them from meeting a zero.
    for (int method = 0; method <= 21; ++method) {
        CFluProp rec = Propane()
                           .MolWt(0)
                           .Density(method, {1, 0.152f, 369.8f, 0.2f, 0.15f})
                           .Viscosity(1, {71.4f, 3.8f, 0, 0, 0});
        float T = 300, P = 1e6;
        EXPECT_EQ(Density(rec, T, P), 1.0f) << method;
        EXPECT_EQ(g_nPropStatus, -2000) << method;
        EXPECT_EQ(Viscosity(rec, T, P, 1.0f), 1e-6f) << method;
        EXPECT_EQ(g_nPropStatus, -2000) << method;
    }
}

TEST_F(PropertyEvaluation, UnknownMethodNumbers) {
    // One number just past the last method, one far beyond it and one negative.
    for (int method : {22, 100, -1}) {
        CFluProp rec = Nitrogen().Density(method).Viscosity(0, {1.8e-5f, 0, 0, 0, 0});
        float T = 300, P = 1e5;
        EXPECT_EQ(Density(rec, T, P), 1.0f) << method;
        EXPECT_EQ(g_nPropStatus, -2005) << method;
        // The viscosity is still computed; the density error stands unless a
        // viscosity step sets a code of its own.
        EXPECT_EQ(Viscosity(rec, T, P, 1.0f), 1.8e-5f);
        EXPECT_EQ(g_nPropStatus, -2005);
        rec.m_fVisConst[0] = 0;
        // Viscosity method 0 needs its constant A; with A at zero it sets -2000, which takes the
        // place of the density error.
        Viscosity(rec, T, P, 1.0f);
        EXPECT_EQ(g_nPropStatus, -2000);
    }
}

// One trigger for each code of the evaluation itself.
TEST_F(PropertyEvaluation, StatusTable) {
    // Both evaluations run for each row and only the code left at the end is compared. The -2005
    // row therefore needs a valid viscosity constant, or the viscosity step would overwrite the
    // code under test. The zero temperature and pressure come from clamping: 300 K against an
    // upper limit of 0 becomes 0.
    const struct {
        const char* what;
        CFluProp rec;
        float T, P, density;
        int status;
    } cases[] = {
        {"-2000 constants missing", Nitrogen().Density(0), 300, 1e5, 1, -2000},
        {"-2001 temperature zero", Nitrogen().Range(-5, 0, 0, 500).Density(0, {1}), 300, 1e5, 1,
         -2001},
        {"-2002 pressure zero", Nitrogen().Range(1, 500, -5, 0).Density(0, {1}), 300, 1e5, 1,
         -2002},
        {"-2005 density method", Nitrogen().Density(23).Viscosity(0, {1e-5f}), 300, 1e5, 1, -2005},
        {"-2006 viscosity method", Nitrogen().Density(0, {1}).Viscosity(14), 300, 1e5, 1, -2006},
        {"2102 no density for the correction",
         Nitrogen().Density(0, {0}).Viscosity(5, {71.4f, 3.8f}), 300, 1e5, 0, 2102},
        {"-2003 no density for the kinematic method", Nitrogen().Density(0, {0}).Viscosity(11), 300,
         1e5, 0, -2003},
    };
    for (const auto& c : cases) {
        CFluProp rec = c.rec;
        float T = c.T, P = c.P;
        Density(rec, T, P);
        // The density comes from the table, not from the call above, so a row can hand 0 to the
        // viscosity methods that depend on it.
        Viscosity(rec, T, P, c.density);
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
    }
}

TEST_F(PropertyEvaluation, PressureIgnoredFlag) {
    // Indexed by method number. Methods 16 to 19 count as ignoring the pressure because they
    // evaluate at their own saturation estimate.
    const int ignored[22] = {1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0};
    for (int method = 0; method <= 21; ++method) {
        CFluProp rec = Propane().Density(method, {0, 0.152f, 369.83f, 0.2f, 0.1532f});
        float T = 300, P = 2e6;
        Density(rec, T, P);
        EXPECT_EQ(g_bPressureIgnored, ignored[method]) << method;
    }
}

TEST_F(PropertyEvaluation, ErrorContextNamesTheStepEnteredLast) {
    // Method 21 keeps the general density label, while methods 6, 11 and 15 replace it with one of
    // their own.
    const struct {
        int method;
        const char* label;
    } cases[] = {{0, "MathErr:Density "},
                 {6, "MathErr:Z_srkpr2 "},
                 {11, "HBT: "},
                 {15, "HBT(p): "},
                 {21, "MathErr:Density "}};
    for (const auto& c : cases) {
        CFluProp rec = Propane().Density(c.method, {1, 0.152f, 369.83f, 0.2f, 0.1532f});
        float T = 300, P = 2e6;
        Density(rec, T, P);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test and text after the label does not matter.
        EXPECT_EQ(g_strMathErr.rfind(c.label, 0), 0u) << c.method << ": " << g_strMathErr;
    }
    CFluProp rec = Propane().Viscosity(1, {200, 5});
    float T = 300, P = 2e6;
    Viscosity(rec, T, P, 1);
    EXPECT_EQ(g_strMathErr, "MathErr:Viscosity ");
}

// Methods 16 to 19 evaluate at the estimated saturation pressure, which then
// comes back to the caller and goes through the viscosity's range check.
TEST_F(PropertyEvaluation, SaturationMethodsReplaceThePressure) {
    for (int method = 16; method <= 19; ++method) {
        CFluProp rec = Propane().Density(method, {0, 0.152f, 0.2766f, 0, 0}).Viscosity(0, {1e-4f});
        float T = 300, P = 5e6;
        const float d = Density(rec, T, P);
        EXPECT_NEAR(P, 1.0e6, 0.05e6) << method;
        EXPECT_EQ(rec.m_fPsatEst, P) << method;
        EXPECT_GT(d, 400.0f) << method;
        EXPECT_LT(d, 600.0f) << method;
        // A lower limit of 2000 kPa lies above the estimate of about 1 MPa, so the viscosity's
        // range check must raise P to 2e6 and set 2101. This shows that it works on the replaced
        // pressure, not on the original 5 MPa.
        rec.m_nPMin = 2000;
        Viscosity(rec, T, P, d);
        EXPECT_EQ(P, 2e6f);
        EXPECT_EQ(g_nPropStatus, 2101);
    }
    // Translation for 16 and 18, not for 17 and 19.
    auto volume = [](int method, float c) {
        CFluProp rec = Propane().Density(method, {0, 0.152f, c, 0, 0});
        float T = 300, P = 5e6;
        return 44.097 / Density(rec, T, P);
    };
    // C = 0.29441 makes the shift zero, so each pair compares a translated volume with an
    // untranslated one. For C = 0.2766 the shift is 0.2951 * 0.01781 = 0.0053 m3/kmol, well above
    // the 1e-3 limit.
    EXPECT_GT(std::fabs(volume(16, 0.2766f) - volume(16, 0.29441f)), 1e-3);
    EXPECT_EQ(volume(17, 0.2766f), volume(17, 0.29441f));
    EXPECT_GT(std::fabs(volume(18, 0.2766f) - volume(18, 0.29441f)), 1e-3);
    EXPECT_EQ(volume(19, 0.2766f), volume(19, 0.29441f));
}

TEST_F(PropertyEvaluation, CubicMethodsWithVolumeTranslation) {
    for (int method = 5; method <= 7; ++method) {
        CFluProp plain = Propane().Density(method, {0, 0.152f, 0.27f, 0, 0});
        // Each translated method is numbered three above its plain form, which ignores constant C.
        // The expected shift is 0.2951 * 0.02441 = 0.0072 m3/kmol.
        CFluProp shifted = Propane().Density(method + 3, {0, 0.152f, 0.27f, 0, 0});
        float T = 300, P = 2e6;
        const double v = 44.097 / Density(plain, T, P);
        const double vShift = 44.097 / Density(shifted, T, P);
        const double shift = 1e-5 * 3389.614592 * 369.83 * (0.29441 - 0.27) / 42.48;
        EXPECT_NEAR(vShift, v - shift, 1e-6) << method;
    }
}

// State test against the estimated vapour pressure of propane at 300 K
// (about 1.0 MPa).
TEST_F(PropertyEvaluation, StateTest) {
    const struct {
        const char* what;
        int state, method;
        float phase, T, P;
        int status;
    } cases[] = {
        {"gas above Psat", CFluProp::gas, 6, 1, 300, 2e6, 2106},
        {"gas below Psat", CFluProp::gas, 6, 1, 300, 5e5, 0},
        {"liquid below Psat", CFluProp::liquid, 6, 0, 300, 5e5, 2107},
        {"liquid between Psat and Pc", CFluProp::liquid, 6, 0, 300, 2e6, 0},
        {"liquid above Pc", CFluProp::liquid, 7, 0, 300, 5e6, 2108},
        {"saturated vapour is never faulted", CFluProp::satVapour, 6, 1, 300, 2e6, 0},
        {"saturated liquid is never faulted", CFluProp::satLiquid, 6, 0, 300, 5e5, 0},
        {"undefined state is never faulted", CFluProp::undefined, 5, 0, 300, 5e5, 0},
        {"above Tc nothing is tested", CFluProp::gas, 6, 1, 400, 2e7, 0},
        {"HBT with Lee-Kesler estimate, liquid below Psat", CFluProp::liquid, 15, 0, 300, 5e5,
         2107},
        {"HBT with SRK estimate, liquid above Pc", CFluProp::liquid, 13, 0, 300, 5e6, 2108},
    };
    for (const auto& c : cases) {
        CFluProp rec =
            Propane().State(c.state).Density(c.method, {c.phase, 0.152f, 369.83f, 0.2f, 0.1532f});
        float T = c.T, P = c.P;
        // First pass with the state test off, as a reference for the density.
        const float plain = Density(rec, T, P);
        rec.m_bTestState = 1;
        // The first pass may have changed T and P, so both are restored to make the passes
        // comparable.
        T = c.T;
        P = c.P;
        EXPECT_EQ(Density(rec, T, P), plain) << c.what << ": density unchanged";
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        EXPECT_EQ(P, c.P) << c.what << ": the caller's pressure stays";
        // The vapour pressure is estimated only below the critical temperature, so the 400 K row
        // has none to check.
        if (c.T < 369.83f) {
            EXPECT_GT(rec.m_fPsatEst, 0.5e6f) << c.what;
        }
    }
}

TEST_F(PropertyEvaluation, TestStateUsesTheStoredEstimateForLeeKesler) {
    CFluProp rec = Propane().State(CFluProp::gas);
    rec.m_fPsatEst = 3e5;
    // The last argument, 3, selects the stored estimate. A fresh one would be about 1 MPa and
    // would accept a gas at 4e5 Pa; the code 2106 proves that the stored 3e5 Pa was used.
    EXPECT_EQ(TestState(rec, 300, 4e5, 3), 2106);
    EXPECT_EQ(TestState(rec, 300, 2e5, 3), 0);
    EXPECT_EQ(rec.m_fPsatEst, 3e5f);
    // With no critical temperature nothing is ever tested.
    rec.m_fTc = 0;
    EXPECT_EQ(TestState(rec, 300, 4e5, 1), 0);
}

// A density that is not a finite single-precision number is refused.
TEST_F(PropertyEvaluation, DensityBeyondSinglePrecisionIsRefused) {
    // Constant E is itself a valid float, but its term at 1000 K exceeds the largest float, about
    // 3.4e38.
    CFluProp rec = Nitrogen().Density(2, {0, 0, 0, 0, 3e38f});
    float T = 1000, P = 1e5;
    EXPECT_EQ(Density(rec, T, P), 0.0f);
    EXPECT_EQ(g_nPropStatus, -1004);
}

// Records are copied all the time (editor, database, tests); a copy must not
// inherit leftovers in the run-time fields it does not copy, or the state
// test would run on a record that never asked for it.
TEST_F(PropertyEvaluation, CopiedRecordStartsWithoutRunTimeState) {
    CFluProp src = Propane().Density(6, {1, 0.152f});
    src.m_bTestState = 1;
    src.m_fPsatEst = 5e5f;
    alignas(CFluProp) unsigned char storage[sizeof(CFluProp)];
    // Setting every bit beforehand makes a field that the copy constructor forgets visible, since
    // an integer would read as -1 and a float as NaN. Ordinary stack memory might happen to hold
    // zeros and hide the omission.
    std::memset(storage, 0xFF, sizeof storage);
    CFluProp* copy = new (storage) CFluProp(src);
    EXPECT_EQ(copy->m_bTestState, 0);
    EXPECT_EQ(copy->m_fPsatEst, 0.0f);
    EXPECT_EQ(copy->m_nDenMethod, 6);
    // An object built by placement new in a local buffer is not destroyed automatically, so its
    // destructor is called by hand.
    copy->~CFluProp();
}

} // namespace
