/*
 * Holds the defaults, the remembered inputs and the solver of the calculation document. Calculate
 * takes a snapshot, lets SolveFlow validate, evaluate the fluid and solve in place, then keeps the
 * results or puts the snapshot back. All steps pass data through the document's fields, so their
 * order matters: density and viscosity are settled by EvaluateFluid before any flow is worked out.
 * Negative status codes stop a solve, while positive ones let it finish but leave m_bStale set.
 */
#include "calc/PipeDoc.h"

#include "calc/ConduitFriction.h"
#include "calc/DocumentState.h"
#include "calc/ResultRange.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"
#include "settings/Settings.h"
#include "settings/ValueList.h"

#include <cmath>
#include <iterator>

namespace {
// The values remembered in the settings file (VALUES), in their order there.
constexpr double CPipeDoc::*kRememberedValues[] = {
    &CPipeDoc::m_dVolumeFlow,   &CPipeDoc::m_dMassFlow, &CPipeDoc::m_dVelocity,
    &CPipeDoc::m_dPressureDrop, &CPipeDoc::m_dLength,   &CPipeDoc::m_dDiameter,
    &CPipeDoc::m_dRoughness,    &CPipeDoc::m_dDensity,  &CPipeDoc::m_dViscosity,
    &CPipeDoc::m_dTemperature,  &CPipeDoc::m_dPressure, &CPipeDoc::m_dKFactor};
constexpr int kValueCount = static_cast<int>(std::size(kRememberedValues));
} // namespace

CPipeDoc::CPipeDoc()
    : m_fMaterialRoughness{}, m_nPipe(0), m_nPipeCount(0), m_nMaterialCount(0), m_nMaterial(0),
      m_bStale(1) {
    SetInputDefaults();
    // Replaces the 1.0 that SetInputDefaults has just stored; OnNewDocument brings the 1.0 back
    // unless the remembered values supply a K factor.
    m_dKFactor = 0.0;
    m_bAvgFanning = 1;
    m_astrPipeNames.push_back("User defined");
    m_Fluids.Resize(1);
}

CPipeDoc::~CPipeDoc() {
    m_pPipeDiameters.reset();
    if (!m_bRememberValues)
        return;
    // Values are stored by position alone, so reordering kRememberedValues would load existing
    // settings into the wrong fields.
    double v[kValueCount];
    for (int i = 0; i < kValueCount; ++i)
        v[i] = this->*kRememberedValues[i];
    CSettings::WriteProfileString(CSettings::kOptions, CSettings::kValues,
                                  JoinDoubles(v, kValueCount));
}

void CPipeDoc::SetInputDefaults() {
    m_dReynolds = 0;
    m_dDensity = 1.0;
    m_dFriction = 0;
    m_dViscosity = 1e-6;
    m_dLength = 10.0;
    m_dDiameter = 0.0254;
    m_dRoughness = 1e-5;
    m_dKFactor = 1.0;
    m_dVolumeFlow = 0.01;
    m_dMassFlow = 0.01;
    m_dPressureDrop = 0;
    m_dVelocity = 0;
    m_dPressure = 101325;
    m_dTemperature = 298.15;
    m_dFlowArea = 0;
    m_nInputMode = InputVolumeFlow;
    m_nFluid = 0;
    // With a count of 0, EvaluateFluid falls back to fluid 0, the user's own values, until the
    // count is set again.
    m_nFluidCount = 0;
    m_bRangeReset = 0;
}

bool CPipeDoc::OnNewDocument() {
    SetInputDefaults();
    for (float& r : m_fMaterialRoughness)
        r = 1e-5f;
    m_strFluidName = "User Defined";
    m_strConduitName = "User defined full pipe";
    m_bAvgFanning = CSettings::GetProfileInt(CSettings::kOptions, CSettings::kFfavg, 1) ? 1 : 0;

    const std::string values = CSettings::GetProfileString(CSettings::kOptions, CSettings::kValues);
    if (!values.empty()) {
        double v[kValueCount];
        const int n = ScanDoubles(values, v, kValueCount);
        // A list shorter than kValueCount leaves the remaining fields at their defaults.
        for (int i = 0; i < n; ++i)
            this->*kRememberedValues[i] = v[i];
    }
    return true;
}

