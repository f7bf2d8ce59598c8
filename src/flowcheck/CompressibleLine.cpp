#include "flowcheck/CompressibleLine.h"

#include "calc/ConduitFriction.h"
#include "calc/PipeDoc.h"
#include "flowcheck/CompressibilityCheck.h"
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "fluids/Properties.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Fixed figures, a point whatever the locale.
std::string Fixed(double v, int decimals) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

// A mass flow with four significant figures, in kg/s.
std::string MassFlowText(double m) {
    const int decimals = m >= 1000 ? 0 : m >= 100 ? 1 : m >= 10 ? 2 : m >= 1 ? 3 : 5;
    return Fixed(m, decimals) + " kg/s";
}

// The evaluation's program-wide words, put back afterwards: the solve must
// leave the status of the case as the calculation left it. The label is
// kept in a string of the thread's own that keeps its storage from one solve
// to the next (a solve never runs inside another on one thread), so saving
// it allocates nothing.
class CSavedWords {
  public:
    CSavedWords() : m_nStatus(g_nPropStatus), m_bIgnored(g_bPressureIgnored) {
        Label().assign(g_strMathErr);
    }
    ~CSavedWords() {
        g_nPropStatus = m_nStatus;
        g_bPressureIgnored = m_bIgnored;
        g_strMathErr.assign(Label());
    }
    CSavedWords(const CSavedWords&) = delete;
    CSavedWords& operator=(const CSavedWords&) = delete;

  private:
    static std::string& Label() {
        thread_local std::string s;
        return s;
    }
    std::int16_t m_nStatus, m_bIgnored;
};

// The record's density at T and p, Pa; beyond its range the ideal-gas law
// from the nearest state inside it. NaN when the method fails.
struct RecordGas {
    CFluProp* rec;
    double T;
    double operator()(double p) const {
        const double pLo = rec->m_nPMin * 1e3, pHi = rec->m_nPMax * 1e3;
        const double tLo = rec->m_nTMin, tHi = rec->m_nTMax;
        const double pIn = std::clamp(p, pLo, pHi), tIn = std::clamp(T, tLo, tHi);
        float t = static_cast<float>(tIn), pp = static_cast<float>(pIn);
        g_nPropStatus = 0;
        const double rho = Density(*rec, t, pp);
        if (g_nPropStatus < 0 || !(rho > 0))
            return std::nan("");
        return rho * (p / static_cast<double>(pp)) * (static_cast<double>(t) / T);
    }
};

// The record's density carried through the solve as rho = p c(p), c(p)
// interpolated (barycentric form, Chebyshev nodes) from kNodes evaluations
// of the record between kLowestFraction of the inlet pressure (or the
// lowest pressure of the record's range, if higher) and the inlet pressure. A gas's c = M / (Z R T)
// is a smooth, nearly linear function of the pressure at one temperature, so the interpolant
// follows the record within its single precision, and a solve that needs a few hundred densities
// costs a handful of evaluations of the equation of state. Below the lowest node c is held at its
// value there, as the record's own range limit holds it.
class CDensityFit {
  public:
    static constexpr int kNodes = 5;
    static constexpr double kLowestFraction = 0.02;

