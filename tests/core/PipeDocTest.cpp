/*
 * Exercises CPipeDoc from its inputs to its results: the four input modes, the checks that refuse
 * a calculation, fluid property evaluation, and the values carried from one document to the next
 * by the settings file. A test usually changes fields of the fixture's fresh document, calls
 * Calculate and compares the status with the results, the stale flag and the number of view
 * refreshes. Status 0 is success, 2100 a warning that still gives results, and negative codes are
 * failures. Destroying a document writes its values to the settings file, so the order of reset,
 * file edits and construction matters.
 */
#include "DocFixture.h"
#include "fluids/PropGlobals.h"
#include "framework/DocObserver.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using PipeDoc = DocFixture;

// Counts refreshes, which shows whether Calculate announced new results. The tests keep it as a
// local and remove it before it goes out of scope, because the fixture's document lives longer.
class CountingView : public CDocObserver {
  public:
    void OnDocUpdate(CDocObserver*) override { ++updates; }
    int updates = 0;
};

TEST_F(PipeDoc, FreshDocumentInVolumeFlowMode) {
    CountingView view;
    doc->AddView(&view);
    EXPECT_EQ(doc->Calculate(), 0);
    EXPECT_NEAR(doc->m_dVelocity, 19.7353, 1e-4);
    EXPECT_NEAR(doc->m_dReynolds, 501275, 1);
    EXPECT_NEAR(doc->m_dFriction, 0.00423887, 1e-8);
    // Friction and fittings add up: rho V^2 / 2 * (4 f L/D + K) = 194.74 * (6.675 + 1), with the
    // default length 10, diameter 0.0254 and K = 1.
    EXPECT_NEAR(doc->m_dPressureDrop, 1494.70, 0.01);
    EXPECT_NEAR(doc->m_dMassFlow, 0.01, 1e-15);
    EXPECT_EQ(doc->m_bStale, 0);
    EXPECT_EQ(view.updates, 1);
    doc->RemoveView(&view);
}

TEST_F(PipeDoc, WaterCase) {
    doc->m_dDensity = 998;
    doc->m_dViscosity = 0.001;
    doc->m_dVolumeFlow = 0.001;
    EXPECT_EQ(doc->Calculate(), 0);
    // V is 0.001 over the pipe area, 1.9735, so Re = 998 * 1.9735 * 0.0254 / 0.001.
    EXPECT_NEAR(doc->m_dReynolds, 50027.3, 0.1);
    EXPECT_NEAR(doc->m_dFriction, 0.00555811, 1e-8);
    EXPECT_NEAR(doc->m_dPressureDrop, 18954.9, 0.1);
    EXPECT_NEAR(doc->m_dMassFlow, 0.998, 1e-12);
}

