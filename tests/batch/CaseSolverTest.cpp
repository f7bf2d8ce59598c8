// Cases solved through the solver give what the calculation document gives
// when the calculator's views put the same inputs into it.
#include "batch/CaseSolver.h"
#include "BatchFixture.h"
#include "batch/CaseChecks.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "calc/StatusText.h"
#include "fluids/PropGlobals.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// The same inputs go two ways: into the desktop's calculation document, field by field as its
// views do it, and as a case with names into the fixture's solver. Where both are run, their
// numbers are compared for exact equality. DesktopDocument builds the document on the test's copy
// of the settings, and Index turns names into the document's numbers. Other tests cover lookups,
// warnings and their codes, a failure to converge, gas lines, range ends and solving from several
// threads. The settings path is shared by the process, so a document must be gone before TearDown
// resets it.
class CaseSolver : public BatchFixture {
  protected:
    // The desktop's document, initialised from the test's settings file.
    std::unique_ptr<CPipeDoc> DesktopDocument() {
        // The path is set before the document is made, so what it reads comes from the test's copy
        // and not from the default file.
        CSettings::SetPath(ini);
        auto doc = std::make_unique<CPipeDoc>();
        doc->OnNewDocument();
        doc->LoadPipeCatalogue();
        EXPECT_TRUE(doc->LoadFluids());
        return doc;
    }
    // A document that remembers its values writes them when it is destroyed. Those made in a test
    // body are gone before this runs, so their writes land in the test's copy.
    void TearDown() override { CSettings::SetPath(CSettings::kFileName); }

    static int Index(const CPipeDoc& doc, const std::string& name, bool pipe) {
        // Slot 0 of both lists is skipped, so the valid numbers run from 1 to n - 1. The
        // comparison is exact, the first match wins, and -1 stands for no match.
        const int n = pipe ? doc.m_nPipeCount : doc.m_nFluidCount;
        for (int i = 1; i < n; ++i)
            if ((pipe ? doc.m_astrPipeNames[static_cast<std::size_t>(i)]
                      : doc.m_Fluids.GetFluid(i).m_strName) == name)
                return i;
        return -1;
    }
};

// One case as a user enters it in the desktop program.
struct DeskCase {
    const char* pipe; // catalogue name or nullptr for diameter
    double diameter;
    int material; // 1..5 or 0 for roughness
    double roughness;
    const char* fluid; // record name or nullptr for density/viscosity
    double density, viscosity, T, P, L, K;
    // 301 to 304 for volume flow, mass flow, velocity and pressure drop, the same numbers as
    // CFlowCase::Given.
    int mode;
    double given;
};

// Catalogue pipes and typed diameters, named materials and typed roughness, database fluids and
// typed properties are mixed, and the four modes all occur. Values are in SI units. In the last
// row 500 K lies above the range of the Water record, which leads into the range reset branch of
// the comparison.
const DeskCase kCases[] = {
    {"2 in Sch 40", 0, 1, 0, "Water", 0, 0, 293.15, 101325, 100, 0, 301, 5e-3},
    {"2 in Sch 40", 0, 1, 0, "Water", 0, 0, 293.15, 101325, 100, 2.5, 302, 5.0},
    {"4 in Sch 40", 0, 3, 0, "Water", 0, 0, 330, 2e5, 50, 1, 303, 1.5},
    {"4 in Sch 40", 0, 2, 0, "Water", 0, 0, 300, 101325, 80, 0.5, 304, 2e4},
    {nullptr, 0.1, 0, 4.5e-5, nullptr, 850, 0.02, 293.15, 101325, 200, 0, 301, 1e-3},
    {nullptr, 0.1, 0, 4.5e-5, nullptr, 850, 0.02, 293.15, 101325, 200, 0, 304, 5e3},
    {nullptr, 0.3, 0, 1e-4, "Air", 0, 0, 300, 5e5, 500, 3, 302, 2.0},
    {nullptr, 0.05, 0, 1e-5, "Air", 0, 0, 300, 5e5, 10, 0, 304, 1000},
    {"1 in Sch 40", 0, 4, 0, "Water", 0, 0, 500, 101325, 10, 0, 301, 1e-4}, // range reset
};

