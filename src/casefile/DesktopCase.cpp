#include "casefile/DesktopCase.h"

#include "batch/CaseSolver.h"
#include "calc/PipeDoc.h"
#include "casefile/DocumentChoice.h"
#include "conduits/PipeCatalogue.h"

#include <cmath>

namespace {

// The larger magnitude sets the scale, so the order of a and b does not matter. With 1e-6, 100 and
// 100.00005 match (0.00005 against about 0.0001), while 100 and 100.0002 do not. There is no
// absolute margin: 0 matches only 0. Equal infinities pass the first test, and NaN matches
// nothing.
bool Near(double a, double b, double relative) {
    if (a == b)
        return true;
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

// The dialog's Round is the table's PartFull. ShapeOf must remain the inverse of this mapping, or
// a shape would come back from a case as a different one.
CFlowCase::Conduit ConduitOf(int shape) {
    switch (shape) {
    case CConduitShape::Annulus:
        return CFlowCase::Annulus;
    case CConduitShape::Round:
        return CFlowCase::PartFull;
    case CConduitShape::Trough:
        return CFlowCase::Trough;
    default:
        return CFlowCase::Duct;
    }
}

int ShapeOf(int conduit) {
    switch (conduit) {
    case CFlowCase::Annulus:
        return CConduitShape::Annulus;
    case CFlowCase::PartFull:
        return CConduitShape::Round;
    case CFlowCase::Trough:
        return CConduitShape::Trough;
    default:
        return CConduitShape::Duct;
    }
}

} // namespace

CFlowCase CDesktopCase::FromDocument(const CPipeDoc& doc, std::int16_t bTestState,
                                     std::int16_t bDisableJst) {
    CFlowCase c = CCaseSolver::CaseFromDocument(doc);
    CConduitShape::SRemembered r;
    if (CDocumentChoice::ShapeInUse(doc, r)) {
        // The lengths in metres exactly as the dialog's Accept computes them.
        const float factor = CConduitShape::UnitFactor(r.nUnit);
        c.m_nConduit = ConduitOf(r.nShape);
        c.m_dDim[0] = r.fFirst * factor;
        c.m_dDim[1] = r.fSecond * factor;
        // Only a trough uses the angle. Writing 0 for the other shapes keeps a leftover angle from
        // making equal cases differ in Same.
        c.m_dDim[2] = r.nShape == CConduitShape::Trough ? r.fTroughAngle : 0.0;
        // The shape now defines the conduit by itself, so the derived diameter, area and name are
        // taken out.
        c.m_dDiameter = 0;
        c.m_dFlowArea = 0;
        c.m_strConduitName.clear();
    }
    // Any nonzero switch becomes 1, since Same compares these as plain numbers.
    c.m_bTestState = bTestState ? 1 : 0;
    c.m_bDisableJst = bDisableJst ? 1 : 0;
    return c;
}

bool CDesktopCase::Same(const CFlowCase& a, const CFlowCase& b, double relative) {
    if (a.m_nConduit != b.m_nConduit || a.m_strPipe != b.m_strPipe ||
        a.m_strConduitName != b.m_strConduitName || a.m_strMaterial != b.m_strMaterial ||
        a.m_strFluid != b.m_strFluid || a.m_nInputMode != b.m_nInputMode ||
        a.m_bTestState != b.m_bTestState || a.m_bDisableJst != b.m_bDisableJst)
        return false;
    // The two lists are walked in step: a new field must go at the same position in both.
    const double* const x[] = {&a.m_dDiameter, &a.m_dFlowArea,  &a.m_dDim[0],      &a.m_dDim[1],
                               &a.m_dDim[2],   &a.m_dRoughness, &a.m_dTemperature, &a.m_dPressure,
                               &a.m_dLength,   &a.m_dKFactor,   &a.m_dGiven};
    const double* const y[] = {&b.m_dDiameter, &b.m_dFlowArea,  &b.m_dDim[0],      &b.m_dDim[1],
                               &b.m_dDim[2],   &b.m_dRoughness, &b.m_dTemperature, &b.m_dPressure,
                               &b.m_dLength,   &b.m_dKFactor,   &b.m_dGiven};
    for (std::size_t i = 0; i < std::size(x); ++i)
        if (!Near(*x[i], *y[i], relative))
            return false;
    // A record's density and viscosity follow from T and P.
    if (!a.HasFluidRecord() && (!Near(a.m_dDensity, b.m_dDensity, relative) ||
                                !Near(a.m_dViscosity, b.m_dViscosity, relative)))
        return false;
    return true;
}

std::string CDesktopCase::ToDocument(const CFlowCase& c, CPipeDoc& doc, const CCaseSolver& solver) {
    // Record 0 is the user-defined fluid, so fewer than two records means there is none to look
    // up.
    if (c.HasFluidRecord() && doc.m_Fluids.GetSize() < 2)
        return "fluid \"" + c.m_strFluid + "\": the fluids database is not loaded";
    // The whole case first on a document of its own.
    CPipeDoc scratch;
    scratch.m_bRememberValues = 0;
    // The record index found on the scratch document is used on doc later, so both need the same
    // records in the same order.
    scratch.m_Fluids = doc.m_Fluids;
    scratch.m_nFluidCount = doc.m_nFluidCount;
    std::string message = solver.ApplyCase(c, scratch);
    if (!message.empty())
        return message;
    if (c.HasFluidRecord() && (scratch.m_nFluid < 1 || scratch.m_nFluid >= doc.m_nFluidCount))
        return "fluid \"" + c.m_strFluid + "\" is not in the fluids database";
    int pipe = 0;
    if (c.m_nConduit == CFlowCase::CataloguePipe) {
        // The index has to come from doc's own catalogue; the scratch document contributes only
        // the conduit name the solver gave it.
        pipe = CDocumentChoice::FindPipe(doc, scratch.m_strConduitName);
        if (pipe < 1)
            return "pipe \"" + c.m_strPipe + "\" is not in the pipe catalogue";
    }
    // ApplyMaterial ignores a number beyond the count without a message, so it is caught here,
    // before doc changes.
    if (scratch.m_nMaterial > 0 && scratch.m_nMaterial >= doc.m_nMaterialCount)
        return "material \"" + c.m_strMaterial + "\" is not in the material catalogue";

    // Conduit.
    switch (c.m_nConduit) {
    case CFlowCase::CataloguePipe:
        CDocumentChoice::ApplyPipe(doc, pipe);
        break;
    case CFlowCase::Duct:
    case CFlowCase::Annulus:
    case CFlowCase::PartFull:
    case CFlowCase::Trough: {
        CConduitShape::SRemembered r;
        // Case lengths are in metres, which is unit 0. A shape entered as 100 by 50 mm therefore
        // returns as 0.1 by 0.05 m: the same size, but no longer in the user's unit.
        r.nUnit = 0;
        r.nShape = static_cast<std::int16_t>(ShapeOf(c.m_nConduit));
        r.fFirst = static_cast<float>(c.m_dDim[0]);
        r.fSecond = static_cast<float>(c.m_dDim[1]);
        // Accept remembers what it is given, so the other shapes pass the last trough angle
        // through instead of overwriting it with 0.
        r.fTroughAngle = r.nShape == CConduitShape::Trough
                             ? static_cast<float>(c.m_dDim[2])
                             : CConduitShape::Remembered().fTroughAngle;
        // This step can still return a message, so it comes before any other change to doc.
        message = CDocumentChoice::ApplyShape(doc, r);
        if (!message.empty())
            return message; // checked above: the scratch document took it
        break;
    }
    default:
        // Index 0 is the user's own pipe; an old catalogue index must not stay beside a diameter
        // given directly.
        doc.m_nPipe = 0;
        doc.m_dDiameter = scratch.m_dDiameter;
        doc.m_dFlowArea = scratch.m_dFlowArea;
        doc.m_strConduitName = scratch.m_strConduitName;
        break;
    }
    // Wall.
    if (scratch.m_nMaterial > 0) {
        // The roughness comes from doc's own table at this index, not from the scratch document.
        CDocumentChoice::ApplyMaterial(doc, scratch.m_nMaterial);
    } else {
        doc.m_nMaterial = 0;
        doc.m_dRoughness = scratch.m_dRoughness;
    }
    // Line, state and the given quantity.
    doc.m_dLength = scratch.m_dLength;
    doc.m_dKFactor = scratch.m_dKFactor;
    doc.m_dTemperature = scratch.m_dTemperature;
    doc.m_dPressure = scratch.m_dPressure;
    // The mode tells which of the four quantities below is the given one.
    doc.m_nInputMode = scratch.m_nInputMode;
    doc.m_dVolumeFlow = scratch.m_dVolumeFlow;
    doc.m_dMassFlow = scratch.m_dMassFlow;
    doc.m_dVelocity = scratch.m_dVelocity;
    doc.m_dPressureDrop = scratch.m_dPressureDrop;
    doc.m_bRangeReset = 0;
    // Fluid: a record is evaluated at that state.
    if (scratch.m_nFluid > 0) {
        // ApplyFluid evaluates the record at once, so the flag, temperature and pressure must be
        // in doc before the call. Otherwise the properties would belong to the previous state.
        doc.m_Fluids.GetFluid(scratch.m_nFluid).m_bTestState = c.m_bTestState;
        CDocumentChoice::ApplyFluid(doc, scratch.m_nFluid);
    } else {
        doc.m_nFluid = 0;
        doc.m_strFluidName = doc.m_Fluids.GetSize() > 0 ? doc.m_Fluids.GetFluid(0).m_strName
                                                        : std::string("User Defined");
        doc.m_dDensity = scratch.m_dDensity;
        doc.m_dViscosity = scratch.m_dViscosity;
    }
    doc.m_bStale = 1;
    return {};
}

void CDesktopCase::ApplyDefaults(CPipeDoc& doc) {
    doc.m_dReynolds = 0;
    doc.m_dDensity = 1.0;
    doc.m_dFriction = 0;
    doc.m_dViscosity = 1e-6;
    doc.m_dLength = 10.0;
    doc.m_dDiameter = 0.0254;
    doc.m_dRoughness = 1e-5;
    doc.m_dKFactor = 1.0;
    doc.m_dVolumeFlow = 0.01;
    // Agrees with the other defaults: density 1.0 times volume flow 0.01 gives 0.01.
    doc.m_dMassFlow = 0.01;
    doc.m_dPressureDrop = 0;
    doc.m_dVelocity = 0;
    doc.m_dPressure = 101325;
    doc.m_dTemperature = 298.15;
    // An area above 0 would mark a shaped conduit and keep PipeInUse from reporting a catalogue
    // pipe.
    doc.m_dFlowArea = 0;
    doc.m_nInputMode = CPipeDoc::InputVolumeFlow;
    doc.m_nFluid = 0;
    doc.m_bRangeReset = 0;
    doc.m_nPipe = 0;
    doc.m_nMaterial = 0;
    // Entry 0 of the material and pipe tables holds the user's own value, so it is reset too; the
    // catalogue entries from 1 on stay.
    if (doc.m_nMaterialCount > 0)
        doc.m_fMaterialRoughness[0] = 1e-5f;
    if (doc.m_pPipeDiameters && doc.m_nPipeCount > 0)
        doc.m_pPipeDiameters[0] = CPipeCatalogue::kUserPipeDiameter;
    doc.m_strFluidName = "User Defined";
    doc.m_strConduitName = CPipeCatalogue::kUserPipeName;
    doc.m_bStale = 1;
}
