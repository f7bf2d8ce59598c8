// Adiabatic (Fanno) flow of CGasLine: an ideal gas of ratio of heat
// capacities k with the compressibility factor of the inlet, in a line of
// constant section with friction and no heat exchange. With
//     phi(M) = (1 - M^2) / (k M^2) + (k + 1) / (2 k) ln[(k + 1) M^2 / (2 + (k - 1) M^2)],
// the resistance 4 f L* / D that takes the gas from Mach M to Mach 1, a
// line of resistance N takes it from M1 to M2 with phi(M2) = phi(M1) - N,
// and p2 / p1 = (M1 / M2) sqrt(Y1 / Y2), T2 / T1 = Y1 / Y2, Y = 2 + (k - 1) M^2
// (Shapiro, "The Dynamics and Thermodynamics of Compressible Fluid Flow",
// 1953, chapter 6).
#include "flowcheck/BracketedRoot.h"
#include "flowcheck/GasLine.h"

#include <cmath>

namespace {

double Phi(double M, double k) {
    const double m2 = M * M;
    return (1.0 - m2) / (k * m2) +
           (k + 1.0) / (2.0 * k) * std::log((k + 1.0) * m2 / (2.0 + (k - 1.0) * m2));
}

// dphi/dM = 4 (M^2 - 1) / (k M^3 (2 + (k - 1) M^2)): below zero for M < 1.
double PhiSlope(double M, double k) {
    const double m2 = M * M;
    return 4.0 * (m2 - 1.0) / (k * m2 * M * (2.0 + (k - 1.0) * m2));
}

// The subsonic Mach number of phi(M) = target (> 0), by Newton's steps kept
// inside [lo, 1).
double MachOfPhi(double target, double k, double lo) {
    double a = lo, b = 1.0;
    double M = lo > 0 ? lo : 0.5;
    if (!(M > 0))
        M = 1e-6;
    for (int pass = 0; pass < 100; ++pass) {
        const double r = Phi(M, k) - target;
        if (r > 0)
            a = M;
        else
            b = M;
        double next = M - r / PhiSlope(M, k);
        if (!(next > a && next < b))
            next = 0.5 * (a + b);
        if (std::fabs(next - M) <= 1e-14 * M)
            return next;
        M = next;
    }
    return M;
}

} // namespace

// Mach 1 at the outlet: phi(M1) = N, N depending on the flux through the
// friction factor.
std::int16_t CGasLine::AdiabaticChoke() {
    const double k = m_dHeatCapacityRatio;
    const double a1 = std::sqrt(k * m_dPressure / m_dRho1);
    double M1 = 0.1;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double N = ResistanceNumber(M1 * m_dRho1 * a1);
        const double next = MachOfPhi(N, k, 0.0);
        const bool settled = std::fabs(next - M1) <= kTolerance * next;
        M1 = next;
        if (settled) {
            const double y1 = 2.0 + (k - 1.0) * M1 * M1;
            m_dChokedMassFlow = M1 * m_dRho1 * a1 * m_dFlowArea;
            m_dChokedOutletPressure = m_dPressure * M1 * std::sqrt(y1 / (k + 1.0));
            return 0;
        }
    }
    return kNoSolution;
}

double CGasLine::OutletMach(double M1, double N) const {
    const double target = Phi(M1, m_dHeatCapacityRatio) - N;
    return target > 0 ? MachOfPhi(target, m_dHeatCapacityRatio, M1) : 0.0;
}

std::int16_t CGasLine::AdiabaticByFlow(double G) {
    const double k = m_dHeatCapacityRatio;
    const double M1 = G / (m_dRho1 * std::sqrt(k * m_dPressure / m_dRho1));
    if (!(M1 < 1.0))
        return kChoked;
    const double M2 = OutletMach(M1, ResistanceNumber(G));
    return M2 > 0 ? AdiabaticOutlet(G, M1, M2) : kChoked;
}

std::int16_t CGasLine::AdiabaticByPressure(double p2) {
    if (p2 < m_dChokedOutletPressure)
        return kChoked;
    const double k = m_dHeatCapacityRatio, ratio = p2 / m_dPressure;
    const double a1 = std::sqrt(k * m_dPressure / m_dRho1);
    // The outlet pressure falls as the inlet Mach number rises, the line's
    // resistance following the flux through the friction factor; a Mach
    // number past the line's choking one counts as the lowest outlet.
    auto excess = [&](double M1) {
        const double M2 = OutletMach(M1, ResistanceNumber(M1 * m_dRho1 * a1));
        if (!(M2 > 0))
            return -ratio;
        const double y1 = 2.0 + (k - 1.0) * M1 * M1, y2 = 2.0 + (k - 1.0) * M2 * M2;
        return M1 / M2 * std::sqrt(y1 / y2) - ratio;
    };
    const double Mmax = m_dChokedMassFlow / m_dFlowArea / (m_dRho1 * a1);
    const double hi = Mmax, lo = 1e-9 * Mmax;
    const double fhi = excess(hi), flo = excess(lo);
    double M1 = hi;
    if (flo > 0 && fhi < 0) {
        bool ok = false;
        M1 = BracketedRoot(excess, lo, flo, hi, fhi, kTolerance * Mmax, kMaxPasses, ok);
        if (!ok)
            return kNoSolution;
    } else if (!(fhi >= 0 && fhi <= kTolerance)) {
        return flo > 0 ? kChoked : kNoSolution;
    }
    const double G = M1 * m_dRho1 * a1;
    const double M2 = OutletMach(M1, ResistanceNumber(G));
    return M2 > 0 ? AdiabaticOutlet(G, M1, M2) : kChoked;
}

std::int16_t CGasLine::AdiabaticOutlet(double G, double M1, double M2) {
    const double k = m_dHeatCapacityRatio;
    const double y1 = 2.0 + (k - 1.0) * M1 * M1, y2 = 2.0 + (k - 1.0) * M2 * M2;
    const double p2 = m_dPressure * M1 / M2 * std::sqrt(y1 / y2);
    const double t2 = m_dTemperature * y1 / y2;
    m_dMassFlow = G * m_dFlowArea;
    m_dVolumeFlow = m_dMassFlow / m_dRho1;
    m_dInletVelocity = G / m_dRho1;
    m_dOutletPressure = p2;
    // The ideal-gas law with the inlet's compressibility factor.
    m_dOutletDensity = m_dRho1 * (p2 / m_dPressure) * (m_dTemperature / t2);
    m_dOutletVelocity = G / m_dOutletDensity;
    m_dOutletTemperature = t2;
    m_dPressureDrop = m_dPressure - p2;
    m_dReynolds = G * m_dDiameter / m_dViscosity;
    m_dFanning = Fanning(m_dReynolds);
    m_dOutletMach = M2;
    return 0;
}