TEST_F(CaseSolver, FourModesGiveWhatTheDocumentGives) {
    for (const DeskCase& d : kCases) {
        auto doc = DesktopDocument();
        // As the pipes view, the fluids view and the calculator put them in.
        if (d.pipe) {
            doc->m_nPipe = static_cast<std::int16_t>(Index(*doc, d.pipe, true));
            // Index gives -1 for a name that is not in the catalogue; this stops the test before
            // the number is used as an array index.
            ASSERT_GT(doc->m_nPipe, 0) << d.pipe;
            doc->m_dDiameter = doc->m_pPipeDiameters[doc->m_nPipe];
        } else {
            doc->m_dDiameter = d.diameter;
        }
        doc->m_dFlowArea = 0;
        doc->m_nMaterial = static_cast<std::int16_t>(d.material);
        doc->m_dRoughness = d.material ? doc->m_fMaterialRoughness[d.material] : d.roughness;
        doc->m_nFluid = static_cast<std::int16_t>(d.fluid ? Index(*doc, d.fluid, false) : 0);
        doc->m_dDensity = d.density, doc->m_dViscosity = d.viscosity;
        doc->m_dTemperature = d.T, doc->m_dPressure = d.P;
        g_bJstOff = 1;
        // Leaving the fluids view commits the record and evaluates it.
        if (d.fluid)
            doc->EvaluateFluid();
        // Kept now because the calculation below starts from the temperature already moved into
        // range and may then find nothing to reset. Either flag counts as a reset further on.
        const int committedReset = doc->m_bRangeReset;
        doc->m_dLength = d.L, doc->m_dKFactor = d.K;
        doc->m_nInputMode = static_cast<std::int16_t>(d.mode);
        // Ordered by mode number, so mode 303 gives index 2, the velocity. The mode must therefore
        // lie within 301 to 304.
        double* given[] = {&doc->m_dVolumeFlow, &doc->m_dMassFlow, &doc->m_dVelocity,
                           &doc->m_dPressureDrop};
        *given[d.mode - 301] = d.given;
        g_bJstOff = 1;
        const int status = doc->Calculate();
        ASSERT_GE(status, 0) << StatusMessageText(status);

        CFlowCase c;
        if (d.pipe) {
            c.m_nConduit = CFlowCase::CataloguePipe;
            c.m_strPipe = d.pipe;
        } else {
            c.m_nConduit = CFlowCase::RoundPipe;
            c.m_dDiameter = d.diameter;
        }
        // The document numbers materials from 1 and the name table starts at 0, so material 3
        // takes kMaterialNames[2]. Material 0 sets no name, and the typed roughness is used
        // instead.
        if (d.material)
            c.m_strMaterial = CCaseSolver::kMaterialNames[d.material - 1];
        c.m_dRoughness = d.material ? 0 : d.roughness;
        if (d.fluid)
            c.m_strFluid = d.fluid;
        c.m_dDensity = d.density, c.m_dViscosity = d.viscosity;
        c.m_dTemperature = d.T, c.m_dPressure = d.P, c.m_dLength = d.L, c.m_dKFactor = d.K;
        c.SetGiven(static_cast<CFlowCase::Given>(d.mode), d.given);
        const CCaseResult r = solver.Solve(c);

        // A range reset is never a clean answer: its own warning status,
        // naming the value moved; otherwise the calculator's status as a
        // sentence.
        if (committedReset || doc->m_bRangeReset) {
            // The status is checked as a range, but the message must name T with the value
            // entered, such as T 500 K. A row added to the table in which only the pressure is
            // moved would not fit this check.
            EXPECT_GE(r.m_nStatus, CCaseResult::kTemperatureReset);
            EXPECT_LE(r.m_nStatus, CCaseResult::kBothReset);
            EXPECT_NE(r.m_strMessage.find("T " + CQuantityText::FormatNumber(d.T) + " K -> "),
                      std::string::npos)
                << r.m_strMessage;
        } else {
            EXPECT_EQ(r.m_nStatus, status);
            EXPECT_EQ(r.m_strMessage, status ? CCaseChecks::Sentence(status) : "");
        }
        EXPECT_EQ(r.m_dVolumeFlow, doc->m_dVolumeFlow);
        EXPECT_EQ(r.m_dMassFlow, doc->m_dMassFlow);
        EXPECT_EQ(r.m_dVelocity, doc->m_dVelocity);
        EXPECT_EQ(r.m_dPressureDrop, doc->m_dPressureDrop);
        EXPECT_EQ(r.m_dReynolds, doc->m_dReynolds);
        EXPECT_EQ(r.m_dFanning, doc->m_dFriction);
        EXPECT_EQ(r.m_dDensity, doc->m_dDensity);
        EXPECT_EQ(r.m_dViscosity, doc->m_dViscosity);
        EXPECT_EQ(r.m_dTemperature, doc->m_dTemperature);
        EXPECT_EQ(r.m_dPressure, doc->m_dPressure);
        EXPECT_EQ(r.m_bRangeReset, committedReset || doc->m_bRangeReset ? 1 : 0);
        // RegimeName gives its text with one leading character that the result does not have, so
        // substr(1) drops it.
        EXPECT_EQ(r.m_strRegime + "",
                  std::string(CPipeDoc::RegimeName(doc->m_dReynolds)).substr(1));
        // A reset status must also stand among the warning codes, and without a reset the main
        // status must not.
        EXPECT_EQ(r.m_bRangeReset != 0,
                  std::find(r.m_anWarningCodes.begin(), r.m_anWarningCodes.end(), r.m_nStatus) !=
                      r.m_anWarningCodes.end());

        // The desktop's document read back gives the same case and results.
        const CFlowCase back = CCaseSolver::CaseFromDocument(*doc);
        // Names and mode are compared but not the temperature: after a reset the document holds
        // the moved value and the case the one entered. Both still lead to the same pressure drop.
        EXPECT_EQ(back.m_nConduit, c.m_nConduit);
        EXPECT_EQ(back.m_strPipe, c.m_strPipe);
        EXPECT_EQ(back.m_strMaterial, c.m_strMaterial);
        EXPECT_EQ(back.m_strFluid, c.m_strFluid);
        EXPECT_EQ(back.m_nInputMode, d.mode);
        EXPECT_EQ(solver.Solve(back).m_dPressureDrop, doc->m_dPressureDrop);
        // Keeps this document from writing its values to the settings file when it goes, so the
        // next row's document starts from the same settings.
        doc->m_bRememberValues = 0;
    }
}