std::int16_t CPipeDoc::EvaluateFluid() {
    if (m_nFluid > m_nFluidCount - 1)
        m_nFluid = m_nFluidCount > 0 ? static_cast<std::int16_t>(m_nFluidCount - 1) : 0;
    // The count follows the last load or edit; never index past what is held.
    if (m_nFluid > m_Fluids.GetSize() - 1)
        m_nFluid = static_cast<std::int16_t>(m_Fluids.GetSize() > 0 ? m_Fluids.GetSize() - 1 : 0);
    if (m_nFluid <= 0)
        return 0; // the user's own density and viscosity: nothing to evaluate

    CFluProp& rec = m_Fluids.GetFluid(m_nFluid);
    float t = static_cast<float>(m_dTemperature);
    float p = static_cast<float>(m_dPressure);
    float rho = 0, mu = 0;
    EvaluateRecord(rec, t, p, rho, mu);
    // The outputs are stored whatever the status, so even a failed evaluation changes the
    // document; Calculate's snapshot is what can undo it.
    m_dViscosity = mu;
    m_dDensity = rho;
    m_bRangeReset = (g_nPropStatus == 2100 || g_nPropStatus == 2101) ? 1 : 0;
    // Temperature and pressure come back through single precision: 298.15 returns as about
    // 298.149994 even if the evaluation leaves it alone.
    m_dTemperature = t;
    m_dPressure = p;
    m_bStale = 1;
    return g_nPropStatus;
}

