#include "batch/CaseSolver.h"

#include "batch/CaseChecks.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "flowcheck/CompressibleLine.h"
#include "flowcheck/PhaseCheck.h"
#include "fluids/PropGlobals.h"
#include "framework/Win1252.h"
#include "resources/StringTable.h"

#include <string_view>

// Solving: a case applied to a document, checked, calculated, and the
// document's results, warnings and notes put into the result.

namespace {

// dst = bytes (Windows-1252) in UTF-8, keeping dst's storage.
void AssignUtf8(std::string& dst, const std::string& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            dst = Win1252ToUtf8(bytes);
            return;
        }
    dst.assign(bytes);
}

// dst = Trim(s), keeping dst's storage.
void AssignTrimmed(std::string& dst, std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    dst.assign(s.substr(b, e - b));
}

} // namespace

CCaseResult CCaseSolver::Solve(const CFlowCase& c) const {
    CCaseResult r;
    CPipeDoc doc;
    doc.m_bRememberValues = 0;
    SolveIn(c, doc, nullptr, r);
    return r;
}

void CCaseSolver::SolveIn(const CFlowCase& c, CPipeDoc& doc, int* held, CCaseResult& r,
                          const SLookups* known, bool notes) const {
    r.Clear();
    r.m_dGivenTemperature = c.m_dTemperature;
    r.m_dGivenPressure = c.m_dPressure;
    doc.m_bAvgFanning = m_bAvgFanning;
    doc.m_bSmoothWall = 1;
    int record = 0;
    std::string message = Apply(c, doc, record, held, known);
    if (!message.empty()) {
        r.m_nStatus = CCaseResult::kInputError;
        r.m_strMessage = std::move(message);
        return;
    }
    // A fresh document does not know which record of the solver it holds.
    r.m_nFluidRecord = record;
    if (notes) {
        AssignUtf8(r.m_strConduitName, doc.m_strConduitName);
        if (c.m_nConduit == CFlowCase::Trough)
            // Its lengths in metres and its angle in degrees, each unit said.
            r.m_strConduitName =
                "Trough W,H = " +
                CQuantityText::FormatReadable(static_cast<float>(c.m_dDim[0]), true) + ", " +
                CQuantityText::FormatReadable(static_cast<float>(c.m_dDim[1]), true) +
                " m, angle " +
                CQuantityText::FormatReadable(static_cast<float>(c.m_dDim[2]), true) + " deg";
    }
    if (record > 0 && static_cast<std::size_t>(record) < m_astrFluidNamesTagged.size())
        r.m_strFluidName.assign(m_astrFluidNamesTagged[static_cast<std::size_t>(record)]);
    else if (record > 0)
        r.m_strFluidName = TaggedFluidName(record);
    else
        AssignUtf8(r.m_strFluidName, doc.m_strFluidName);
    if (const int refused = CCaseChecks::Check(c, message)) {
        r.m_nStatus = refused;
        r.m_strMessage = std::move(message);
        return;
    }

    // What committing the record found (T or P moved into its range) is
    // shown before the calculation, whose own evaluation then finds T and P
    // already inside.
    const std::int16_t committed = c.HasFluidRecord() ? g_nPropStatus : 0;
    const std::int16_t committedReset = c.HasFluidRecord() ? doc.m_bRangeReset : 0;

    const int s = doc.Calculate();
    r.m_nStatus = s;
    if (s != 0)
        r.m_strMessage = CCaseChecks::Sentence(s);
    r.m_dVolumeFlow = doc.m_dVolumeFlow;
    r.m_dMassFlow = doc.m_dMassFlow;
    r.m_dVelocity = doc.m_dVelocity;
    r.m_dPressureDrop = doc.m_dPressureDrop;
    r.m_dReynolds = doc.m_dReynolds;
    r.m_dFanning = doc.m_dFriction;
    AssignTrimmed(r.m_strRegime, CPipeDoc::RegimeName(doc.m_dReynolds));
    r.m_dDensity = doc.m_dDensity;
    r.m_dViscosity = doc.m_dViscosity;
    r.m_dTemperature = doc.m_dTemperature;
    r.m_dPressure = doc.m_dPressure;
    r.m_dDiameter = doc.m_dDiameter;
    r.m_dFlowArea = doc.FlowArea();
    r.m_dRoughness = doc.m_dRoughness;
    if (doc.m_nFluid > 0) {
        r.m_bRangeReset = doc.m_bRangeReset || committedReset ? 1 : 0;
        r.m_bPressureIgnored = g_bPressureIgnored ? 1 : 0;
        if (c.m_bTestState)
            r.m_dPsatEstimate = doc.m_Fluids.GetFluid(doc.m_nFluid).m_fPsatEst;
    }
    if (s < 0)
        return;

    // The status warnings other than a range reset, which is said once below
    // with both values.
    auto isReset = [](int code) { return code == 2100 || code == 2101; };
    auto warn = [&r](int code) {
        r.m_astrWarnings.push_back(CCaseChecks::Sentence(code));
        r.m_anWarningCodes.push_back(code);
    };
    if (committed > 0 && committed != s && !isReset(committed))
        warn(committed);
    if (s > 0 && !isReset(s))
        warn(s);
    if (r.m_bRangeReset)
        CCaseChecks::NoteRangeReset(r);
    if (r.m_bPressureIgnored && notes) {
        r.m_astrNotes.push_back(LoadResString(10000 + CCaseResult::kNotePressureIgnored));
        r.m_anNoteCodes.push_back(CCaseResult::kNotePressureIgnored);
    }
    JudgePhase(doc, r);
    // A gas line is judged on its compressible solution; the ratio of the
    // incompressible answer judges what that solution cannot take.
    if (!SolveGasLine(doc, r, c.m_dHeatCapacityRatio))
        CCaseChecks::JudgeCompressibility(doc, r, notes);
}