TEST_F(CaseSolver, RangeResetAndPressureIgnoredAreWarnedInWords) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::RoundPipe;
    c.m_dDiameter = 0.05, c.m_dRoughness = 1e-5, c.m_dLength = 10;
    c.m_strFluid = "Water";
    c.m_dTemperature = 500; // above the record's range
    c.SetGiven(CFlowCase::GivenVolumeFlow, 1e-3);
    const CCaseResult r = solver.Solve(c);
    ASSERT_TRUE(r.Solved());
    EXPECT_EQ(r.m_bRangeReset, 1);
    EXPECT_LT(r.m_dTemperature, 500);
    EXPECT_EQ(r.m_nRangeReset, CCaseResult::kResetT) << "only T was moved";
    EXPECT_EQ(r.m_nStatus, CCaseResult::kTemperatureReset);
    EXPECT_STREQ(r.RangeResetText(), "T");
    EXPECT_EQ(r.m_dGivenTemperature, 500);
    // Water at 500 K and 1 atm would boil (the saturation pressure there is
    // 26.4 bar): the phase check says so after the reset.
    ASSERT_EQ(r.m_astrWarnings.size(), 2u);
    EXPECT_EQ(r.m_anWarningCodes, (std::vector<int>{CCaseResult::kTemperatureReset, 3010}));
    // back() on an empty list is undefined, so this has to be an ASSERT. Text and code are both
    // taken from the last place because they describe the same note.
    ASSERT_FALSE(r.m_astrNotes.empty());
    EXPECT_EQ(r.m_astrNotes.back().find("P ignored"), 0u) << "the water polynomial ignores P";
    EXPECT_EQ(r.m_anNoteCodes.back(), CCaseResult::kNotePressureIgnored);
}