// Each check is written as a negated comparison so that NaN fails it too, and the first one to
// fail decides the code. Density and viscosity must be positive on entry even when a selected
// fluid is about to replace them.
std::int16_t CPipeDoc::SolveFlow() {
    m_bStale = 1;
    const double L = m_dLength, D = m_dDiameter, e = m_dRoughness, K = m_dKFactor;
    if (!(L > 0))
        return -1001;
    if (!(D > 0))
        return -1002;
    const bool smooth = m_bSmoothWall && e == 0;
    if (!(e > 0) && !smooth)
        return -1003;
    if (!(m_dDensity > 0))
        return -1004;
    if (!(m_dViscosity > 0))
        return -1005;
    const double eD = e / D;
    // With D = 0.0254 the largest roughness accepted is 0.06 * 0.0254 = 0.001524.
    if (!(eD > 1e-10 && eD <= 0.06) && !smooth)
        return -1006;
    if (!(K >= 0 && K <= 1e10))
        return -1007;

    const double A = FlowArea();
    const double LD = L / D;

    // An input mode the calculator cannot set leaves everything as it was,
    // the fluid's properties included.
    if (m_nInputMode < InputVolumeFlow || m_nInputMode > InputPressureDrop)
        return -1010;

    const std::int16_t s = EvaluateFluid();
    if (s < 0)
        return s;
    // Read only now, because EvaluateFluid may just have replaced both.
    const double rho = m_dDensity, mu = m_dViscosity;
    double f = 0;

    switch (m_nInputMode) {
    case InputMassFlow:
    case InputVolumeFlow:
    case InputVelocity:
        // All three flow modes are reduced to volume flow and velocity first. The default 0.01
        // through D = 0.0254 (area about 5.067e-4) gives a velocity near 19.74 and, with density 1
        // and viscosity 1e-6, a Reynolds number near 501,000.
        if (m_nInputMode == InputMassFlow)
            m_dVolumeFlow = m_dMassFlow / rho;
        if (m_nInputMode == InputVelocity)
            m_dVolumeFlow = m_dVelocity * A;
        else
            m_dVelocity = m_dVolumeFlow / A;
        m_dReynolds = rho / mu * m_dVelocity * D;
        if (!(m_dReynolds > 0))
            return -1010;
        f = FrictionFactor(m_bAvgFanning != 0);
        // This is (K + 4 f L/D) * rho V^2 / 2 with the factor 4 taken out of the bracket, hence K
        // * 0.25 and the closing 2.0.
        m_dPressureDrop = (K * 0.25 + f * LD) * rho * m_dVelocity * m_dVelocity * 2.0;
        break;
    case InputPressureDrop: {
        if (!(m_dPressureDrop > 0))
            return -1010;
        // Velocity and f depend on each other, so f starts from a guess and each pass solves for
        // V, then refreshes f. V starts at 0, which makes the first relative change 1, so at least
        // two passes run.
        f = 0.008;
        double V = 0;
        bool converged = false;
        CConduitFriction friction(D, e, m_bSmoothWall != 0);
        for (int pass = 0; pass < kMaxPressureDropPasses && !converged; ++pass) {
            const double Vold = V;
            const double X = (m_dPressureDrop / rho) / ((K * 0.25 + f * LD) * 2.0);
            if (!(X > 0))
                return -1020;
            V = std::sqrt(X);
            m_dVelocity = V;
            m_dVolumeFlow = V * A;
            m_dReynolds = rho / mu * D * V;
            if (!(m_dReynolds > 0))
                return -1010;
            f = friction.At(m_dReynolds, m_bAvgFanning != 0);
            converged = std::fabs(V - Vold) / V <= 1e-8;
        }
        if (!converged) {
            // Passes that alternate across a jump of f never settle.
            m_dFriction = f;
            // Without averaging, f leaves 16/Re for the turbulent value at Re 2000, which is such
            // a jump. The last pass's values stay in the fields, but the mass flow is not updated.
            return -1020;
        }
        break;
    }
    default:
        return -1010;
    }

    m_dReynolds = rho / mu * D * m_dVelocity;
    m_dFriction = f;
    m_dMassFlow = rho * m_dVolumeFlow;
    return s;
}

// The snapshot has to come before SolveFlow, which overwrites inputs as well as results. Views are
// notified only when the status is not negative and the results fit.
std::int16_t CPipeDoc::Calculate() {
    const CDocumentState before(*this);
    const std::int16_t s = SolveFlow();
    // A complete solve delivers all its results; a failed one those it wrote.
    if (!ResultsFitTheCalculator(*this, before, s >= 0)) {
        before.Restore(*this);
        // The snapshot does not carry this flag, so it is set here.
        m_bStale = 1;
        return kResultOutOfRange;
    }
    if (s < 0)
        return s;
    // A positive status keeps the results and still notifies the views, but they stay marked
    // stale.
    if (s == 0)
        m_bStale = 0;
    UpdateAllViews(nullptr);
    return s;
}

double CPipeDoc::FlowArea() const {
    return m_dFlowArea > 0 ? m_dFlowArea : m_dDiameter * m_dDiameter * 0.7853981635;
}

// Builds a new CConduitFriction on every call, so nothing is shared between calls; the
// pressure-drop iteration keeps its own object for that reason.
double CPipeDoc::FrictionFactor(bool average) const {
    return CConduitFriction(m_dDiameter, m_dRoughness, m_bSmoothWall != 0).At(m_dReynolds, average);
}

// The limits match those in CConduitFriction::At: exactly 2000 is already transition and exactly
// 3800 turbulent. The name ignores m_bAvgFanning, so Re 2500 reads as transition even when f is
// the plain turbulent value.
const char* CPipeDoc::RegimeName(double reynolds) {
    if (reynolds < 2000.0)
        return " Laminar";
    if (reynolds < 3800.0)
        return " Transition";
    return " Turbulent";
}