void CCaseSolver::JudgePhase(const CPipeDoc& doc, CCaseResult& r) {
    const CFluProp* rec = doc.m_nFluid > 0 && doc.m_nFluid < doc.m_Fluids.GetSize()
                              ? &doc.m_Fluids.GetFluid(doc.m_nFluid)
                              : nullptr;
    const CPhaseCheck phase(rec, r.m_dGivenTemperature, r.m_dGivenPressure);
    r.m_nPhase = phase.m_nVerdict;
    if (phase.m_dSaturationPressure > 0)
        r.m_dSaturationPressure = phase.m_dSaturationPressure;
    const int code = phase.Status();
    if (!code)
        return;
    r.m_astrWarnings.push_back("warning " + std::to_string(code) + ": " + phase.Text());
    r.m_anWarningCodes.push_back(code);
    // A properties answer of the wrong phase is never a clean one.
    if (r.m_nStatus == 0) {
        r.m_nStatus = code;
        r.m_strMessage = r.m_astrWarnings.back();
    }
}

bool CCaseSolver::SolveGasLine(const CPipeDoc& doc, CCaseResult& r, double heatCapacityRatio) {
    CCompressibleLine line;
    const bool adiabatic = heatCapacityRatio > 1;
    const int s =
        adiabatic ? line.Solve(doc, CGasLine::Adiabatic, heatCapacityRatio) : line.Solve(doc);
    r.m_bCompressibleAdiabatic = adiabatic ? 1 : 0;
    if (line.m_nVerdict == CCompressibleLine::NotJudged && s == 0)
        return false; // a liquid
    r.m_nCompressibleStatus = s;
    r.m_bCompressibleIdealGas = line.m_bIdealGas ? 1 : 0;
    const CGasLine& g = line.m_Line;
    if (g.m_dChokedMassFlow > 0)
        r.m_dChokedMassFlow = g.m_dChokedMassFlow;
    if (s == CGasLine::kChoked && !(r.m_dPressureDrop < r.m_dGivenPressure)) {
        // The incompressible answer already ends below zero pressure: that
        // failure stands, with the choking limit beside it.
        return false;
    }
    if (s == CGasLine::kChoked) {
        r.m_nStatus = CCaseResult::kChoked;
        r.m_strMessage = line.Text();
        r.m_strCompressibility = line.Text();
        r.m_nCompressibility = CCaseResult::NotValid;
        return true;
    }
    if (s != 0)
        return false; // judged below from the incompressible answer
    r.m_dCompressibleMassFlow = g.m_dMassFlow;
    r.m_dCompressibleVolumeFlow = g.m_dVolumeFlow;
    r.m_dCompressiblePressureDrop = g.m_dPressureDrop;
    r.m_dOutletPressure = g.m_dOutletPressure;
    r.m_dOutletVelocity = g.m_dOutletVelocity;
    r.m_dOutletDensity = g.m_dOutletDensity;
    r.m_dCompressibilityRatio = line.m_dLossRatio;
    r.m_nCompressibility = line.m_nVerdict == CCompressibleLine::Fine
                               ? CCaseResult::Fine
                               : CCaseResult::UseCompressible;
    r.m_strCompressibility = line.Text();
    if (!r.m_strCompressibility.empty()) {
        r.m_astrNotes.push_back(r.m_strCompressibility);
        r.m_anNoteCodes.push_back(CCaseResult::kNoteCompressibility);
    }
    return true;
}