// One case is changed step by step, so a solve meets a single wrong name and its message can be
// tied to that name. The second solve also covers the pipe written in upper case, since its
// complaint must be about the fluid.
TEST_F(CaseSolver, LookupsFailWithTheirOwnMessages) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::CataloguePipe;
    c.m_strPipe = "2 in Sch 41";
    c.m_dRoughness = 1e-5, c.m_dLength = 10;
    c.m_strFluid = "Water";
    c.SetGiven(CFlowCase::GivenVolumeFlow, 1e-3);
    CCaseResult r = solver.Solve(c);
    EXPECT_EQ(r.m_nStatus, CCaseResult::kInputError);
    EXPECT_NE(r.m_strMessage.find("unknown pipe \"2 in Sch 41\"; did you mean \"2 in Sch 40\""),
              std::string::npos)
        << r.m_strMessage;

    c.m_strPipe = "2 IN SCH 40"; // names compare without regard to case
    c.m_strFluid = "Watter";
    r = solver.Solve(c);
    EXPECT_EQ(r.m_nStatus, CCaseResult::kInputError);
    EXPECT_NE(r.m_strMessage.find("unknown fluid \"Watter\"; did you mean \"Water\""),
              std::string::npos)
        << r.m_strMessage;

    c.m_strFluid = "Water";
    c.m_strMaterial = "User1"; // the shipped settings define none
    r = solver.Solve(c);
    EXPECT_NE(r.m_strMessage.find("unknown material \"User1\""), std::string::npos);
    c.m_strMaterial = "ci";
    // The case still carries the typed roughness of 1e-5, yet the result must hold the material's
    // value, so a named material takes precedence. Number 2 is the second of the material names.
    EXPECT_EQ(solver.Solve(c).m_dRoughness, solver.MaterialRoughness(2));
}

TEST_F(CaseSolver, FluidsAreFoundByNameStateTagOrNumber) {
    // Two records are called Propane: the plain name finds neither.
    EXPECT_EQ(solver.FindFluid("Propane"), CCaseSolver::kAmbiguousFluid);
    EXPECT_EQ(solver.FindFluid("propane"), CCaseSolver::kAmbiguousFluid);
    const std::string refused = solver.UnknownFluidMessage("Propane");
    EXPECT_NE(refused.find("\"Propane {g}\""), std::string::npos) << refused;
    EXPECT_NE(refused.find("\"Propane {sl}\""), std::string::npos) << refused;
    const int liquid = solver.FindFluid("Propane {sl}");
    const int gas = solver.FindFluid("Propane {g}");
    ASSERT_GT(liquid, 0);
    ASSERT_GT(gas, 0);
    EXPECT_NE(liquid, gas);
    EXPECT_EQ(solver.FindFluid("#" + std::to_string(liquid)), liquid);
    // Slot 0 is no fluid that can be chosen. The number in the next check exceeds the largest
    // 32-bit integer, 2147483647, and must be refused rather than wrapped into some record number.
    EXPECT_EQ(solver.FindFluid("#0"), -1);
    EXPECT_EQ(solver.FindFluid("#99999999999"), -1);
    // Propane needs its tag because two records share the name, while Water stands alone and gets
    // none. Either text can be given to FindFluid again and leads to the same record.
    EXPECT_EQ(solver.TaggedFluidName(liquid), "Propane {sl}");
    EXPECT_EQ(solver.TaggedFluidName(solver.FindFluid("Water")), "Water");
}

