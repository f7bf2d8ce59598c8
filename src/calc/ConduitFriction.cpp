/*
 * Works out the Fanning friction factor from Reynolds number and roughness. At picks the law for
 * the range: 16/Re, the iterated turbulent value or a weighted mix of the two. Turbulent hands a
 * zero roughness to Smooth, since its own constant needs the logarithm of D/e. That constant and
 * the value at 3800 are kept after first use, which holds because D and e stay fixed for the life
 * of an object.
 */
#include "calc/ConduitFriction.h"

#include "calc/PipeDoc.h"

#include <cmath>
#include <limits>

double CConduitFriction::Factor(double Re, double relativeRoughness, bool average) {
    // The negated comparisons also catch NaN, which fails every ordered comparison.
    if (!(Re > 0) || !(relativeRoughness >= 0) || std::isinf(relativeRoughness))
        return std::numeric_limits<double>::quiet_NaN();
    return CConduitFriction(1.0, relativeRoughness, true).At(Re, average);
}

double CConduitFriction::At(double Re, bool average) {
    if (!(Re > 0) || !(m_e > 0 || (m_bSmooth && m_e == 0)))
        return 0.001;
    if (Re < 2000.0)
        return 16.0 / Re;
    if (!(average && Re < 3800.0))
        return Turbulent(Re);
    // The blend uses the turbulent value at 3800, not at Re.
    if (!m_bTop) {
        m_fTop = Turbulent(3800.0);
        m_bTop = true;
    }
    // The weight runs from 0 at Re 2000 to 1 at 3800: Re 2900 gives 900/1800 = 0.5, so half of
    // 16/2900 plus half of m_fTop.
    const double w = (Re - 2000.0) * 0.0005555555555555556;
    return (1.0 - w) * 16.0 / Re + w * m_fTop;
}

double CConduitFriction::Turbulent(double Re) {
    // 1/sqrt(f) = 2.28 - 4 log10(e/D + 4.67/(Re sqrt(f))) in natural logarithms.
    if (m_e == 0)
        return Smooth(Re);
    if (!m_bC0) {
        m_c0 = 1.737 * std::log(m_D / m_e) + 2.28;
        m_bC0 = true;
    }
    double f = 1.0 / (m_c0 * m_c0);
    for (int pass = 0; pass < CPipeDoc::kMaxFrictionPasses; ++pass) {
        const double fOld = f;
        // With e/D taken out of the logarithm, only this correction depends on Re and f.
        const double c = m_c0 - 1.737 * std::log(1.0 + 4.67 * m_D / (m_e * Re * std::sqrt(fOld)));
        f = 1.0 / (c * c);
        if (std::fabs(f - fOld) / f <= 1e-7)
            break;
    }
    return f;
}

double CConduitFriction::Smooth(double Re) {
    // e/D = 0: 1/sqrt(f) = 2.28 + 4 log10(Re sqrt(f) / 4.67), iterated from
    // the Blasius value, which lies within a few per cent of it.
    double f = 0.0791 / std::pow(Re, 0.25);
    for (int pass = 0; pass < CPipeDoc::kMaxFrictionPasses; ++pass) {
        const double fOld = f;
        const double c = 2.28 + 1.737 * std::log(Re * std::sqrt(fOld) / 4.67);
        f = 1.0 / (c * c);
        if (std::fabs(f - fOld) / f <= 1e-7)
            break;
    }
    return f;
}
