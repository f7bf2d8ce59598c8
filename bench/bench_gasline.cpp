// Cost of one compressible gas-line solve per case, in each of the four
// input modes, for an ideal gas and for records of the shipped database
// whose density is a cubic equation of state; and the whole step a case
// takes (the document's line solved again as a gas line, phase checked).
#include "calc/ConduitFriction.h"
#include "calc/PipeDoc.h"
#include "flowcheck/CompressibleLine.h"
#include "flowcheck/GasLine.h"
#include "flowcheck/PhaseCheck.h"
#include "fluids/FluProp.h"
#include "fluids/FluPropArray.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

const CFluPropArray& Database() {
    static const CFluPropArray db = [] {
        CFluPropArray a;
        std::string path = DRAVIK_BENCH_DB;
        a.LoadSave(path, false);
        return a;
    }();
    return db;
}

int RecordIndex(const char* name) {
    const CFluPropArray& db = Database();
    for (int i = 1; i < db.GetSize(); ++i)
        if (db.GetFluid(i).m_strName == name)
            return i;
    return 0;
}

// The cases: {record ("" for an ideal gas), T, P, L, D, mass flow}: air in
// a long and a short fast line, methane in a long line, at 15-40 % loss.
struct Case {
    const char* record;
    double T, P, L, D, massFlow;
};
constexpr Case kCases[] = {
    {"", 293.15, 5e5, 1000, 0.1, 0.6},
    {"Air", 293.15, 5e5, 1000, 0.1, 0.6},
    {"Air", 293.15, 5e5, 20, 0.1, 4.0},
    {"Methane", 288.15, 19e5, 5000, 0.2, 5.0},
};

CGasLine Line(const Case& c) {
    CGasLine g;
    g.m_dLength = c.L;
    g.m_dDiameter = c.D;
    g.m_dFlowArea = 0.7853981635 * c.D * c.D;
    g.m_dTemperature = c.T;
    g.m_dPressure = c.P;
    g.m_dViscosity = 1.8e-5;
    const int i = RecordIndex(c.record);
    if (i > 0) {
        auto rec = std::make_shared<CFluProp>(Database().GetFluid(i));
        const double T = c.T;
        g.m_Density = [rec, T](double p) {
            float t = static_cast<float>(T), pp = static_cast<float>(p);
            return static_cast<double>(Density(*rec, t, pp));
        };
    } else {
        const double k = 28.9647 / (8314.462618 * c.T);
        g.m_Density = [k](double p) { return k * p; };
    }
    const double D = c.D;
    g.m_Friction = [D](double Re) { return CConduitFriction(D, 4.5e-5).At(Re, true); };
    return g;
}

// Args: case, mode (0 volume flow, 1 mass flow, 2 velocity, 3 pressure
// drop), model (0 isothermal, 1 adiabatic).
void BM_GasLineSolve(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const int mode = static_cast<int>(state.range(1));
    CGasLine g = Line(c);
    g.m_nModel = static_cast<int>(state.range(2));
    // The value of each mode for the same line.
    if (g.Solve(CGasLine::GivenMassFlow, c.massFlow) != 0) {
        state.SkipWithError("the case does not solve");
        return;
    }
    const double values[] = {g.m_dVolumeFlow, g.m_dMassFlow, g.m_dInletVelocity, g.m_dPressureDrop};
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Solve(mode, values[mode]));
        benchmark::DoNotOptimize(g.m_dOutletPressure);
    }
    g_nPropStatus = 0;
}
// The bare solver with an ideal gas, and with a record's density evaluated
// afresh at every pressure (what the document's step avoids, see below).
BENCHMARK(BM_GasLineSolve)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}, {0}})
    ->ArgsProduct({{0}, {0, 1, 2, 3}, {1}})
    ->Unit(benchmark::kMicrosecond);

// The case's line in a document of its record, at pressure P, with its
// mass flow given.
void SetUp(CPipeDoc& doc, const Case& c, double P) {
    doc.m_bRememberValues = 0;
    doc.m_Fluids = Database();
    doc.m_nFluidCount = static_cast<std::int16_t>(doc.m_Fluids.GetSize());
    doc.m_nFluid = static_cast<std::int16_t>(RecordIndex(c.record));
    doc.m_dLength = c.L;
    doc.m_dDiameter = c.D;
    doc.m_dRoughness = 4.5e-5;
    doc.m_dKFactor = 0;
    doc.m_dTemperature = c.T;
    doc.m_dPressure = P;
    doc.m_nInputMode = CPipeDoc::InputMassFlow;
    doc.m_dMassFlow = c.massFlow;
}

// The step a case takes after its calculation: the phase check and the
// line solved again as a gas line through the document, with the record's
// density carried by its interpolant. Args: case (1..3), mode.
void BM_CaseGasStep(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    CPipeDoc doc;
    SetUp(doc, c, c.P);
    if (doc.Calculate() < 0) {
        state.SkipWithError("the case does not solve");
        return;
    }
    // The same line in the mode asked, from the compressible answer's values.
    CCompressibleLine first;
    if (first.Solve(doc) != 0) {
        state.SkipWithError("the gas line does not solve");
        return;
    }
    const CGasLine& g = first.m_Line;
    doc.m_nInputMode = static_cast<std::int16_t>(CPipeDoc::InputVolumeFlow + state.range(1));
    doc.m_dVolumeFlow = g.m_dVolumeFlow;
    doc.m_dVelocity = g.m_dInletVelocity;
    doc.m_dPressureDrop = g.m_dPressureDrop;
    if (doc.Calculate() < 0) {
        state.SkipWithError("the case does not solve");
        return;
    }
    const CFluProp* rec = &doc.m_Fluids.GetFluid(doc.m_nFluid);
    for (auto _ : state) {
        const CPhaseCheck phase(rec, doc.GivenTemperature(), doc.GivenPressure());
        benchmark::DoNotOptimize(phase.m_nVerdict);
        CCompressibleLine line;
        benchmark::DoNotOptimize(line.Solve(doc));
    }
}
BENCHMARK(BM_CaseGasStep)->ArgsProduct({{1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

// The same step where each case's state differs from the one before (two
// documents whose pressures differ by 0.1 %, in turn), so that the record is
// evaluated afresh for every line. Args: case (1..3), the given mass flow.
void BM_CaseGasStepNewState(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    CPipeDoc docs[2];
    for (int i = 0; i < 2; ++i) {
        CPipeDoc& doc = docs[i];
        SetUp(doc, c, c.P * (i ? 1.001 : 1.0));
        CCompressibleLine first;
        if (doc.Calculate() < 0 || first.Solve(doc) != 0) {
            state.SkipWithError("the case does not solve");
            return;
        }
    }
    int i = 0;
    for (auto _ : state) {
        const CPipeDoc& doc = docs[i];
        i ^= 1;
        const CPhaseCheck phase(&doc.m_Fluids.GetFluid(doc.m_nFluid), doc.GivenTemperature(),
                                doc.GivenPressure());
        benchmark::DoNotOptimize(phase.m_nVerdict);
        CCompressibleLine line;
        benchmark::DoNotOptimize(line.Solve(doc));
    }
}
BENCHMARK(BM_CaseGasStepNewState)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

} // namespace