TEST_F(PipeDoc, ValidationOrderAndBounds) {
    // Each input has its own code, and the first case shows that length is checked before
    // diameter. Relative roughness must lie above 1e-10 and may reach 0.06; K may run from 0 to
    // 1e10 with both ends included. NaN must fail as well, although it is neither below nor above
    // a bound.
    const struct {
        const char* what;
        double L, D, e, rho, mu, K;
        int status;
    } cases[] = {
        {"zero length wins over zero diameter", 0, 0, 1e-5, 1, 1e-6, 1, -1001},
        {"negative length", -1, 0.0254, 1e-5, 1, 1e-6, 1, -1001},
        {"zero diameter", 10, 0, 1e-5, 1, 1e-6, 1, -1002},
        {"zero roughness", 10, 0.0254, 0, 1, 1e-6, 1, -1003},
        {"zero density", 10, 0.0254, 1e-5, 0, 1e-6, 1, -1004},
        {"negative viscosity", 10, 0.0254, 1e-5, 1, -1e-6, 1, -1005},
        {"e/D exactly 0.06 passes", 10, 1.0, 0.06, 1, 1e-6, 1, 0},
        {"e/D 0.0600001", 10, 1.0, 0.0600001, 1, 1e-6, 1, -1006},
        {"e/D exactly 1e-10 (strict lower bound)", 10, 1.0, 1e-10, 1, 1e-6, 1, -1006},
        {"e/D just above 1e-10", 10, 1.0, 1.0001e-10, 1, 1e-6, 1, 0},
        {"K = 0 passes", 10, 0.0254, 1e-5, 1, 1e-6, 0, 0},
        {"K = 1e10 passes", 10, 0.0254, 1e-5, 1, 1e-6, 1e10, 0},
        {"K = -0.5", 10, 0.0254, 1e-5, 1, 1e-6, -0.5, -1007},
        {"K just above 1e10", 10, 0.0254, 1e-5, 1, 1e-6, 1.0000001e10, -1007},
        {"NaN length", NAN, 0.0254, 1e-5, 1, 1e-6, 1, -1001},
    };
    for (const auto& c : cases) {
        doc->OnNewDocument();
        doc->m_dLength = c.L, doc->m_dDiameter = c.D, doc->m_dRoughness = c.e;
        doc->m_dDensity = c.rho, doc->m_dViscosity = c.mu, doc->m_dKFactor = c.K;
        // Markers for the checks below: a refusal must leave the old pressure drop in place but
        // still turn the stale flag on.
        doc->m_dPressureDrop = -123;
        doc->m_bStale = 0;
        EXPECT_EQ(doc->Calculate(), c.status) << c.what;
        if (c.status < 0) {
            EXPECT_EQ(doc->m_dPressureDrop, -123)
                << "a refused input changes no result: " << c.what;
            EXPECT_EQ(doc->m_bStale, 1) << c.what;
        }
    }
}

// The quantity given by the selected mode must not be zero; volume flow, pressure drop and
// velocity share one code for this.
TEST_F(PipeDoc, ZeroFlowInputs) {
    doc->m_dVolumeFlow = 0;
    EXPECT_EQ(doc->Calculate(), -1010);
    doc->m_nInputMode = CPipeDoc::InputPressureDrop;
    doc->m_dPressureDrop = 0;
    EXPECT_EQ(doc->Calculate(), -1010);
    doc->m_nInputMode = CPipeDoc::InputVelocity;
    doc->m_dVelocity = 0;
    EXPECT_EQ(doc->Calculate(), -1010);
}

TEST_F(PipeDoc, UnknownInputModeChangesNothing) {
    // A database fluid outside its range: evaluating it would move T and
    // replace density and viscosity.
    doc->m_Fluids.Resize(2);
    CFluProp& oil = doc->m_Fluids.GetFluid(1);
    oil.m_fDenConst[0] = 870;
    oil.m_fVisConst[0] = 0.1f;
    oil.m_nTMin = 280, oil.m_nTMax = 290;
    // Record 0 is the user's own fluid, so a database fluid starts at index 1. The count is a
    // field separate from the array size and must be set too, because the selection is clamped to
    // it.
    doc->m_nFluidCount = 2;
    doc->m_nFluid = 1;
    // 300 and 305 are the neighbours of the valid modes 301 to 304.
    for (int mode : {0, 300, 305, -1}) {
        doc->m_nInputMode = static_cast<std::int16_t>(mode);
        doc->m_dPressureDrop = 7;
        doc->m_dVelocity = 8;
        doc->m_dReynolds = 9;
        EXPECT_EQ(doc->Calculate(), -1010) << mode;
        EXPECT_EQ(doc->m_dPressureDrop, 7);
        EXPECT_EQ(doc->m_dVelocity, 8);
        EXPECT_EQ(doc->m_dReynolds, 9);
        // Density and temperature still have their defaults, which shows that the mode is rejected
        // before the fluid is evaluated.
        EXPECT_EQ(doc->m_dDensity, 1.0);
        EXPECT_EQ(doc->m_dTemperature, 298.15);
    }
}