    // False when the record fails at a node.
    bool Fit(const RecordGas& gas, double p1) {
        m_dLo = std::max(kLowestFraction * p1, gas.rec->m_nPMin * 1e3);
        if (!(m_dLo < 0.9 * p1))
            m_dLo = 0.9 * p1;
        m_dSpan = p1 - m_dLo;
        // Just above the inlet (a difference quotient there) the polynomial
        // carries on; below the lowest node c stays.
        m_dTop = 1.0 + 0.02 * (m_dLo + m_dSpan) / m_dSpan;
        const CNodes& nodes = Nodes();
        for (int j = 0; j < kNodes; ++j) {
            m_aX[j] = nodes.x[j];
            m_aW[j] = nodes.w[j];
            const double p = m_dLo + 0.5 * (m_aX[j] + 1.0) * m_dSpan;
            m_aC[j] = gas(p) / p;
            if (!(m_aC[j] > 0))
                return false;
            m_aWC[j] = m_aW[j] * m_aC[j];
        }
        return true;
    }
    // The terms are formed apart from their sums, so that the divisions,
    // which are most of the cost, can go two at a time; the sums keep their
    // order.
    double operator()(double p) const {
        const double t = std::clamp(2.0 * (p - m_dLo) / m_dSpan - 1.0, -1.0, m_dTop);
        double d[kNodes];
        for (int j = 0; j < kNodes; ++j)
            d[j] = t - m_aX[j];
        for (int j = 0; j < kNodes; ++j)
            if (d[j] == 0)
                return p * m_aC[j];
        double a[kNodes], b[kNodes];
        for (int j = 0; j < kNodes; ++j) {
            a[j] = m_aWC[j] / d[j];
            b[j] = m_aW[j] / d[j];
        }
        double num = 0, den = 0;
        for (int j = 0; j < kNodes; ++j) {
            num += a[j];
            den += b[j];
        }
        return p * num / den;
    }

  private:
    // The nodes on [-1, 1] and their weights, worked out once.
    struct CNodes {
        double x[kNodes], w[kNodes];
    };
    static const CNodes& Nodes() {
        static const CNodes nodes = [] {
            CNodes n{};
            for (int j = 0; j < kNodes; ++j) {
                const double a = (2 * j + 1) * 3.141592653589793 / (2 * kNodes);
                n.x[j] = std::cos(a);
                n.w[j] = (j % 2 ? -1.0 : 1.0) * std::sin(a);
            }
            return n;
        }();
        return nodes;
    }

    double m_dLo = 0, m_dSpan = 1, m_dTop = 1;
    double m_aX[kNodes] = {}, m_aW[kNodes] = {}, m_aC[kNodes] = {};
    double m_aWC[kNodes] = {}; // m_aW * m_aC
};

// The record's densities a gas line needs, kept from the last lines this
// thread solved: a batch solves many lines of a few fluids at a few states,
// and the record's evaluations there give the same numbers each time (a
// density depends on nothing but the record's data, the temperature and the
// pressure). The record is held as the copy the evaluations use.
struct CRecordDensity {
    CFluProp rec;
    std::uint64_t nT = 0, nP = 0; // the bits of the temperature and pressure
    bool bKnown = false;
    double dRho1 = 0;          // at the inlet
    std::int16_t bIgnored = 0; // g_bPressureIgnored after the inlet's evaluation
    bool bFitted = false;      // fit holds the record's density
    CDensityFit fit;
};

// A few states are kept, so that a list whose rows take turns between
// fluids (or between states of one) fits each once; the oldest goes first.
constexpr int kKeptStates = 4;

CRecordDensity& RecordDensity(const CFluProp& src, double T, double P) {
    thread_local CRecordDensity kept[kKeptStates];
    thread_local int next = 0;
    const auto t = std::bit_cast<std::uint64_t>(T), p = std::bit_cast<std::uint64_t>(P);
    for (CRecordDensity& m : kept)
        if (m.bKnown && m.nT == t && m.nP == p && m.rec.SameData(src))
            return m;
    CRecordDensity& m = kept[next];
    next = (next + 1) % kKeptStates;
    m.bKnown = false;
    m.rec = src;
    const RecordGas gas{&m.rec, T};
    m.dRho1 = gas(P);
    m.bIgnored = g_bPressureIgnored;
    // Only a method that follows the pressure is fitted.
    m.bFitted = !m.bIgnored && m.dRho1 > 0 && m.fit.Fit(gas, P);
    m.nT = t;
    m.nP = p;
    m.bKnown = true;
    return m;
}

} // namespace