TEST_F(CaseSolver, NonConvergingPressureDropRowReportsItsCode) {
    // Without the transition blend f jumps at Re 2000; a pressure drop whose
    // answer lies in the jump never settles (the document's own case).
    CProfile::WriteString(ini, "OPTIONS", "FFAVG", "0");
    // The solver read its settings in SetUp, so the changed option needs a second load.
    ASSERT_EQ(solver.Load(ini), "");
    ASSERT_FALSE(solver.AverageFanning());
    CFlowCase c;
    c.m_nConduit = CFlowCase::RoundPipe;
    c.m_dDiameter = 0.0254, c.m_dRoughness = 1e-5, c.m_dLength = 10;
    c.m_dDensity = 998, c.m_dViscosity = 0.001;
    // The velocity at Re 2000 is 2 / (998 * 0.0254) = 0.0789 m/s. The laminar Fanning factor there
    // is 16 / 2000 = 0.008, and 2 f rho V^2 L / D gives 39.1 Pa. The given drop is 1.2 times that,
    // 47.0 Pa, which is more than laminar flow reaches at Re 2000 and so falls into the jump.
    const double V2000 = 2000 * 0.001 / (998 * 0.0254);
    c.SetGiven(CFlowCase::GivenPressureDrop, 1.2 * 2 * 998 * V2000 * V2000 * 0.008 * 10 / 0.0254);
    const CCaseResult r = solver.Solve(c);
    EXPECT_EQ(r.m_nStatus, -1020);
    EXPECT_EQ(r.m_strMessage, "calculation from del.P failed");
    EXPECT_FALSE(r.Solved());
}

TEST_F(CaseSolver, SolvingNeverWritesTheSettingsFile) {
    const std::string before = CTempDir::Read(ini);
    {
        // The solver has a block of its own so that its destructor has run before the file is
        // compared; a write at the end would show too.
        CCaseSolver other;
        ASSERT_EQ(other.Load(ini), "");
        CFlowCase c;
        c.m_nConduit = CFlowCase::CataloguePipe;
        c.m_strPipe = "2 in Sch 40";
        c.m_strMaterial = "CS";
        c.m_strFluid = "Water";
        c.m_dLength = 100;
        c.SetGiven(CFlowCase::GivenVolumeFlow, 5e-3);
        ASSERT_EQ(other.Solve(c).m_nStatus, 0);
    }
    EXPECT_EQ(CTempDir::Read(ini), before);
    // While the desktop's document still writes its values at the end.
    {
        // The block must end before the file is read, because the document writes from its
        // destructor.
        auto doc = DesktopDocument();
        doc->m_dLength = 123.5;
    }
    EXPECT_NE(CTempDir::Read(ini).find("123.5"), std::string::npos);
}

TEST_F(CaseSolver, MissingFilesAreNamedInTheMessage) {
    CCaseSolver s;
    EXPECT_NE(s.Load(dir.File("none.ini")).find("none.ini\" cannot be read"), std::string::npos);
    // The same solver is loaded again after a failure. The missing database gives a message but
    // does not undo the catalogue, and it comes up again when a case names a fluid.
    const std::string m = s.Load(ini, dir.File("missing.dat"));
    EXPECT_NE(m.find("missing.dat"), std::string::npos) << m;
    EXPECT_GT(s.PipeCount(), 1) << "the catalogue is still read";
    CFlowCase c;
    c.m_strFluid = "Water";
    c.m_nConduit = CFlowCase::RoundPipe;
    c.m_dDiameter = 0.05;
    c.SetGiven(CFlowCase::GivenVolumeFlow, 1e-3);
    EXPECT_NE(s.Solve(c).m_strMessage.find("no fluids database"), std::string::npos);
}

