/*
 * Drives the density and viscosity methods through nested loops over extreme records, constants
 * and states, checking only that results stay finite and that status codes are known. The density
 * test passes each result, with the possibly changed T and P, on to Viscosity, as a real caller
 * would; the viscosity test supplies its own densities. Boxes are allowed while the loops run and
 * their texts are checked once at the end.
 */
#include "PropertyFixture.h"
#include "fluids/Properties.h"

#include <array>
#include <cmath>
#include <limits>
#include <regex>
#include <set>
#include <string>

namespace {

// Every method over a grid of records and states, with missing, negative,
// huge and undefined constants: no result may be infinite or undefined, and
// every status must be a code the program knows.
class RobustnessGrid : public PropertyTest {
  protected:
    // The fixture fails on unscripted boxes by default, and such boxes are legitimate here because
    // bad input makes some functions report.
    void SetUp() override {
        PropertyTest::SetUp();
        m_box.AllowUnexpected();
    }

    static bool KnownCode(int code) {
        // Any new status code must be added here, or the grid fails at the first point that
        // produces it.
        static const std::set<int> codes = {
            0,    -1004, 2000, -2000, -2001, -2002, -2003, 2004, -2005, -2006, 2100, 2101, 2102,
            2103, 2104,  2105, 2106,  2107,  2108,  2109,  2110, 2111,  2112,  2113, 2114, 2115};
        return codes.count(code) != 0;
    }