// Each mode given its own quantity reproduces the others from mode 301.
TEST_F(PipeDoc, AllModesAgree) {
    // An area of 0 leaves the flow area to be found from the diameter; the last case gives an area
    // of its own. With the default pipe, the oil case has Re of about 218 and the transition case
    // about 2500.
    const struct {
        const char* what;
        double rho, mu, Q, area;
    } cases[] = {
        {"gas, turbulent", 1, 1e-6, 0.01, 0},     {"water, turbulent", 998, 0.001, 0.001, 0},
        {"oil, laminar", 870, 0.1, 0.0005, 0},    {"water, transition", 998, 0.001, 0.00005, 0},
        {"duct area", 998, 0.001, 0.002, 0.0005},
    };
    for (const auto& c : cases) {
        doc->OnNewDocument();
        doc->m_dDensity = c.rho, doc->m_dViscosity = c.mu, doc->m_dVolumeFlow = c.Q;
        doc->m_dFlowArea = c.area;
        ASSERT_EQ(doc->Calculate(), 0) << c.what;
        const double dP = doc->m_dPressureDrop, m = doc->m_dMassFlow, V = doc->m_dVelocity;
        const double Re = doc->m_dReynolds, f = doc->m_dFriction;

        doc->m_nInputMode = CPipeDoc::InputMassFlow;
        // The other quantities are cleared so that values left by the previous mode cannot satisfy
        // the checks.
        doc->m_dVolumeFlow = 0, doc->m_dPressureDrop = 0;
        doc->m_dMassFlow = m;
        ASSERT_EQ(doc->Calculate(), 0) << c.what;
        EXPECT_NEAR(doc->m_dVolumeFlow / c.Q, 1, 1e-12) << c.what;
        EXPECT_NEAR(doc->m_dPressureDrop / dP, 1, 1e-12) << c.what;

        doc->m_nInputMode = CPipeDoc::InputVelocity;
        doc->m_dVolumeFlow = 0, doc->m_dPressureDrop = 0;
        doc->m_dVelocity = V;
        ASSERT_EQ(doc->Calculate(), 0) << c.what;
        EXPECT_NEAR(doc->m_dVolumeFlow / c.Q, 1, 1e-12) << c.what;
        EXPECT_NEAR(doc->m_dPressureDrop / dP, 1, 1e-12) << c.what;

        doc->m_nInputMode = CPipeDoc::InputPressureDrop;
        doc->m_dVolumeFlow = 0, doc->m_dVelocity = 0, doc->m_dMassFlow = 0;
        doc->m_dPressureDrop = dP;
        ASSERT_EQ(doc->Calculate(), 0) << c.what;
        // The tolerance is wider than in the other modes because friction depends on the velocity
        // being sought, so this mode approaches its answer in repeated passes.
        EXPECT_NEAR(doc->m_dVolumeFlow / c.Q, 1, 1e-7) << c.what;
        EXPECT_NEAR(doc->m_dMassFlow / m, 1, 1e-7) << c.what;
        EXPECT_NEAR(doc->m_dReynolds / Re, 1, 1e-7) << c.what;
        EXPECT_NEAR(doc->m_dFriction / f, 1, 1e-6) << c.what;
        EXPECT_EQ(doc->m_dPressureDrop, dP) << "the given pressure drop is kept";
    }
}

TEST_F(PipeDoc, PressureDropModeWithoutBlendStopsAtItsBound) {
    // With the blend off f jumps at Re = 2000; choose a pressure drop whose
    // answer lies inside the jump so the passes alternate for ever.
    doc->m_bAvgFanning = 0;
    // With K = 0 the pressure drop comes from pipe friction alone, which the formula for dPlam
    // relies on.
    doc->m_dDensity = 998, doc->m_dViscosity = 0.001, doc->m_dKFactor = 0;
    const double D = doc->m_dDiameter, L = doc->m_dLength, rho = 998;
    // The velocity at which Re is exactly 2000, from Re = rho V D / mu.
    const double V2000 = 2000 * 0.001 / (rho * D);
    // Laminar f at Re 2000 is 0.008; turbulent is near 0.0124: pick a dP
    // between the two pressure drops at V2000.
    const double dPlam = 2 * rho * V2000 * V2000 * 0.008 * L / D;
    doc->m_nInputMode = CPipeDoc::InputPressureDrop;
    // At V2000 this corresponds to f = 0.0096, between 0.008 and 0.0124. Taking f = 0.008 gives
    // V2000 * sqrt(1.2), or Re of about 2190, which calls for the turbulent value; that value
    // brings Re back below 2000.
    doc->m_dPressureDrop = dPlam * 1.2;
    EXPECT_EQ(doc->Calculate(), -1020);
    // The velocity is positive even though the solver gave up, so the stale flag is what tells the
    // caller not to rely on it.
    EXPECT_GT(doc->m_dVelocity, 0);
    EXPECT_EQ(doc->m_bStale, 1);
}