TEST_F(CaseSolver, ThreadsSolveTheSameAsOneThread) {
    // Cases whose evaluation leaves different property words (warnings,
    // pressure ignored, none) interleaved, so shared words would show.
    std::vector<CFlowCase> cases;
    const char* fluids[] = {"Water", "Air", "Methane", "", "Propane {sl}", "Steam"};
    for (int i = 0; i < 600; ++i) {
        // The loop number drives the inputs. For i = 7 the fluid is Air, the mode 304 with a
        // pressure drop of 1007 Pa, the diameter 0.027 m, the temperature 299 K, the pressure
        // 1.7e5 Pa and m_bDisableJst 1. With an empty fluid name the typed density and viscosity
        // are used.
        CFlowCase c;
        c.m_nConduit = CFlowCase::RoundPipe;
        c.m_dDiameter = 0.02 + 0.001 * (i % 50);
        c.m_dRoughness = 4.5e-5;
        c.m_dLength = 10 + i;
        c.m_strFluid = fluids[i % 6];
        c.m_dDensity = 900, c.m_dViscosity = 0.01;
        c.m_dTemperature = 250 + (i * 7) % 300;
        c.m_dPressure = 1e5 + 1e4 * (i % 13);
        c.m_bDisableJst = static_cast<std::int16_t>(i % 2);
        c.SetGiven(static_cast<CFlowCase::Given>(301 + i % 4), i % 4 == 3 ? 1000.0 + i : 1e-3);
        cases.push_back(c);
    }
    std::vector<CCaseResult> one;
    for (const CFlowCase& c : cases)
        one.push_back(solver.Solve(c));
    // Sized in advance, so a thread writes only to elements of its own and needs no lock; growing
    // the vector from several threads would be a data race. Thread t takes the cases t, t + 8, t +
    // 16 and so on, 75 of the 600. It captures t by value because the loop changes it while the
    // threads run.
    std::vector<CCaseResult> many(cases.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = static_cast<std::size_t>(t); i < cases.size(); i += 8)
                many[i] = solver.Solve(cases[i]);
        });
    for (auto& t : threads)
        t.join();
    // Checks the test's own inputs: cases with and without warnings must both occur, or a warning
    // passed from one thread to another could go unseen.
    int warned = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(many[i].m_nStatus, one[i].m_nStatus) << i;
        EXPECT_EQ(many[i].m_dPressureDrop, one[i].m_dPressureDrop) << i;
        EXPECT_EQ(many[i].m_dViscosity, one[i].m_dViscosity) << i;
        EXPECT_EQ(many[i].m_astrWarnings, one[i].m_astrWarnings) << i;
        warned += one[i].m_astrWarnings.empty() ? 0 : 1;
    }
    EXPECT_GT(warned, 0);
    EXPECT_LT(warned, static_cast<int>(cases.size()));
}

} // namespace

namespace {

TEST_F(CaseSolver, GasLinesLosingMuchPressureAreWarned) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::RoundPipe;
    c.m_dDiameter = 0.05, c.m_dRoughness = 4.5e-5, c.m_dLength = 100;
    c.m_strFluid = "Air";
    c.m_dTemperature = 300, c.m_dPressure = 5e5;
    // 30 % of the absolute pressure: the compressible solution is the answer.
    c.SetGiven(CFlowCase::GivenPressureDrop, 1.5e5);
    CCaseResult r = solver.Solve(c);
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    EXPECT_EQ(r.m_strCompressibility,
              "Pressure drop 30.0 % of the pressure (compressible flow): use the compressible "
              "result.");
    ASSERT_FALSE(r.m_astrNotes.empty());
    EXPECT_EQ(r.m_astrNotes.back(), r.m_strCompressibility);
    EXPECT_EQ(r.m_anNoteCodes.back(), CCaseResult::kNoteCompressibility);
    EXPECT_STREQ(r.CompressibilityName(), "use_compressible");
    EXPECT_DOUBLE_EQ(r.m_dCompressibilityRatio, 1.5e5 / 5e5);