std::int16_t CCompressibleLine::Solve(const CPipeDoc& doc, int model, double heatCapacityRatio) {
    m_Line = CGasLine();
    m_nStatus = 0;
    m_nVerdict = NotJudged;
    m_dLossRatio = 0;
    m_bIdealGas = false;
    if (!CCompressibilityCheck::IsGasLike(doc))
        return 0;

    CSavedWords saved;
    const double T = doc.GivenTemperature(), P = doc.GivenPressure();
    CGasLine& g = m_Line;
    g.m_nModel = model;
    g.m_dHeatCapacityRatio = heatCapacityRatio;
    g.m_dLength = doc.m_dLength;
    g.m_dDiameter = doc.m_dDiameter;
    g.m_dFlowArea = doc.FlowArea();
    g.m_dKFactor = doc.m_dKFactor;
    g.m_dTemperature = T;
    g.m_dPressure = P;
    g.m_dViscosity = doc.m_dViscosity;

    // The callables hold no more than a pointer or two, so setting them
    // allocates nothing; they point into this call's state and are cleared
    // after the solve.
    const bool record = doc.m_nFluid > 0 && doc.m_nFluid < doc.m_Fluids.GetSize();
    if (record) {
        CRecordDensity& known = RecordDensity(doc.m_Fluids.GetFluid(doc.m_nFluid), T, P);
        const double rho1 = known.dRho1;
        if (known.bIgnored || !(rho1 > 0)) {
            // A method that does not follow the pressure: the ideal-gas law
            // from the inlet's density (or the calculation's).
            m_bIdealGas = true;
            const double base = rho1 > 0 ? rho1 : doc.m_dDensity;
            g.m_Density = [base, P](double p) { return base * p / P; };
        } else if (known.bFitted) {
            const CDensityFit* fit = &known.fit;
            g.m_Density = [fit](double p) { return (*fit)(p); };
        } else {
            g.m_Density = RecordGas{&known.rec, T};
        }
    } else {
        m_bIdealGas = true;
        const double base = doc.m_dDensity;
        g.m_Density = [base, P](double p) { return base * p / P; };
    }
    // One friction object for the whole solve: what it works out once is the
    // same number at every call.
    const double e = doc.m_dRoughness;
    const bool average = doc.m_bAvgFanning != 0;
    CConduitFriction friction(doc.m_dDiameter, e, doc.m_bSmoothWall != 0 && e == 0);
    g.m_Friction = [&friction, average](double Re) { return friction.At(Re, average); };

    int given = CGasLine::GivenMassFlow;
    double value = doc.m_dMassFlow;
    switch (doc.m_nInputMode) {
    case CPipeDoc::InputVolumeFlow:
        given = CGasLine::GivenVolumeFlow;
        value = doc.m_dVolumeFlow;
        break;
    case CPipeDoc::InputVelocity:
        given = CGasLine::GivenVelocity;
        value = doc.m_dVelocity;
        break;
    case CPipeDoc::InputPressureDrop:
        given = CGasLine::GivenPressureDrop;
        value = doc.m_dPressureDrop;
        break;
    default:
        break;
    }
    m_nStatus = g.Solve(given, value);
    g.m_Density = nullptr;
    g.m_Friction = nullptr;
    if (m_nStatus == 0) {
        m_dLossRatio = g.m_dPressureDrop / P;
        m_nVerdict = m_dLossRatio < kFineLimit ? Fine : UseCompressible;
    } else if (m_nStatus == CGasLine::kChoked ||
               (given == CGasLine::GivenPressureDrop && !(value < P))) {
        m_nVerdict = NotValid;
    }
    return m_nStatus;
}

const char* CCompressibleLine::KeyOf(int verdict) {
    switch (verdict) {
    case Fine:
        return "fine";
    case UseCompressible:
        return "use_compressible";
    case NotValid:
        return "not_valid";
    default:
        return nullptr;
    }
}

std::string CCompressibleLine::Text() const {
    if (m_nStatus == CGasLine::kChoked) {
        std::string s = "choked: the flow cannot pass this line at these pressures";
        if (m_Line.m_dChokedMassFlow > 0)
            s += " (largest mass flow " + MassFlowText(m_Line.m_dChokedMassFlow) + ")";
        return s;
    }
    if (m_nVerdict == NotValid)
        return "not valid: the pressure drop is not less than the pressure";
    if (m_nVerdict != UseCompressible)
        return {};
    return "Pressure drop " + Fixed(m_dLossRatio * 100.0, 1) +
           " % of the pressure (compressible flow): use the compressible result.";
}