TEST_F(PipeDoc, RemembersValuesThroughTheSettingsFile) {
    doc->m_dVolumeFlow = 0.123456789;
    doc->m_dDiameter = 0.0254;
    doc->m_dKFactor = 2.5;
    Restart();
    // The file holds six significant digits, so 0.123456789 comes back as 0.123457.
    EXPECT_DOUBLE_EQ(doc->m_dVolumeFlow, 0.123457);
    EXPECT_DOUBLE_EQ(doc->m_dDiameter, 0.0254);
    EXPECT_DOUBLE_EQ(doc->m_dKFactor, 2.5);
    EXPECT_NE(CTempDir::Read(dir.File("DRAVIK.INI")).find("[OPTIONS]"), std::string::npos);
}

TEST_F(PipeDoc, AValueThatIsNotANumberCostsNoOtherValueAtTheNextStart) {
    // Reading stops at the first entry that does not parse. These two stand before length and K in
    // the list, so they must be written as something readable; they come back as 0.
    doc->m_dVolumeFlow = std::nan("");
    doc->m_dMassFlow = -std::numeric_limits<double>::infinity();
    doc->m_dLength = 12.5;
    doc->m_dKFactor = 3;
    Restart();
    EXPECT_EQ(doc->m_dVolumeFlow, 0.0);
    EXPECT_EQ(doc->m_dMassFlow, 0.0);
    EXPECT_DOUBLE_EQ(doc->m_dLength, 12.5) << "later values were lost";
    EXPECT_DOUBLE_EQ(doc->m_dKFactor, 3.0);
}

TEST_F(PipeDoc, DefaultValuesLine) {
    // Destroying the document writes the file. The order is volume flow, mass flow, velocity,
    // pressure drop, length, diameter, roughness, density, viscosity, temperature, pressure and K.
    doc.reset();
    EXPECT_EQ(CTempDir::Read(dir.File("DRAVIK.INI")),
              "[OPTIONS]\nVALUES=0.01,0.01,0,0,10,0.0254,1e-05,1,1e-06,298.15,101325,1\n");
}

TEST_F(PipeDoc, PartialAndMalformedValues) {
    // Values are read from the left until one fails, and the rest keep their defaults. In
    // "0.02,,5" the empty second entry ends the reading, so the 5 never reaches the velocity.
    const struct {
        const char* values;
        double Q, m, V, dP, L, D;
    } cases[] = {
        {"0.02,,5", 0.02, 0.01, 0, 0, 10, 0.0254},
        {"1,2,3,4,5", 1, 2, 3, 4, 5, 0.0254},
        {"  1, 2", 1, 2, 0, 0, 10, 0.0254},  // blanks before a number are skipped
        {"1 ,2", 1, 0.01, 0, 0, 10, 0.0254}, // a blank before the comma stops
        {"1e-005,2", 1e-5, 2, 0, 0, 10, 0.0254},
        {"x,2", 0.01, 0.01, 0, 0, 10, 0.0254},
        {"inf,2", 0.01, 0.01, 0, 0, 10, 0.0254},
        {"3,--2", 3, 0.01, 0, 0, 10, 0.0254}, // a doubled sign does not parse
        {"1,2,3,4,0,0", 1, 2, 3, 4, 0, 0},    // no range check on reading
    };
    for (const auto& c : cases) {
        doc.reset(); // writes the defaults
        // Has to follow the reset, because the old document would otherwise overwrite this text
        // when destroyed.
        CTempDir::Write(dir.File("DRAVIK.INI"),
                        std::string("[OPTIONS]\nVALUES=") + c.values + "\n");
        doc = std::make_unique<CPipeDoc>();
        doc->OnNewDocument();
        EXPECT_DOUBLE_EQ(doc->m_dVolumeFlow, c.Q) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dMassFlow, c.m) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dVelocity, c.V) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dPressureDrop, c.dP) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dLength, c.L) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dDiameter, c.D) << c.values;
        // No case supplies more than six values, so the fields from roughness on must show their
        // defaults.
        EXPECT_DOUBLE_EQ(doc->m_dRoughness, 1e-5) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dTemperature, 298.15) << c.values;
        EXPECT_DOUBLE_EQ(doc->m_dKFactor, 1.0) << c.values;
    }
}

