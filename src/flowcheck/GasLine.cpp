#include "flowcheck/GasLine.h"

#include "flowcheck/BracketedRoot.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Relative step of the central difference for drho/dp: the densities of the
// records carry single precision, so the step stays well above 1e-7.
constexpr double kSlopeStep = 1e-3;
// The choke search works between these fractions of the inlet pressure.
constexpr double kLowestRatio = 1e-5;
// Steps of 0.9 from the inlet down to kLowestRatio of it: 0.9^110 < 1e-5.
// Counted as well, since for an inlet pressure near the smallest double
// kLowestRatio * p rounds to zero and 0.9 * p to p itself.
constexpr int kDownSteps = 110;
} // namespace

void CGasLine::Clear() {
    m_dMassFlow = m_dVolumeFlow = m_dInletVelocity = m_dInletDensity = 0;
    m_dOutletPressure = m_dOutletDensity = m_dOutletVelocity = m_dOutletTemperature = 0;
    m_dPressureDrop = m_dReynolds = m_dFanning = m_dOutletMach = 0;
    m_dChokedMassFlow = m_dChokedOutletPressure = 0;
    m_dRho1 = 0;
    m_nLastRe = 0;
    m_bLastFanning = false;
}

double CGasLine::Rho(double p) const {
    // The inlet's density, once known, is not asked again (the searches
    // start there, and the midpoint of the inlet and itself is the inlet).
    if (p == m_dPressure && m_dRho1 > 0)
        return m_dRho1;
    const double rho = m_Density(p);
    return rho > 0 && std::isfinite(rho) ? rho : kNaN;
}

double CGasLine::Fanning(double Re) const {
    // The outlet's step asks again for the flux the solve settled on.
    const auto bits = std::bit_cast<std::uint64_t>(Re);
    if (!m_bLastFanning || bits != m_nLastRe) {
        m_dLastFanning = m_Friction(Re);
        m_nLastRe = bits;
        m_bLastFanning = true;
    }
    return m_dLastFanning;
}

double CGasLine::ResistanceNumber(double G) const {
    const double Re = G * m_dDiameter / m_dViscosity;
    return 4.0 * Fanning(Re) * m_dLength / m_dDiameter + m_dKFactor;
}

std::int16_t CGasLine::Solve(int given, double value) {
    Clear();
    const double p1 = m_dPressure;
    if (!(m_dLength > 0) || !(m_dDiameter > 0) || !(m_dFlowArea > 0) || !(m_dKFactor >= 0) ||
        !(m_dTemperature > 0) || !(p1 > 0) || !(m_dViscosity > 0) || !std::isfinite(p1) ||
        !m_Density || !m_Friction || !(value > 0) || !std::isfinite(value))
        return kNoGasLine;
    if (m_nModel == Adiabatic && !(m_dHeatCapacityRatio > 1.0 && m_dHeatCapacityRatio < 2.0))
        return kNoGasLine;
    m_dRho1 = Rho(p1);
    if (!(m_dRho1 > 0))
        return kNoGasLine;
    m_dInletDensity = m_dRho1;

    double G = 0;
    switch (given) {
    case GivenVolumeFlow:
        G = m_dRho1 * value / m_dFlowArea;
        break;
    case GivenMassFlow:
        G = value / m_dFlowArea;
        break;
    case GivenVelocity:
        G = m_dRho1 * value;
        break;
    case GivenPressureDrop:
        if (!(value < p1))
            return kNoGasLine;
        break;
    default:
        return kNoGasLine;
    }
    std::int16_t s = 0;
    if (m_nModel == Adiabatic) {
        // The limit follows from the inlet state alone and bounds the search.
        s = AdiabaticChoke();
        if (s == 0)
            s = given == GivenPressureDrop ? AdiabaticByPressure(p1 - value) : AdiabaticByFlow(G);
        return s;
    }
    s = given == GivenPressureDrop ? IsothermalByPressure(p1 - value) : IsothermalByFlow(G);
    if (s != 0 && s != kChoked)
        return s;
    // The limit afterwards: where the gas's density is not known down to the
    // choking pressure it stays 0 (unknown), and the answer stands.
    const std::int16_t limit = IsothermalChoke();
    if (limit != 0)
        m_dChokedMassFlow = m_dChokedOutletPressure = 0;
    return s;
}

// ---- Isothermal flow ------------------------------------------------------

double CGasLine::Integral(double p2, double rho2) const {
    const double p1 = m_dPressure;
    return (p1 - p2) / 6.0 * (m_dRho1 + 4.0 * Rho(0.5 * (p1 + p2)) + rho2);
}

double CGasLine::DensitySlope(double p) const {
    const double h = kSlopeStep * p;
    return (Rho(p + h) - Rho(p - h)) / (2.0 * h);
}

// Where u = G / rho reaches sqrt(dp/drho): G^2 drho/dp = rho^2. For an ideal
// gas p* = G sqrt(p / rho); the passes correct for the compressibility.
double CGasLine::ChokePressure(double G) const {
    double p = G * std::sqrt(m_dPressure / m_dRho1);
    for (int pass = 0; pass < 20 && p > 0; ++pass) {
        const double rho = Rho(p), slope = DensitySlope(p);
        if (!(slope > 0) || !(rho > 0))
            return kNaN;
        const double next = p * G * std::sqrt(slope) / rho;
        const bool settled = std::fabs(next - p) <= 1e-10 * p;
        p = next;
        if (settled)
            break;
    }
    return p;
}