    // Boxes may only come from the guarded cubic or from a reported function.
    void CheckBoxTexts() const {
        // The optional space belongs to the label and the next one to the report. Exactly one
        // report may follow a label, so a text with two of them fails, and only sqrt and cosl are
        // accepted because the quiet functions must not show anything.
        const std::regex report(
            R"(^(MathErr:[A-Za-z_0-9]+ ?|HBT: |HBT\(p\): ) \((sqrt|cosl) [1-6]\) $)");
        for (const auto& box : m_box.Boxes()) {
            EXPECT_TRUE(box.text == "Cubic" || std::regex_match(box.text, report)) << box.text;
            EXPECT_EQ(box.style & 0x0F, MB_OK);
        }
    }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Molecular weight and critical constants in the units of the builder, with the critical pressure
// in bar.
struct Critical {
    float mw, tc, pc, vc;
};
const Critical kCritical[] = {
    {44.097f, 369.83f, 42.48f, 200.0f}, // propane
    {0, 0, 0, 0},                       // nothing known
    {-10, -100, -10, -50},              // nonsense
    {1e-3f, 1e-3f, 1e-3f, 1e-3f},       // tiny
    {1e30f, 1e30f, 1e30f, 1e30f},       // huge
};

// Each set is used with every method, so a constant often has a meaning it does not fit, such as
// 369.83 read as a translation. That is intended: the results need only be finite.
const std::array<float, 5> kConstants[] = {
    {0, 0.152f, 369.83f, 0.2f, 0.1532f}, // liquid choice, COSTALD constants
    {1, 0.152f, 0.27f, 0.2f, 0.1532f},   // vapour choice, translation
    {0, 0, 0, 0, 0},
    {-1, -0.5f, -300, -0.2f, -0.1f},
    {1e30f, 1e30f, 1e30f, 1e30f, 1e30f},
    {1e-30f, 1e-30f, 1e-30f, 1e-30f, 1e-30f},
    {kNaN, 0.152f, 369.83f, 0.2f, 0.1532f},
};

// Temperatures at and beyond the critical point of the propane record.
const float kTemperatures[] = {-10, 0, 0.5f, 60, 300, 369.83f, 369.9f, 1000, 30000};
// 4.248e6 Pa is exactly the critical pressure of the propane record, and the first and last values
// lie on the range limits set below.
const float kPressures[] = {-1e5f, 0, 1, 1e5f, 1e6f, 4.248e6f, 3.2e7f};

// The lower limits are negative so that zero and negative states get through the clamp and reach
// the sign checks. The liquid state gives the state test something to judge.
FluidBuilder GridRecord(const Critical& crit) {
    return FluidBuilder()
        .MolWt(crit.mw)
        .Critical(crit.tc, crit.pc, crit.vc)
        .Range(-100, 30000, -100, 32000)
        .State(CFluProp::liquid);
}

TEST_F(RobustnessGrid, EveryDensityMethod) {
    int evaluations = 0;
    for (int method = 0; method <= 21; ++method) {
        for (const auto& crit : kCritical) {
            for (const auto& c : kConstants) {
                for (float T0 : kTemperatures) {
                    for (float P0 : kPressures) {
                        // A new record for each point keeps estimates and changed constants from
                        // leaking into the next one.
                        CFluProp rec = GridRecord(crit).Density(method, c).Build();
                        rec.m_bTestState = 1;
                        float T = T0, P = P0;
                        const float d = Density(rec, T, P);
                        ++evaluations;
                        SCOPED_TRACE(testing::Message()
                                     << "method " << method << " T " << T0 << " P " << P0 << " A "
                                     << c[0] << " Tc " << crit.tc);
                        // ASSERT ends the test at the first bad point, which avoids thousands of
                        // repeated messages; the trace above identifies the point.
                        ASSERT_TRUE(std::isfinite(d)) << d;
                        ASSERT_TRUE(std::isfinite(T) && std::isfinite(P));
                        ASSERT_TRUE(std::isfinite(rec.m_fPsatEst));
                        ASSERT_TRUE(KnownCode(g_nPropStatus)) << g_nPropStatus;
                        // Only the ideal-gas method may change a constant.
                        if (method != 1) {
                            // NaN never equals itself, so an unchanged NaN constant has to be
                            // recognised separately.
                            ASSERT_TRUE(rec.m_fDenConst[0] == c[0] ||
                                        (std::isnan(c[0]) && std::isnan(rec.m_fDenConst[0])));
                        }
                        const float mu = Viscosity(rec, T, P, d);
                        ASSERT_TRUE(std::isfinite(mu)) << mu;
                        ASSERT_TRUE(KnownCode(g_nPropStatus)) << g_nPropStatus;
                    }
                }
            }
        }
    }
    // 48510 points in all. The count guards against a shortened table or a skipped loop, and must
    // be updated when a grid axis changes.
    EXPECT_EQ(evaluations, 22 * 5 * 7 * 9 * 7);
    CheckBoxTexts();
}

TEST_F(RobustnessGrid, EveryViscosityMethod) {
    const float densities[] = {-1, 0, 1e-3f, 1.2f, 500, 3e4f, 1e30f};
    const std::array<float, 5> constants[] = {
        {71.4f, 3.8f, 0, 0, 0}, {-13.0f, 300, -0.001f, 1e-6f, 0},    {0, 0, 0, 0, 0},
        {-1, -1, -1, -1, -1},   {1e30f, 1e30f, 1e30f, 1e30f, 1e30f}, {1e-30f, 1e-30f, 1e-30f, 0, 0},
        {kNaN, kNaN, 0, 0, 0},
    };
    for (int jstOff : {0, 1}) {
        // Both settings of this program-wide switch are run; the fixture puts it back to 1
        // afterwards.
        g_bJstOff = static_cast<std::int16_t>(jstOff);
        for (int method = 0; method <= 12; ++method) {
            for (const auto& crit : kCritical) {
                for (const auto& c : constants) {
                    for (float T0 : kTemperatures) {
                        for (float density : densities) {
                            CFluProp rec = GridRecord(crit).Viscosity(method, c).Build();
                            float T = T0, P = 1e5;
                            // No Density call comes first here to renew the status, and Viscosity
                            // would keep an old code.
                            g_nPropStatus = 0;
                            const float mu = Viscosity(rec, T, P, density);
                            SCOPED_TRACE(testing::Message() << "method " << method << " T " << T0
                                                            << " density " << density);
                            ASSERT_TRUE(std::isfinite(mu)) << mu;
                            ASSERT_TRUE(KnownCode(g_nPropStatus)) << g_nPropStatus;
                        }
                    }
                }
            }
        }
    }
    CheckBoxTexts();
}

} // namespace