TEST_F(PipeDoc, FfavgSetting) {
    // Restart destroys the old document first, which writes its values into this same file; the
    // FFAVG entry must survive that.
    CTempDir::Write(dir.File("DRAVIK.INI"), "[OPTIONS]\nFFAVG=0\n");
    Restart();
    EXPECT_EQ(doc->m_bAvgFanning, 0);
    // Re = 2000 then takes the Colebrook value, not the laminar 0.008.
    doc->m_dReynolds = 2000;
    EXPECT_NEAR(doc->FrictionFactor(doc->m_bAvgFanning != 0), 0.012446, 1e-6);
}

// A database fluid whose range the document's temperature lies outside of.
TEST_F(PipeDoc, PropertyWarningStillGivesResultsAndLeavesTheDocumentStale) {
    doc->m_Fluids.Resize(2);
    CFluProp& water = doc->m_Fluids.GetFluid(1);
    water.m_fDenConst[0] = 998;    // constant density
    water.m_fVisConst[0] = 0.001f; // constant viscosity
    // The default temperature of 298.15 lies above this range, while the default pressure of
    // 101325 Pa lies within 50 to 500 kPa.
    water.m_nTMin = 280, water.m_nTMax = 290;
    water.m_nPMin = 50, water.m_nPMax = 500;
    doc->m_nFluidCount = 2;
    doc->m_nFluid = 1;
    doc->m_dVolumeFlow = 0.001;
    CountingView view;
    doc->AddView(&view);
    EXPECT_EQ(doc->Calculate(), 2100);
    // A warning still delivers results and refreshes the views, but the document stays stale
    // because the temperature was moved to the nearest limit, 290.
    EXPECT_EQ(doc->m_bStale, 1);
    EXPECT_EQ(doc->m_bRangeReset, 1);
    EXPECT_EQ(doc->m_dTemperature, 290.0);
    EXPECT_EQ(doc->m_dPressure, static_cast<double>(101325.0f));
    EXPECT_EQ(doc->m_dDensity, 998.0);
    // The record holds floats, so the expected value is the float 0.001f widened to double, which
    // differs slightly from 0.001.
    EXPECT_EQ(doc->m_dViscosity, static_cast<double>(0.001f));
    EXPECT_NEAR(doc->m_dMassFlow, 0.998, 1e-12);
    EXPECT_GT(doc->m_dPressureDrop, 0);
    EXPECT_EQ(view.updates, 1);

    // Back inside the range: no warning, the flag clears.
    doc->m_dTemperature = 285;
    EXPECT_EQ(doc->Calculate(), 0);
    EXPECT_EQ(doc->m_bRangeReset, 0);
    EXPECT_EQ(doc->m_bStale, 0);

    // A property error stops before the solver: no result changes, no refresh.
    water.m_fDenConst[0] = 0; // missing constant
    doc->m_dPressureDrop = -123;
    EXPECT_EQ(doc->Calculate(), -2000);
    EXPECT_EQ(doc->m_dPressureDrop, -123);
    EXPECT_EQ(doc->m_bStale, 1);
    // One refresh came from the calculation with the warning and one from the clean one; the
    // failed one added none.
    EXPECT_EQ(view.updates, 2);
    doc->RemoveView(&view);
}

