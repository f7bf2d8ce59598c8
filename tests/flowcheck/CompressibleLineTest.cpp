#include "flowcheck/CompressibleLine.h"
#include "batch/CaseSolver.h"
#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"
#include "flowcheck/IntegratedLine.h"
#include "flowcheck/ShippedFluids.h"
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace {

using CV = CCompressibilityCheck::Verdict;
using LV = CCompressibleLine::Verdict;

// A document holding the shipped database with the named record selected.
void SelectRecord(CPipeDoc& doc, const char* name) {
    doc.m_bRememberValues = 0;
    doc.m_Fluids = ShippedFluids::Database();
    doc.m_nFluidCount = static_cast<std::int16_t>(doc.m_Fluids.GetSize());
    doc.m_nFluid = 0;
    for (int i = 1; i < doc.m_Fluids.GetSize(); ++i)
        if (doc.m_Fluids.GetFluid(i).m_strName == name) {
            doc.m_nFluid = static_cast<std::int16_t>(i);
            break;
        }
    ASSERT_GT(doc.m_nFluid, 0) << name;
    doc.m_strFluidName = name;
}

void Pipe(CPipeDoc& doc, double L, double D, double e, double K = 0) {
    doc.m_dLength = L;
    doc.m_dDiameter = D;
    doc.m_dRoughness = e;
    doc.m_dKFactor = K;
}

// The seen cases: a pressure moved to the record's range limit no longer
// decides the verdict; the given one does.
TEST(CompressibleLine, VerdictUsesTheGivenPressureNotTheRangeLimit) {
    const struct {
        const char* what;
        double P, dp;
        CV incompressible;
        double ratio;
    } cases[] = {
        // Air's range starts at 10 kPa: 5 kPa is moved there; 3 kPa lost is 60 %.
        {"5 kPa given, 3 kPa lost", 5e3, 3e3, CV::Compressible, 0.60},
        // Air's range ends at 20 bar: 30 bar is moved there; 8 bar is 26.7 %.
        {"30 bar given, 8 bar lost", 30e5, 8e5, CV::UseMeanDensity, 8.0 / 30.0},
    };
    for (const auto& c : cases) {
        CPipeDoc doc;
        SelectRecord(doc, "Air");
        Pipe(doc, 100, 0.05, 4.5e-5);
        doc.m_dTemperature = 293.15;
        doc.m_dPressure = c.P;
        doc.m_nInputMode = CPipeDoc::InputPressureDrop;
        doc.m_dPressureDrop = c.dp;
        ASSERT_GE(doc.Calculate(), 0) << c.what;
        EXPECT_NE(doc.m_dPressure, c.P) << c.what << ": the range moved it";
        EXPECT_EQ(doc.GivenPressure(), c.P) << c.what;
        // A case taken from the document keeps the given state too.
        EXPECT_EQ(CCaseSolver::CaseFromDocument(doc).m_dPressure, c.P) << c.what;
        const CCompressibilityCheck check(doc);
        EXPECT_EQ(check.m_nVerdict, c.incompressible) << c.what;
        EXPECT_NEAR(check.m_dRatio, c.ratio, 1e-6) << c.what;

        CCompressibleLine line;
        const std::int16_t s = line.Solve(doc);
        EXPECT_EQ(line.m_Line.m_dPressure, c.P) << c.what;
        if (s == 0) {
            EXPECT_EQ(line.m_nVerdict, LV::UseCompressible) << c.what;
            EXPECT_NEAR(line.m_dLossRatio, c.ratio, 1e-9) << c.what;
        } else {
            EXPECT_EQ(s, CGasLine::kChoked) << c.what;
            EXPECT_EQ(line.m_nVerdict, LV::NotValid) << c.what;
        }
    }
}

// A short fast air line (20 m of 100 mm, K = 0) losing 38 % and 60 %: the
// compressible answer follows the integrated line in each input mode; the
// document's own answer stays the incompressible one beside it.
TEST(CompressibleLine, ShortFastAirLineFollowsTheIntegratedLine) {
    const double T = 293.15, P = 5e5, D = 0.1, e = 1.5e-4;
    auto rec = std::make_shared<CFluProp>(ShippedFluids::Record("Air"));
    const Line ref{20, D, e, 0, T, P, 0, [rec, T](double p) {
                       float t = static_cast<float>(T), pp = static_cast<float>(p);
                       const double rho = static_cast<double>(::Density(*rec, t, pp));
                       g_nPropStatus = 0;
                       return rho;
                   }};
    for (const double loss : {0.18, 0.38, 0.60}) {
        CPipeDoc doc;
        SelectRecord(doc, "Air");
        Pipe(doc, 20, D, e);
        doc.m_dTemperature = T;
        doc.m_dPressure = P;
        doc.m_nInputMode = CPipeDoc::InputPressureDrop;
        doc.m_dPressureDrop = 0.1 * P;
        ASSERT_EQ(doc.Calculate(), 0);
        Line l = ref;
        l.mu = doc.m_dViscosity;
        const double G = IntegratedFlux(l, loss);
        const double A = doc.FlowArea();

        doc.m_nInputMode = CPipeDoc::InputMassFlow;
        doc.m_dMassFlow = G * A;
        ASSERT_EQ(doc.Calculate(), 0);
        // The Reynolds number G D / mu is the document's: the reference takes
        // the calculator's friction factor at it.
        l.fanning = doc.m_dFriction;
        const double dpRef = P - IntegratedOutlet(l, G);
        CCompressibleLine line;
        ASSERT_EQ(line.Solve(doc), 0) << loss;
        EXPECT_NEAR(line.m_Line.m_dPressureDrop, dpRef, 0.005 * dpRef) << loss;
        EXPECT_EQ(line.m_nVerdict, LV::UseCompressible);
        EXPECT_FALSE(line.m_bIdealGas);
        // Without the acceleration of the gas the line's drop is well short.
        EXPECT_LT(doc.m_dPressureDrop, 0.9 * dpRef) << loss;

        doc.m_nInputMode = CPipeDoc::InputPressureDrop;
        doc.m_dPressureDrop = dpRef;
        ASSERT_EQ(doc.Calculate(), 0);
        ASSERT_EQ(line.Solve(doc), 0) << loss;
        EXPECT_NEAR(line.m_Line.m_dMassFlow, G * A, 0.005 * G * A) << loss;
        EXPECT_GT(doc.m_dMassFlow, 1.05 * G * A) << loss;
    }
}

TEST(CompressibleLine, ChokedLineHasItsOwnStatusAndTheLargestFlow) {
    CPipeDoc doc;
    SelectRecord(doc, "Air");
    Pipe(doc, 20, 0.1, 1.5e-4);
    doc.m_dTemperature = 293.15;
    doc.m_dPressure = 5e5;
    doc.m_nInputMode = CPipeDoc::InputVelocity;
    doc.m_dVelocity = 250; // Mach 0.73 at the inlet
    ASSERT_EQ(doc.Calculate(), 0);
    CCompressibleLine line;
    EXPECT_EQ(line.Solve(doc), CGasLine::kChoked);
    EXPECT_EQ(line.m_nVerdict, LV::NotValid);
    EXPECT_STREQ(line.Key(), "not_valid");
    EXPECT_EQ(
        line.Text().rfind("choked: the flow cannot pass this line at these pressures (largest "
                          "mass flow ",
                          0),
        0u)
        << line.Text();
    EXPECT_GT(line.m_Line.m_dChokedMassFlow, 0);
    EXPECT_LT(line.m_Line.m_dChokedMassFlow, doc.m_dMassFlow);
    // The largest flow itself passes.
    doc.m_nInputMode = CPipeDoc::InputMassFlow;
    doc.m_dMassFlow = 0.999 * line.m_Line.m_dChokedMassFlow;
    ASSERT_EQ(doc.Calculate(), 0);
    CCompressibleLine inside;
    EXPECT_EQ(inside.Solve(doc), 0);
    EXPECT_GT(inside.m_Line.m_dOutletMach, 0.9);
}

// An inlet pressure next to the smallest double (a typing slip, 3.4e-320
// Pa): the record's density there is scaled from its lowest pressure down
// to almost nothing, no choke pressure can be found, and the search down
// from the inlet must still end, with no answer.
TEST(CompressibleLine, AnInletPressureNearTheSmallestDoubleEndsWithoutAnAnswer) {
    CPipeDoc doc;
    SelectRecord(doc, "Ethane");
    Pipe(doc, 152.4, 0.154, 4.6e-5);
    doc.m_dTemperature = 266.48;
    doc.m_dPressure = 3.4066e-320;
    doc.m_nInputMode = CPipeDoc::InputMassFlow;
    doc.m_dMassFlow = 0.000126;
    doc.Calculate();
    CCompressibleLine line;
    EXPECT_NE(line.Solve(doc), 0);
    EXPECT_EQ(line.m_Line.m_dOutletPressure, 0);
    EXPECT_EQ(line.m_Line.m_dMassFlow, 0);
}

TEST(CompressibleLine, LiquidsAreNotJudgedAndTheUsersGasIsIdeal) {
    CPipeDoc water;
    SelectRecord(water, "Water");
    Pipe(water, 100, 0.05, 4.5e-5);
    water.m_dTemperature = 293.15;
    water.m_dPressure = 2e5;
    water.m_nInputMode = CPipeDoc::InputVelocity;
    water.m_dVelocity = 2;
    ASSERT_GE(water.Calculate(), 0);
    CCompressibleLine line;
    EXPECT_EQ(line.Solve(water), 0);
    EXPECT_EQ(line.m_nVerdict, LV::NotJudged);
    EXPECT_EQ(line.Key(), nullptr);
    EXPECT_EQ(line.Text(), "");

    CPipeDoc user;
    user.m_bRememberValues = 0;
    Pipe(user, 1000, 0.1, 4.5e-5);
    user.m_dTemperature = 293.15;
    user.m_dPressure = 5e5;
    user.m_dDensity = 5e5 * 28.9647 / (8314.462618 * 293.15);
    user.m_dViscosity = 1.81e-5;
    user.m_nInputMode = CPipeDoc::InputMassFlow;
    user.m_dMassFlow = 0.1;
    ASSERT_EQ(user.Calculate(), 0);
    ASSERT_EQ(line.Solve(user), 0);
    EXPECT_TRUE(line.m_bIdealGas);
    EXPECT_EQ(line.m_nVerdict, LV::Fine);
    EXPECT_STREQ(line.Key(), "fine");
    // A little loss: the ideal gas nearly agrees with the incompressible answer.
    EXPECT_NEAR(line.m_Line.m_dPressureDrop, user.m_dPressureDrop, 0.02 * user.m_dPressureDrop);
}

// The solve leaves the calculation's words alone.
TEST(CompressibleLine, LeavesThePropertyWordsAlone) {
    CPipeDoc doc;
    SelectRecord(doc, "Methane");
    Pipe(doc, 5000, 0.2, 4.5e-5);
    doc.m_dTemperature = 288.15;
    doc.m_dPressure = 19e5;
    doc.m_nInputMode = CPipeDoc::InputMassFlow;
    doc.m_dMassFlow = 5;
    ASSERT_EQ(doc.Calculate(), 0);
    g_nPropStatus = 2101;
    g_bPressureIgnored = 1;
    CCompressibleLine line;
    EXPECT_EQ(line.Solve(doc), 0);
    EXPECT_EQ(g_nPropStatus, 2101);
    EXPECT_EQ(g_bPressureIgnored, 1);
    g_nPropStatus = 0;
    g_bPressureIgnored = 0;
    EXPECT_EQ(line.m_nVerdict, LV::UseCompressible);
    EXPECT_EQ(line.Text().rfind("Pressure drop ", 0), 0u);
}

} // namespace