std::int16_t CGasLine::IsothermalChoke() {
    // Along the choking states p*, G(p*)^2 = rho*^2 / (drho/dp)*; the line's
    // limit is the one whose outlet state the line's resistance reaches.
    auto flux = [&](double p) { return Rho(p) / std::sqrt(DensitySlope(p)); };
    // The density at p is taken once and serves the flux, the integral and
    // the logarithm alike; the flux of the last step is kept for the root.
    double lastP = kNaN, lastG = kNaN;
    auto excess = [&](double r) {
        const double p = r * m_dPressure, rho = Rho(p);
        const double G = rho / std::sqrt(DensitySlope(p));
        lastP = p;
        lastG = G;
        const double N = ResistanceNumber(G);
        return Integral(p, rho) - G * G * (std::log(m_dRho1 / rho) + 0.5 * N);
    };
    // Down from half the inlet pressure until the line's resistance is
    // reached. The inlet end is needed only when half the inlet pressure
    // already lies past the limit (at the inlet the excess is -G^2 N / 2).
    double lo = 0.5, flo = excess(lo), hi = 1.0, fhi = 0;
    if (flo < 0) {
        while (flo < 0 && lo > kLowestRatio) {
            hi = lo;
            fhi = flo;
            lo *= 0.5;
            flo = excess(lo);
        }
    } else {
        fhi = excess(hi);
    }
    if (!(flo > 0) || !(fhi < 0))
        return kNoSolution;
    bool ok = false;
    const double r = BracketedRoot(excess, lo, flo, hi, fhi, kTolerance, kMaxPasses, ok);
    if (!ok)
        return kNoSolution;
    m_dChokedOutletPressure = r * m_dPressure;
    const double G = m_dChokedOutletPressure == lastP ? lastG : flux(m_dChokedOutletPressure);
    m_dChokedMassFlow = G * m_dFlowArea;
    return std::isfinite(m_dChokedMassFlow) ? 0 : kNoSolution;
}

std::int16_t CGasLine::IsothermalByFlow(double G) {
    const double p1 = m_dPressure;
    const double N = ResistanceNumber(G);
    auto residual = [&](double p2) {
        const double rho2 = Rho(p2);
        return Integral(p2, rho2) - G * G * (std::log(m_dRho1 / rho2) + 0.5 * N);
    };
    // The subsonic outlet lies between the choke pressure of this flux,
    // where the residual is largest, and the inlet, where it is -G^2 N / 2.
    const double fhi = -0.5 * G * G * N;
    if (!(fhi < 0))
        return IsothermalOutlet(G, p1);
    double lo = ChokePressure(G), flo = 0;
    if (std::isfinite(lo)) {
        if (!(lo > 0) || !(lo < p1))
            return kChoked;
        flo = residual(lo);
        if (!(flo >= 0))
            return std::isfinite(flo) ? kChoked : kNoGasLine;
    } else {
        // The gas's density is not known down to the choke pressure: down
        // from the inlet in steps until the residual changes sign.
        lo = p1;
        flo = fhi;
        for (int step = 0; flo < 0 && lo > kLowestRatio * p1 && step < kDownSteps; ++step) {
            lo *= 0.9;
            flo = residual(lo);
        }
        if (!(flo >= 0))
            return kNoGasLine;
    }
    bool ok = false;
    const double p2 = BracketedRoot(residual, lo, flo, p1, fhi, kTolerance * p1, kMaxPasses, ok);
    return ok ? IsothermalOutlet(G, p2) : kNoSolution;
}

std::int16_t CGasLine::IsothermalByPressure(double p2) {
    // G^2 = integral / (ln(rho1/rho2) + N/2), N depending on G through the
    // friction factor: passes from a start at a Fanning factor of 0.005.
    const double rho2 = Rho(p2);
    const double I = Integral(p2, rho2);
    if (!(I > 0) || !(rho2 > 0))
        return kNoGasLine;
    const double lnRho = std::log(m_dRho1 / rho2);
    double G = std::sqrt(I / (lnRho + 0.01 * m_dLength / m_dDiameter + 0.5 * m_dKFactor));
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double next = std::sqrt(I / (lnRho + 0.5 * ResistanceNumber(G)));
        if (!std::isfinite(next))
            return kNoSolution;
        const bool settled = std::fabs(next - G) <= kTolerance * next;
        G = next;
        if (settled) {
            // An outlet past the isothermal sound speed is the other root of
            // the same balance: the line chokes before the outlet reaches p2.
            if (G * G * DensitySlope(p2) > rho2 * rho2)
                return kChoked;
            return IsothermalOutlet(G, p2);
        }
    }
    return kNoSolution;
}

std::int16_t CGasLine::IsothermalOutlet(double G, double p2) {
    const double rho2 = Rho(p2);
    if (!(rho2 > 0))
        return kNoGasLine;
    m_dMassFlow = G * m_dFlowArea;
    m_dVolumeFlow = m_dMassFlow / m_dRho1;
    m_dInletVelocity = G / m_dRho1;
    m_dOutletPressure = p2;
    m_dOutletDensity = rho2;
    m_dOutletVelocity = G / rho2;
    m_dOutletTemperature = m_dTemperature;
    m_dPressureDrop = m_dPressure - p2;
    m_dReynolds = G * m_dDiameter / m_dViscosity;
    m_dFanning = Fanning(m_dReynolds);
    m_dOutletMach = G * std::sqrt(DensitySlope(p2)) / rho2;
    return 0;
}