// The fifteen SI values of the document, to compare bit for bit.
std::vector<double> Values(const CPipeDoc& d) {
    // The order matters to the callers: entry 0 is the Reynolds number and entry 2 the friction
    // factor.
    return {d.m_dReynolds,     d.m_dDensity,   d.m_dFriction, d.m_dViscosity,   d.m_dLength,
            d.m_dDiameter,     d.m_dRoughness, d.m_dKFactor,  d.m_dVolumeFlow,  d.m_dMassFlow,
            d.m_dPressureDrop, d.m_dVelocity,  d.m_dPressure, d.m_dTemperature, d.m_dFlowArea};
}

TEST_F(PipeDoc, ResultsThatAreNotFiniteOrBeyondSinglePrecisionAreRefused) {
    const struct {
        // Finite inputs can still give unusable results. A volume flow of 1e30 means a velocity
        // near 2e33, whose square takes the pressure drop far beyond the float limit of about
        // 3.4e38. A velocity of 1e20 already gives rho V^2 / 2 = 5e39.
        const char* name;
        std::int16_t mode;
        double Q, m, V, dP, L, D, e, rho, mu;
    } cases[] = {
        // Every input fits a float; the pressure drop overflows a double.
        {"huge flow, tiny pipe", 301, 3e38, 0.01, 0, 0, 3e38, 1e-35, 1e-37, 3e38, 1e-6},
        // D*D underflows: the flow area is 0 and V = 0/0.
        {"no flow through a vanishing pipe", 301, 0, 0.01, 0, 0, 10, 1e-170, 1e-172, 1, 1e-6},
        {"mass flow through a vanishing density", 302, 0.01, 1e300, 0, 0, 10, 0.0254, 1e-5, 1e-300,
         1e-6},
        {"vanishing diameter", 301, 0.01, 0.01, 0, 0, 10, 1e-200, 1e-202, 1, 1e-6},
        // Finite doubles that no single-precision field can show.
        {"volume flow of 1e30", 301, 1e30, 0.01, 0, 0, 10, 0.0254, 1e-5, 1, 1e-6},
        {"velocity beyond single precision", 303, 0.01, 0.01, 1e20, 0, 10, 0.0254, 1e-5, 1, 1e-6},
        {"pressure drop mode with a vanishing density", 304, 0, 0, 0, 1e300, 10, 0.0254, 1e-5,
         1e-300, 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old document goes first, since its destruction writes the file that is then removed.
        // The new one therefore starts from the defaults.
        doc.reset();
        std::filesystem::remove(dir.File("DRAVIK.INI")); // the last case's inputs
        doc = std::make_unique<CPipeDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        ASSERT_EQ(doc->Calculate(), 0); // a good result first
        const std::vector<double> good = Values(*doc);
        CountingView view;
        doc->AddView(&view);
        doc->m_nInputMode = c.mode;
        doc->m_dVolumeFlow = c.Q, doc->m_dMassFlow = c.m, doc->m_dVelocity = c.V;
        doc->m_dPressureDrop = c.dP, doc->m_dLength = c.L, doc->m_dDiameter = c.D;
        doc->m_dRoughness = c.e, doc->m_dDensity = c.rho, doc->m_dViscosity = c.mu;
        // Taken after the case's inputs are set, so the comparison covers both these inputs and
        // the results of the good calculation.
        const std::vector<double> before = Values(*doc);
        EXPECT_EQ(doc->Calculate(), CPipeDoc::kResultOutOfRange);
        EXPECT_EQ(doc->m_bStale, 1);
        // The view was added after the good calculation, so a count above zero could only come
        // from the refused one.
        EXPECT_EQ(view.updates, 0);
        const std::vector<double> after = Values(*doc);
        // Comparing bytes also tells 0.0 from -0.0 and would accept an unchanged NaN, which ==
        // would not.
        EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(double)), 0)
            << "inputs or previous results changed";
        // The previous results are still those of the good calculation.
        EXPECT_EQ(doc->m_dReynolds, good[0]);
        EXPECT_EQ(doc->m_dFriction, good[2]);
        doc->RemoveView(&view);
    }
}