namespace {

// Real gases through the document: natural gas (the methane record) losing
// 40 % along 5 km of 200 mm, steam (the 10-40 bar record) losing 20 % and
// 50 % in 50 m of 50 mm at 250 degC. The reference integrates the line with
// the record's own density at every step, and the calculator's friction
// factor at the line's Reynolds number.
TEST(CompressibleLine, RealGasLinesFollowTheIntegratedLine) {
    const struct {
        const char* record;
        double T, P, L, D, loss;
    } cases[] = {
        {"Methane", 288.15, 19e5, 5000, 0.2, 0.40},
        {"Steam 10-40 bar", 523.15, 38e5, 50, 0.05, 0.20},
        {"Steam 10-40 bar", 523.15, 38e5, 50, 0.05, 0.50},
    };
    for (const auto& c : cases) {
        auto rec = std::make_shared<CFluProp>(ShippedFluids::Record(c.record));
        const double T = c.T;
        Line l{c.L, c.D, 4.5e-5, 0, T, c.P, 0, [rec, T](double p) {
                   float t = static_cast<float>(T), pp = static_cast<float>(p);
                   const double rho = static_cast<double>(::Density(*rec, t, pp));
                   g_nPropStatus = 0;
                   return rho;
               }};
        CPipeDoc doc;
        SelectRecord(doc, c.record);
        Pipe(doc, c.L, c.D, 4.5e-5);
        doc.m_dTemperature = T;
        doc.m_dPressure = c.P;
        doc.m_nInputMode = CPipeDoc::InputPressureDrop;
        doc.m_dPressureDrop = 0.1 * c.P;
        ASSERT_EQ(doc.Calculate(), 0) << c.record;
        l.mu = doc.m_dViscosity;
        const double G = IntegratedFlux(l, c.loss);
        const double A = doc.FlowArea();
        doc.m_nInputMode = CPipeDoc::InputMassFlow;
        doc.m_dMassFlow = G * A;
        ASSERT_EQ(doc.Calculate(), 0) << c.record;
        l.fanning = doc.m_dFriction;
        const double dpRef = c.P - IntegratedOutlet(l, G);

        CCompressibleLine line;
        ASSERT_EQ(line.Solve(doc), 0) << c.record;
        EXPECT_FALSE(line.m_bIdealGas);
        EXPECT_NEAR(line.m_Line.m_dPressureDrop, dpRef, 0.005 * dpRef) << c.record << c.loss;
        doc.m_nInputMode = CPipeDoc::InputPressureDrop;
        doc.m_dPressureDrop = dpRef;
        ASSERT_EQ(doc.Calculate(), 0) << c.record;
        ASSERT_EQ(line.Solve(doc), 0) << c.record;
        EXPECT_NEAR(line.m_Line.m_dMassFlow, G * A, 0.005 * G * A) << c.record << c.loss;
    }
}

// Lines solved in turn on one thread, after lines of another record, at
// another state, or of a record whose data changed under the same name, or
// again after several others, each get their own state's densities: every
// answer is bit for bit the one a thread that has solved nothing before
// gives.
TEST(CompressibleLine, LinesSolvedInTurnGiveTheAnswersOfAFirstSolve) {
    const struct State {
        const char* record;
        double T, P;
        float molarMassFactor;
    } states[] = {
        {"Air", 293.15, 5e5, 1.0f},     {"Air", 293.15, 5e5, 1.0f}, // the same again
        {"Air", 350.0, 5e5, 1.0f},      {"Air", 293.15, 8e5, 1.0f}, {"Air", 293.15, 5e5, 1.25f},
        {"Methane", 293.15, 5e5, 1.0f}, {"Air", 293.15, 8e5, 1.0f}, // one solved before the last
        {"Air", 293.15, 5e5, 1.0f},
    };
    struct Answer {
        std::int16_t s = 0;
        double rho1 = 0, p2 = 0, rho2 = 0, choked = 0;
    };
    auto solve = [](const State& st) {
        CPipeDoc doc;
        SelectRecord(doc, st.record);
        doc.m_Fluids.GetFluid(doc.m_nFluid).m_fMolWt *= st.molarMassFactor;
        Pipe(doc, 1000, 0.1, 4.5e-5);
        doc.m_dTemperature = st.T;
        doc.m_dPressure = st.P;
        doc.m_nInputMode = CPipeDoc::InputMassFlow;
        doc.m_dMassFlow = 0.4;
        EXPECT_EQ(doc.Calculate(), 0) << st.record;
        CCompressibleLine line;
        const std::int16_t s = line.Solve(doc);
        const CGasLine& g = line.m_Line;
        return Answer{s, g.m_dInletDensity, g.m_dOutletPressure, g.m_dOutletDensity,
                      g.m_dChokedMassFlow};
    };
    // Each on a thread of its own, so that nothing an earlier test left in
    // this thread's words takes part.
    constexpr std::size_t n = std::size(states);
    std::vector<Answer> inTurn(n), first(n);
    std::thread([&] {
        for (std::size_t i = 0; i < n; ++i)
            inTurn[i] = solve(states[i]);
    }).join();
    for (std::size_t i = 0; i < n; ++i)
        std::thread([&, i] { first[i] = solve(states[i]); }).join();
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i << " " << states[i].record);
        EXPECT_EQ(inTurn[i].s, 0);
        EXPECT_EQ(inTurn[i].s, first[i].s);
        EXPECT_EQ(inTurn[i].rho1, first[i].rho1);
        EXPECT_EQ(inTurn[i].p2, first[i].p2);
        EXPECT_EQ(inTurn[i].rho2, first[i].rho2);
        EXPECT_EQ(inTurn[i].choked, first[i].choked);
    }
    // The heavier "Air" is another gas: the cubic's compressibility factor
    // does not depend on the molar mass, so the density scales with it.
    EXPECT_NEAR(inTurn[4].rho1, 1.25 * inTurn[0].rho1, 1e-6 * inTurn[0].rho1);
}

} // namespace
