#include "fluids/VapourPressure.h"
#include "PropertyFixture.h"
#include "fluids/CubicEos.h"
#include "fluids/Properties.h"

#include <cmath>
#include <string>
#include <tuple>

namespace {

using VapourPressure = PropertyTest;

CFluProp PropaneLike(float phase) {
    return FluidBuilder()
        .MolWt(44.1f)
        .Critical(369.8f, 42.5f)
        .Density(16, {phase, 0.152f, 0, 0, 0});
}

// Pitzer's definition of the acentric factor: log10(Psat/Pc) = -1 - w at
// Tr = 0.7, and Psat = Pc at Tr = 1; the Lee-Kesler correlation honours both.
TEST_F(VapourPressure, LeeKeslerHonoursTheAcentricFactorDefinition) {
    const struct {
        double tr, omega, pc, expected, relTol;
    } cases[] = {
        {0.7, 0.0, 46.0, 46e5 * 0.1, 1e-3},
        {0.7, 0.152, 42.5, 42.5e5 * std::pow(10, -1.152), 2e-3},
        {0.7, 0.3, 30.0, 30e5 * std::pow(10, -1.3), 2e-3},
        {1.0, 0.152, 42.5, 42.5e5, 1e-4},
        {1.0, 0.5, 20.0, 20e5, 1e-4},
    };
    for (const auto& c : cases) {
        const double ps = LeeKeslerPsat(c.tr, c.omega, c.pc);
        EXPECT_NEAR(ps / c.expected, 1.0, c.relTol) << c.tr << " " << c.omega;
    }
}

// Propane-like record at 300 K by SRK: about 1.01e6 Pa, Zl 0.040, Zv 0.82.
TEST_F(VapourPressure, PropaneLikeSaturation) {
    const struct {
        float phase;
        double z, tol;
    } cases[] = {{0.0f, 0.040, 1e-3}, {1.0f, 0.82, 5e-3}, {0.3f, 0.040, 1e-3}, {0.5f, 0.82, 5e-3}};
    for (const auto& c : cases) {
        CFluProp rec = PropaneLike(c.phase);
        g_nPropStatus = 0;
        float P = 123.0f;
        const double z = ZPsat(rec, 300, P, eosSoave);
        EXPECT_NEAR(P, 1.01e6, 0.01e6) << c.phase;
        EXPECT_NEAR(z, c.z, c.tol) << c.phase;
        EXPECT_EQ(rec.m_fPsatEst, P);
        EXPECT_EQ(rec.m_fDenConst[0], c.phase) << "phase constant restored";
        EXPECT_EQ(g_nPropStatus, 0);
    }
}

// At the estimate the two roots have equal fugacities.
TEST_F(VapourPressure, EstimateEqualisesFugacities) {
    for (int kind : {eosSoave, eosPengRobinson}) {
        CFluProp rec = PropaneLike(0);
        float P = 0;
        ZPsat(rec, 300, P, kind);
        double a = 0, b = 0;
        rec.m_fDenConst[0] = 1;
        const double zv = Z_srkpr(rec, 300, P, kind, &a, &b);
        rec.m_fDenConst[0] = 0;
        const double zl = Z_srkpr(rec, 300, P, kind, &a, &b);
        ASSERT_LT(zl, 0.1);
        ASSERT_GT(zv, 0.7);
        EXPECT_NEAR(fugacity(300, P, kind, a, b, zl) / fugacity(300, P, kind, a, b, zv), 1.0, 1e-5)
            << kind;
        EXPECT_EQ(g_strMathErr, "MathErr:fugacity");
    }
}

// The estimate does not depend on the pressure passed in.
TEST_F(VapourPressure, IncomingPressureIsOnlyOverwritten) {
    float first = 0;
    for (float incoming : {0.0f, 1.0f, 1e5f, 1e9f, -5.0f}) {
        CFluProp rec = PropaneLike(0);
        float P = incoming;
        ZPsat(rec, 300, P, eosSoave);
        if (first == 0)
            first = P;
        EXPECT_EQ(P, first) << incoming;
    }
}

TEST_F(VapourPressure, RefusesWithoutCriticalDataOrAboveTc) {
    const struct {
        const char* what;
        float tc, pc, T;
        int status;
    } cases[] = {
        {"Tc missing", 0, 42.5f, 300, 2111},
        {"Pc missing", 369.8f, 0, 300, 2111},
        {"above Tc", 369.8f, 42.5f, 370, 2114},
    };
    for (const auto& c : cases) {
        CFluProp rec = FluidBuilder().Critical(c.tc, c.pc).Density(16, {0, 0.152f, 0, 0, 0});
        g_nPropStatus = 0;
        g_strMathErr = "before";
        float P = 777;
        EXPECT_EQ(ZPsat(rec, c.T, P, eosSoave), 1.0) << c.what;
        EXPECT_EQ(P, 777) << c.what;
        EXPECT_EQ(g_nPropStatus, c.status) << c.what;
        EXPECT_EQ(g_strMathErr, "before") << c.what;
    }
}

// T = Tc is iterated; the two roots merge, so the search steps and the
// estimate stays at or below the critical pressure.
TEST_F(VapourPressure, CriticalTemperatureIsIterated) {
    CFluProp rec = PropaneLike(1);
    float P = 0;
    const double z = ZPsat(rec, 369.8f, P, eosSoave);
    EXPECT_NE(P, 0.0f);
    EXPECT_LE(P, 42.5e5f);
    EXPECT_GT(P, 0.5 * 42.5e5);
    EXPECT_GT(z, 0.0);
    EXPECT_NE(g_nPropStatus, 2114);
    EXPECT_EQ(rec.m_fDenConst[0], 1.0f);
}

TEST_F(VapourPressure, FugacityOfAnIdealGasIsItsPressure) {
    // No attraction and a vanishing co-volume: phi = 1, f = P in bar.
    EXPECT_NEAR(fugacity(300, 2e5, eosSoave, 0.0, 1e-9, 1.0), 2.0, 1e-9);
    EXPECT_NEAR(fugacity(300, 2e5, eosPengRobinson, 0.0, 1e-9, 1.0), 2.0, 1e-9);
    // A fugacity below 1e-30 bar is replaced by 1.
    EXPECT_EQ(fugacity(300, 0, eosSoave, 0.0, 1e-9, 1.0), 1.0);
}

// Near the critical point (T/Tc from 0.88) the search takes Newton's steps
// from the full Lee-Kesler estimate. Its estimates agree with those of the
// plain substitution, recorded before the change, as far as either search's
// stopping test reaches: both stop once |ln(fl/fv)| < 1e-6, which leaves
// ln P within 1e-6 / (Zv - Zl) of the saturation pressure.
struct CriticalGas {
    const char* name;
    float tc, pc, omega;
};
constexpr CriticalGas kGases[] = {
    {"Steam", 647.096f, 220.64f, 0.3443f}, {"Carbon dioxide", 304.13f, 73.77f, 0.225f},
    {"Propane", 369.83f, 42.48f, 0.152f},  {"Ammonia", 405.4f, 113.33f, 0.256f},
    {"R-134a", 374.21f, 40.593f, 0.327f},
};
CFluProp NearCriticalGas(const char* name, float phase) {
    for (const CriticalGas& g : kGases)
        if (std::string(g.name) == name)
            return FluidBuilder()
                .MolWt(30)
                .Critical(g.tc, g.pc)
                .State(CFluProp::gas)
                .Density(6, {phase, g.omega, 0, 0, 0});
    ADD_FAILURE() << name;
    return FluidBuilder();
}

TEST_F(VapourPressure, NearCriticalEstimatesKeepTheirValues) {
    const struct {
        const char* gas;
        float T;
        int kind;
        float psat; // the estimate before Newton's steps
        double dz;  // Zv - Zl there
    } cases[] = {
        {"Steam", 569.444458f, eosSoave, 8383442.5f, 0.6887},                  // T/Tc 0.8800
        {"Steam", 569.444458f, eosPengRobinson, 8271868.0f, 0.6859},           // T/Tc 0.8800
        {"Steam", 582.386414f, eosSoave, 10031495.0f, 0.6369},                 // T/Tc 0.9000
        {"Steam", 582.386414f, eosPengRobinson, 9909653.0f, 0.6339},           // T/Tc 0.9000
        {"Steam", 601.799316f, eosSoave, 12936059.0f, 0.5428},                 // T/Tc 0.9300
        {"Steam", 601.799316f, eosPengRobinson, 12811545.0f, 0.5395},          // T/Tc 0.9300
        {"Steam", 621.212158f, eosSoave, 16415720.0f, 0.4173},                 // T/Tc 0.9600
        {"Steam", 621.212158f, eosPengRobinson, 16314851.0f, 0.4142},          // T/Tc 0.9600
        {"Steam", 634.154114f, eosSoave, 19087308.0f, 0.2983},                 // T/Tc 0.9800
        {"Steam", 634.154114f, eosPengRobinson, 19025014.0f, 0.2955},          // T/Tc 0.9800
        {"Carbon dioxide", 267.634399f, eosSoave, 3026148.25f, 0.6647},        // T/Tc 0.8800
        {"Carbon dioxide", 267.634399f, eosPengRobinson, 2989321.25f, 0.6616}, // T/Tc 0.8800
        {"Carbon dioxide", 273.71701f, eosSoave, 3567819.25f, 0.6135},         // T/Tc 0.9000
        {"Carbon dioxide", 273.71701f, eosPengRobinson, 3528421.25f, 0.6102},  // T/Tc 0.9000
        {"Carbon dioxide", 282.840912f, eosSoave, 4507520.5f, 0.5214},         // T/Tc 0.9300
        {"Carbon dioxide", 282.840912f, eosPengRobinson, 4468395.0f, 0.5179},  // T/Tc 0.9300
        {"Carbon dioxide", 291.964813f, eosSoave, 5613985.5f, 0.3999},         // T/Tc 0.9600
        {"Carbon dioxide", 291.964813f, eosPengRobinson, 5583133.5f, 0.3966},  // T/Tc 0.9600
        {"Carbon dioxide", 298.047394f, eosSoave, 6452303.0f, 0.2853},         // T/Tc 0.9800
        {"Carbon dioxide", 298.047394f, eosPengRobinson, 6433595.5f, 0.2826},  // T/Tc 0.9800
        {"Propane", 325.450378f, eosSoave, 1827623.0f, 0.6486},                // T/Tc 0.8800
        {"Propane", 325.450378f, eosPengRobinson, 1808002.12f, 0.6450},        // T/Tc 0.8800
        {"Propane", 332.846985f, eosSoave, 2135120.5f, 0.5980},                // T/Tc 0.9000
        {"Propane", 332.846985f, eosPengRobinson, 2114259.5f, 0.5942},         // T/Tc 0.9000
        {"Propane", 343.941895f, eosSoave, 2663390.25f, 0.5073},               // T/Tc 0.9300
        {"Propane", 343.941895f, eosPengRobinson, 2642880.75f, 0.5035},        // T/Tc 0.9300
        {"Propane", 355.036774f, eosSoave, 3278759.0f, 0.3885},                // T/Tc 0.9600
        {"Propane", 355.036774f, eosPengRobinson, 3262763.25f, 0.3849},        // T/Tc 0.9600
        {"Propane", 362.43338f, eosSoave, 3741158.0f, 0.2769},                 // T/Tc 0.9800
        {"Propane", 362.43338f, eosPengRobinson, 3731544.5f, 0.2740},          // T/Tc 0.9800
        {"Ammonia", 356.751984f, eosSoave, 4556635.5f, 0.6712},                // T/Tc 0.8800
        {"Ammonia", 356.751984f, eosPengRobinson, 4499179.0f, 0.6682},         // T/Tc 0.8800
        {"Ammonia", 364.859985f, eosSoave, 5393068.5f, 0.6199},                // T/Tc 0.9000
        {"Ammonia", 364.859985f, eosPengRobinson, 5331340.5f, 0.6167},         // T/Tc 0.9000
        {"Ammonia", 377.022003f, eosSoave, 6850135.0f, 0.5271},                // T/Tc 0.9300
        {"Ammonia", 377.022003f, eosPengRobinson, 6788457.0f, 0.5238},         // T/Tc 0.9300
        {"Ammonia", 389.18399f, eosSoave, 8573555.0f, 0.4046},                 // T/Tc 0.9600
        {"Ammonia", 389.18399f, eosPengRobinson, 8524625.0f, 0.4013},          // T/Tc 0.9600
        {"Ammonia", 397.291992f, eosSoave, 9883862.0f, 0.2888},                // T/Tc 0.9800
        {"Ammonia", 397.291992f, eosPengRobinson, 9854064.0f, 0.2861},         // T/Tc 0.9800
        {"R-134a", 329.304779f, eosSoave, 1559451.5f, 0.6854},                 // T/Tc 0.8800
        {"R-134a", 329.304779f, eosPengRobinson, 1538809.88f, 0.6826},         // T/Tc 0.8800
        {"R-134a", 336.789001f, eosSoave, 1862036.0f, 0.6337},                 // T/Tc 0.9000
        {"R-134a", 336.789001f, eosPengRobinson, 1839577.88f, 0.6306},         // T/Tc 0.9000
        {"R-134a", 348.015289f, eosSoave, 2394104.5f, 0.5398},                 // T/Tc 0.9300
        {"R-134a", 348.015289f, eosPengRobinson, 2371267.75f, 0.5365},         // T/Tc 0.9300
        {"R-134a", 359.241577f, eosSoave, 3029940.25f, 0.4149},                // T/Tc 0.9600
        {"R-134a", 359.241577f, eosPengRobinson, 3011523.5f, 0.4117},          // T/Tc 0.9600
        {"R-134a", 366.7258f, eosSoave, 3517189.0f, 0.2965},                   // T/Tc 0.9800
        {"R-134a", 366.7258f, eosPengRobinson, 3505848.75f, 0.2937},           // T/Tc 0.9800
    };
    for (const auto& c : cases) {
        CFluProp rec = NearCriticalGas(c.gas, 1);
        g_nPropStatus = 0;
        float P = 0;
        ZPsat(rec, c.T, P, c.kind);
        const double reach = 2e-6 / c.dz;
        EXPECT_NEAR(P / c.psat, 1.0, reach) << c.gas << " " << c.T << " kind " << c.kind;
        EXPECT_EQ(g_nPropStatus, 0) << c.gas << " " << c.T;

        // The state test reads the same side of the estimate as before.
        for (const auto& [state, factor, status] :
             {std::tuple{CFluProp::gas, 0.999f, 0}, std::tuple{CFluProp::gas, 1.001f, 2106},
              std::tuple{CFluProp::liquid, 0.999f, 2107},
              std::tuple{CFluProp::liquid, 1.001f, 0}}) {
            CFluProp tested = NearCriticalGas(c.gas, state == CFluProp::gas ? 1.0f : 0.0f);
            tested.m_nState = state;
            tested.m_nDenMethod = static_cast<std::int16_t>(c.kind == eosSoave ? 6 : 7);
            tested.m_bTestState = 1;
            float T = c.T, Pt = c.psat * factor;
            Density(tested, T, Pt);
            EXPECT_EQ(g_nPropStatus, status) << c.gas << " " << c.T << " x" << factor;
        }
    }
}

// Closer still to Tc the plain substitution ran out of passes (2112) and
// stopped short of equal fugacities; the near-critical search reaches them.
TEST_F(VapourPressure, NearCriticalSearchReachesEqualFugacities) {
    for (const CriticalGas& g : kGases)
        for (int kind : {eosSoave, eosPengRobinson}) {
            float below = 0; // the estimate rises with T up to the critical pressure
            for (double tr : {0.9, 0.97, 0.99, 0.995, 0.999, 0.9995, 0.9999}) {
                CFluProp rec = NearCriticalGas(g.name, 1);
                const float T = static_cast<float>(tr * g.tc);
                g_nPropStatus = 0;
                float P = 0;
                ZPsat(rec, T, P, kind);
                EXPECT_EQ(g_nPropStatus, 0) << g.name << " " << tr << " kind " << kind;
                EXPECT_LT(P, g.pc * 1e5f) << g.name << " " << tr;
                EXPECT_GT(P, below) << g.name << " " << tr;
                below = P;
                double a = 0, b = 0;
                rec.m_fDenConst[0] = 1;
                const double zv = Z_srkpr(rec, T, P, kind, &a, &b);
                rec.m_fDenConst[0] = 0;
                const double zl = Z_srkpr(rec, T, P, kind, &a, &b);
                if (zv - zl > 1e-6) { // roots merged within single precision: nothing to compare
                    EXPECT_NEAR(fugacity(T, P, kind, a, b, zl) / fugacity(T, P, kind, a, b, zv),
                                1.0, 2e-6)
                        << g.name << " " << tr << " kind " << kind;
                }
            }
        }
}

// Below T/Tc 0.88 nothing changed: the plain substitution from the halved
// Lee-Kesler estimate, bit for bit.
TEST_F(VapourPressure, PlainSubstitutionBelowTheNearCriticalBand) {
    const struct {
        const char* gas;
        float T;
        int kind;
        float psat;
    } cases[] = {
        {"Steam", 388.257599f, eosSoave, 0x1.37b9d8p+17},                 // 159603.688 Pa
        {"Steam", 388.257599f, eosPengRobinson, 0x1.3f56d2p+17},          // 163501.641 Pa
        {"Steam", 485.322021f, eosSoave, 0x1.ee9962p+20},                 // 2025878.12 Pa
        {"Steam", 485.322021f, eosPengRobinson, 0x1.e96eep+20},           // 2004718 Pa
        {"Steam", 562.973511f, eosSoave, 0x1.d2415ap+22},                 // 7639126.5 Pa
        {"Steam", 562.973511f, eosPengRobinson, 0x1.cbd9cp+22},           // 7534192 Pa
        {"Carbon dioxide", 182.477997f, eosSoave, 0x1.4e958ep+16},        // 85653.5547 Pa
        {"Carbon dioxide", 182.477997f, eosPengRobinson, 0x1.54fa6ep+16}, // 87290.4297 Pa
        {"Carbon dioxide", 228.097504f, eosSoave, 0x1.95a1c6p+19},        // 830734.188 Pa
        {"Carbon dioxide", 228.097504f, eosPengRobinson, 0x1.916e0ap+19}, // 822128.312 Pa
        {"Carbon dioxide", 264.593109f, eosSoave, 0x1.533c78p+21},        // 2779023 Pa
        {"Carbon dioxide", 264.593109f, eosPengRobinson, 0x1.4ef652p+21}, // 2744010.25 Pa
        {"Propane", 221.897995f, eosSoave, 0x1.00a252p+16},               // 65698.3203 Pa
        {"Propane", 221.897995f, eosPengRobinson, 0x1.05d41p+16},         // 67028.0625 Pa
        {"Propane", 277.372498f, eosSoave, 0x1.08d542p+19},               // 542378.062 Pa
        {"Propane", 277.372498f, eosPengRobinson, 0x1.069ad2p+19},        // 537814.562 Pa
        {"Propane", 321.752075f, eosSoave, 0x1.9bbb7cp+20},               // 1686455.75 Pa
        {"Propane", 321.752075f, eosPengRobinson, 0x1.972a26p+20},        // 1667746.38 Pa
        {"Ammonia", 243.23999f, eosSoave, 0x1.c6c6d2p+16},                // 116422.82 Pa
        {"Ammonia", 243.23999f, eosPengRobinson, 0x1.cfb1dap+16},         // 118705.852 Pa
        {"Ammonia", 304.049988f, eosSoave, 0x1.27710cp+20},               // 1210128.75 Pa
        {"Ammonia", 304.049988f, eosPengRobinson, 0x1.24439cp+20},        // 1197113.75 Pa
        {"Ammonia", 352.697998f, eosSoave, 0x1.fdc51ep+21},               // 4176035.75 Pa
        {"Ammonia", 352.697998f, eosPengRobinson, 0x1.f71dbep+21},        // 4121527.75 Pa
        {"R-134a", 224.526001f, eosSoave, 0x1.eb8df6p+14},                // 31459.4902 Pa
        {"R-134a", 224.526001f, eosPengRobinson, 0x1.f6e53cp+14},         // 32185.3086 Pa
        {"R-134a", 280.657501f, eosSoave, 0x1.76e246p+18},                // 383881.094 Pa
        {"R-134a", 280.657501f, eosPengRobinson, 0x1.72e1c2p+18},         // 379783.031 Pa
        {"R-134a", 325.562683f, eosSoave, 0x1.5b5024p+20},                // 1422594.25 Pa
        {"R-134a", 325.562683f, eosPengRobinson, 0x1.569066p+20},         // 1403142.38 Pa
    };
    for (const auto& c : cases) {
        CFluProp rec = NearCriticalGas(c.gas, 1);
        float P = 0;
        ZPsat(rec, c.T, P, c.kind);
        EXPECT_EQ(P, c.psat) << c.gas << " " << c.T << " kind " << c.kind;
    }
}

} // namespace