TEST_F(PipeDoc, ADensityErrorIsNotHiddenByAViscosityWarning) {
    doc->m_Fluids.Resize(2);
    CFluProp& fluid = doc->m_Fluids.GetFluid(1);
    fluid.m_nTMin = 200, fluid.m_nTMax = 600, fluid.m_nPMin = 1, fluid.m_nPMax = 30000;
    fluid.m_fMolWt = 114.23f, fluid.m_fTc = 568.7f, fluid.m_fPc = 24.9f, fluid.m_fVc = 492;
    fluid.m_nDenMethod = 9; // SRK with a volume translation larger than the volume
    fluid.m_fDenConst[0] = 0, fluid.m_fDenConst[1] = 0.399f, fluid.m_fDenConst[2] = 0.01f;
    fluid.m_nVisMethod = 5; // Chapman-Enskog with the dense-fluid correction
    fluid.m_fVisConst[0] = 400, fluid.m_fVisConst[1] = 6.2f;
    doc->m_nFluidCount = 2;
    doc->m_nFluid = 1;
    doc->m_dTemperature = 300, doc->m_dPressure = 1e6;
    // This global outlives the test, so it is set back to 1 after the calculation.
    g_bJstOff = 0;
    // The same code as for a density that is not positive. The viscosity evaluated after it must
    // not replace this error with its own warning.
    EXPECT_EQ(doc->Calculate(), -1004);
    g_bJstOff = 1;
    EXPECT_EQ(doc->m_bStale, 1);
}

TEST_F(PipeDoc, ConstructionAndInitialState) {
    // Only constructed, without OnNewDocument, so it can be compared with the fixture's document,
    // which is already initialised.
    CPipeDoc fresh;
    EXPECT_EQ(fresh.m_dKFactor, 0.0); // construction; OnNewDocument sets 1
    EXPECT_EQ(fresh.m_Fluids.GetSize(), 1);
    EXPECT_EQ(fresh.m_Fluids.m_strHeader, "DenVisc#1.01,Quorvex");
    EXPECT_EQ(fresh.m_Fluids.m_strFileName, "");
    ASSERT_EQ(fresh.m_astrPipeNames.size(), 1u);
    EXPECT_EQ(fresh.m_astrPipeNames[0], "User defined");
    EXPECT_EQ(fresh.m_pPipeDiameters, nullptr);
    EXPECT_EQ(doc->m_dKFactor, 1.0);
    EXPECT_EQ(doc->m_strFluidName, "User Defined");
    EXPECT_EQ(doc->m_strConduitName, "User defined full pipe");
    for (float r : doc->m_fMaterialRoughness)
        EXPECT_EQ(r, 1e-5f);
}

TEST_F(PipeDoc, UserFluidEvaluatesNothingAndReportsNothing) {
    // An earlier evaluation of a database record left a warning behind.
    g_nPropStatus = 2100;
    EXPECT_EQ(doc->EvaluateFluid(), 0);
    EXPECT_EQ(doc->Calculate(), 0);
    EXPECT_EQ(doc->m_dDensity, 1.0);
    g_nPropStatus = 0;
}

TEST_F(PipeDoc, SelectionBeyondTheDatabaseIsClamped) {
    doc->m_Fluids.Resize(3);
    doc->m_nFluidCount = 3;
    doc->m_nFluid = 7;
    // The chosen record has only default contents, so message boxes are tolerated; the test looks
    // at the index alone.
    boxes.AllowUnexpected();
    doc->EvaluateFluid();
    // Index 7 with three fluids becomes 2, the last one. With a count of 0 the selection falls
    // back to 0, not to -1.
    EXPECT_EQ(doc->m_nFluid, 2);
    doc->m_nFluidCount = 0;
    doc->EvaluateFluid();
    EXPECT_EQ(doc->m_nFluid, 0);
}

} // namespace