    // 50 %: past the mean density, but the compressible solution holds.
    c.SetGiven(CFlowCase::GivenPressureDrop, 2.5e5);
    r = solver.Solve(c);
    EXPECT_STREQ(r.CompressibilityName(), "use_compressible");
    EXPECT_LT(r.m_dCompressibleMassFlow, r.m_dMassFlow) << "the gas expands along the line";
    // 90 %: past the choking limit of 100 m of 50 mm from 5 bar.
    c.SetGiven(CFlowCase::GivenPressureDrop, 4.5e5);
    r = solver.Solve(c);
    EXPECT_EQ(r.m_nStatus, CCaseResult::kChoked) << r.m_strMessage;
    EXPECT_STREQ(r.CompressibilityName(), "not_valid");
    EXPECT_EQ(r.m_strMessage.rfind("choked: the flow cannot pass this line at these pressures", 0),
              0u);
    EXPECT_GT(r.m_dChokedMassFlow, 0);

    c.SetGiven(CFlowCase::GivenPressureDrop, 1e3); // 0.2 %: nothing to say
    r = solver.Solve(c);
    EXPECT_EQ(r.m_strCompressibility, "");
    EXPECT_STREQ(r.CompressibilityName(), "fine");

    // More drop than pressure: no gas line does that.
    c.SetGiven(CFlowCase::GivenPressureDrop, 6e5);
    r = solver.Solve(c);
    // Losing 6e5 Pa from 5e5 Pa would leave -1e5 Pa at the outlet, so the case gets an error
    // status and counts as not solved.
    EXPECT_EQ(r.m_nStatus, CCaseResult::kOutletBelowZero) << r.m_strMessage;
    EXPECT_FALSE(r.Solved());
    EXPECT_NE(r.m_strMessage.find("exceeds the pressure 500000 Pa absolute"), std::string::npos)
        << r.m_strMessage;
    // Below the record's range the properties come from its lowest pressure;
    // the drop is still measured against, and named beside, the pressure
    // given.
    c.m_dPressure = 50;
    c.SetGiven(CFlowCase::GivenPressureDrop, 100);
    r = solver.Solve(c);
    EXPECT_EQ(r.m_nStatus, CCaseResult::kOutletBelowZero) << r.m_strMessage;
    EXPECT_GT(r.m_dPressure, 50) << "the fluid's range starts above 50 Pa";
    EXPECT_NE(r.m_strMessage.find("the pressure drop 100 Pa exceeds the pressure 50 Pa absolute"),
              std::string::npos)
        << r.m_strMessage;
    // Put back so that the water case starts from 5 bar. Its drop of 2e5 Pa is 40 % of that, more
    // than the 30 % that brought a verdict for air.
    c.m_dPressure = 5e5;

    // A liquid line is never judged compressible.
    c.m_strFluid = "Water";
    c.m_dTemperature = 293.15;
    c.SetGiven(CFlowCase::GivenPressureDrop, 2e5);
    r = solver.Solve(c);
    EXPECT_EQ(r.m_strCompressibility, "");
    // A null pointer means not judged at all, unlike the "fine" that a gas line with a small drop
    // gets.
    EXPECT_EQ(r.CompressibilityName(), nullptr);
}

} // namespace

