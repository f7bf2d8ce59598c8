#include "calc/ConduitFriction.h"

#include "calc/PipeDoc.h"

#include <cmath>

double CConduitFriction::At(double Re, bool average) {
    if (!(Re > 0) || !(m_e > 0))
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
    const double w = (Re - 2000.0) * 0.0005555555555555556;
    return (1.0 - w) * 16.0 / Re + w * m_fTop;
}

double CConduitFriction::Turbulent(double Re) {
    // 1/sqrt(f) = 2.28 - 4 log10(e/D + 4.67/(Re sqrt(f))) in natural logarithms.
    if (!m_bC0) {
        m_c0 = 1.737 * std::log(m_D / m_e) + 2.28;
        m_bC0 = true;
    }
    double f = 1.0 / (m_c0 * m_c0);
    for (int pass = 0; pass < CPipeDoc::kMaxFrictionPasses; ++pass) {
        const double fOld = f;
        const double c = m_c0 - 1.737 * std::log(1.0 + 4.67 * m_D / (m_e * Re * std::sqrt(fOld)));
        f = 1.0 / (c * c);
        if (std::fabs(f - fOld) / f <= 1e-7)
            break;
    }
    return f;
}
