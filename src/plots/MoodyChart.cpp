/*
 * Fills the data of a Moody chart by evaluating the program's friction factor on a scratch copy of
 * the document, one Reynolds number at a time. Compute makes one CScratchDoc per call and passes
 * it to Curve, which sets its own diameter, roughness and Reynolds number in it. The laminar line
 * and the family are kept between calls until the blend switch changes, while the case's curve and
 * point are redone on each call. ReynoldsSteps supplies the grid of each curve.
 */
#include "plots/MoodyChart.h"

#include "plots/ScratchDoc.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest e/D the calculation admits.
constexpr double kMaxRelativeRoughness = 0.06;
constexpr double kMinRelativeRoughness = 1e-10;

// Leaves its last diameter, roughness and Reynolds number in doc, so doc must be a scratch
// document. With a diameter of 1 the roughness is itself e/D.
CFrictionCurve Curve(CScratchDoc& doc, double diameter, double roughness,
                     const std::vector<double>& reynolds, bool average) {
    CFrictionCurve c;
    c.dRelativeRoughness = roughness / diameter;
    doc.m_dDiameter = diameter;
    doc.m_dRoughness = roughness;
    c.adReynolds = reynolds;
    c.adFanning.reserve(reynolds.size());
    for (double re : reynolds) {
        doc.m_dReynolds = re;
        c.adFanning.push_back(doc.FrictionFactor(average));
    }
    return c;
}

} // namespace

const std::vector<double>& CMoodyChart::Family() {
    static const std::vector<double> family = {1e-6, 1e-5, 5e-5, 1e-4, 2e-4, 5e-4,
                                               1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2};
    return family;
}

std::vector<double> CMoodyChart::ReynoldsSteps(double reFrom, double reTo) {
    std::vector<double> steps;
    // The negated comparisons also turn away NaN; a bad range gives an empty list.
    if (!(reFrom > 0) || !(reTo > reFrom) || !std::isfinite(reTo))
        return steps;
    const double decades = std::log10(reTo / reFrom);
    // At least two points, so that n - 1 below is never zero. From 2000 to 1e8 there are 4.699
    // decades: 187.96 is rounded up to 188, and one more for the start makes 189 points.
    const int n = std::max(2, static_cast<int>(std::ceil(decades * kPointsPerDecade)) + 1);
    steps.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        // The end is stored as given, since pow could miss it by a rounding error.
        steps.push_back(i == n - 1 ? reTo : reFrom * std::pow(reTo / reFrom, t));
    }
    return steps;
}

bool CMoodyChart::Compute(const CPipeDoc& doc) {
    CScratchDoc scratch(doc);
    const bool average = doc.m_bAvgFanning != 0;
    // Compared before m_bAverage takes the new value on the next line.
    const bool family = m_aFamily.empty() || average != m_bAverage;
    m_bAverage = average;

    if (family) {
        // The laminar branch holds below 2000 exactly: its last point is
        // the largest number below the bound.
        std::vector<double> laminar = ReynoldsSteps(kReynoldsFrom, kLaminarBound);
        if (!laminar.empty())
            laminar.back() = std::nextafter(kLaminarBound, 0.0);
        m_laminar = Curve(scratch, 1.0, 1e-3, laminar, m_bAverage);
        // Replaces the 1e-3 that Curve was given: the line stands for no particular roughness.
        m_laminar.dRelativeRoughness = 0;

        const std::vector<double> turbulent = ReynoldsSteps(kLaminarBound, kReynoldsTo);
        m_aFamily.clear();
        for (double eD : Family())
            m_aFamily.push_back(Curve(scratch, 1.0, eD, turbulent, m_bAverage));
    }

    m_bCasePoint = std::isfinite(doc.m_dReynolds) && doc.m_dReynolds > 0 &&
                   std::isfinite(doc.m_dFriction) && doc.m_dFriction > 0;
    m_dCaseReynolds = m_bCasePoint ? doc.m_dReynolds : 0;
    m_dCaseFanning = m_bCasePoint ? doc.m_dFriction : 0;

    // The case's own curve reaches its point also outside the usual range.
    const double reFrom = m_bCasePoint ? std::min(kReynoldsFrom, m_dCaseReynolds) : kReynoldsFrom;
    const double reTo = m_bCasePoint ? std::max(kReynoldsTo, m_dCaseReynolds) : kReynoldsTo;
    m_case = CFrictionCurve{};
    const double D = doc.m_dDiameter, e = doc.m_dRoughness;
    if (std::isfinite(D) && std::isfinite(e) && D > 0 && e > 0) {
        const double eD = e / D;
        // An e/D of 0.06 still gets a curve; outside the limits m_case stays empty, as reset
        // above.
        if (eD > kMinRelativeRoughness && eD <= kMaxRelativeRoughness)
            m_case = Curve(scratch, D, e, ReynoldsSteps(reFrom, reTo), m_bAverage);
    }
    return family;
}