namespace {

TEST_F(CaseSolver, ApplyCaseUsesTheDesktopDocumentsOwnDatabase) {
    auto doc = DesktopDocument();
    doc->m_bRememberValues = 0;
    const int records = doc->m_Fluids.GetSize();
    CFlowCase c;
    c.m_nConduit = CFlowCase::CataloguePipe;
    c.m_strPipe = "3 in Sch 40";
    c.m_strMaterial = "GI";
    c.m_strFluid = "Steam 0.1-10 bar";
    c.m_dTemperature = 450, c.m_dPressure = 1.5e5, c.m_dLength = 40, c.m_dKFactor = 1;
    c.SetGiven(CFlowCase::GivenMassFlow, 0.2);
    ASSERT_EQ(solver.ApplyCase(c, *doc), "");
    EXPECT_EQ(doc->m_Fluids.GetSize(), records) << "the database stays whole";
    EXPECT_EQ(doc->m_Fluids.GetFluid(doc->m_nFluid).m_strName, "Steam 0.1-10 bar");
    EXPECT_EQ(doc->m_nInputMode, CPipeDoc::InputMassFlow);
    // ApplyCase puts in the inputs only; the document has to calculate before its results can be
    // compared with the solver's.
    ASSERT_GE(doc->Calculate(), 0);
    const CCaseResult r = solver.Solve(c);
    EXPECT_EQ(r.m_dPressureDrop, doc->m_dPressureDrop);
    EXPECT_EQ(r.m_dDensity, doc->m_dDensity);
    // And back: the document's case is the one applied.
    const CFlowCase back = CCaseSolver::CaseFromDocument(*doc);
    EXPECT_EQ(back.m_strPipe, c.m_strPipe);
    EXPECT_EQ(back.m_strMaterial, c.m_strMaterial);
    EXPECT_EQ(back.m_strFluid, c.m_strFluid);
    EXPECT_EQ(back.m_dGiven, c.m_dGiven);
    EXPECT_EQ(back.m_dLength, c.m_dLength);

    c.m_strFluid = "Unobtainium";
    EXPECT_NE(solver.ApplyCase(c, *doc).find("unknown fluid \"Unobtainium\""), std::string::npos);
}

} // namespace

namespace {

// The end points the fluids documentation gives for a record are inside its
// stored range: a line at 200 degC or at 1 bar is no range reset.
TEST_F(CaseSolver, DocumentedRangeEndsAreInsideTheRecords) {
    struct End {
        const char* fluid;
        double T, P; // K, Pa
    } const ends[] = {
        {"Water", 273.15 + 200, 20e5},
        {"Water", 273.15 + 20, 1e5},
        {"Water", 273.15, 1e5},
        {"EG-water 30 %", 273.15 + 40, 1e5},
        {"PG-water 40 %", 273.15 + 40, 1e5},
        {"Sea water", 273.15 + 80, 1e5},
        {"Hydraulic oil ISO VG 46", 273.15 + 100, 1e5},
        {"CaCl2 brine 20 %", 273.15 + 70, 1e5},
    };
    // Conversion to kelvin leaves fractions: 200 degC is 473.15 K, so a record ending at 473 would
    // move it, and 0 degC is 273.15 K, so one starting at 274 would. EXPECT is used inside so that
    // one bad end does not hide the rest.
    for (const End& e : ends) {
        CFlowCase c;
        c.m_nConduit = CFlowCase::RoundPipe;
        c.m_dDiameter = 0.05, c.m_dRoughness = 4.5e-5, c.m_dLength = 10;
        c.m_strFluid = e.fluid;
        c.m_dTemperature = e.T, c.m_dPressure = e.P;
        c.SetGiven(CFlowCase::GivenVelocity, 0.5);
        const CCaseResult r = solver.Solve(c);
        EXPECT_EQ(r.m_nRangeReset, 0)
            << e.fluid << " at " << e.T << " K, " << e.P << " Pa: " << r.m_strMessage;
        EXPECT_EQ(r.m_nStatus, 0) << e.fluid << ": " << r.m_strMessage;
    }
}

} // namespace
