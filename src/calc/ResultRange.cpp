#include "calc/ResultRange.h"

#include "calc/DocumentState.h"
#include "calc/PipeDoc.h"
#include "fluids/MathGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace {
// The smallest factor to SI of a category: its unit with the largest numbers.
float SmallestFactor(CUnits::Category c) {
    float f = 1.0f;
    for (int i = 0; i < CUnits::Count(c); ++i)
        f = i == 0 ? CUnits::Factor(c, i) : std::min(f, CUnits::Factor(c, i));
    return f;
}
} // namespace

bool FitsEveryUnit(CUnits::Category c, double si) {
    if (!FitsFloat(si))
        return false;
    // Far enough inside the float range in the unit with the smallest factor
    // (by more than the rounding of any conversion), it fits in all of them:
    // the unit-by-unit check is needed only near the limit.
    static const auto smallest = [] {
        std::array<double, CUnits::CategoryCount> f{};
        for (int k = 0; k < CUnits::CategoryCount; ++k)
            f[static_cast<std::size_t>(k)] = SmallestFactor(static_cast<CUnits::Category>(k));
        return f;
    }();
    if (c >= 0 && c < CUnits::CategoryCount &&
        std::fabs(si) <= 0.5 * static_cast<double>(std::numeric_limits<float>::max()) *
                             smallest[static_cast<std::size_t>(c)])
        return true;
    for (int i = 0; i < CUnits::Count(c); ++i)
        if (!FitsFloat(CUnits::FromSI(c, i, si)))
            return false;
    return true;
}

namespace {
// Where a field lies among CDocumentState's values.
int IndexOf(double CPipeDoc::*field) {
    for (int i = 0; i < CDocumentState::kValueCount; ++i)
        if (CDocumentState::kValues[i] == field)
            return i;
    return -1;
}
} // namespace

bool ResultsFitTheCalculator(const CPipeDoc& doc, const CDocumentState& before, bool bComplete) {
    static constexpr struct {
        double CPipeDoc::*field;
        int category; // a CUnits::Category, or -1 for a plain number
    } results[] = {{&CPipeDoc::m_dVolumeFlow, CUnits::VolumeFlow},
                   {&CPipeDoc::m_dMassFlow, CUnits::MassFlow},
                   {&CPipeDoc::m_dVelocity, CUnits::Velocity},
                   {&CPipeDoc::m_dPressureDrop, CUnits::Pressure},
                   {&CPipeDoc::m_dReynolds, -1},
                   {&CPipeDoc::m_dFriction, -1}};
    // Where each result lies among the state's values, found once.
    static const auto where = [] {
        std::array<int, std::size(results)> w{};
        for (std::size_t k = 0; k < w.size(); ++k)
            w[k] = IndexOf(results[k].field);
        return w;
    }();
    for (const auto& r : results) {
        const double v = doc.*r.field;
        const double old = before.Value(where[static_cast<std::size_t>(&r - results)]);
        const bool produced = bComplete || !(v == old || (std::isnan(v) && std::isnan(old)));
        if (!produced)
            continue;
        const bool fits = r.category < 0
                              ? FitsFloat(v)
                              : FitsEveryUnit(static_cast<CUnits::Category>(r.category), v);
        if (!fits)
            return false;
    }
    if (bComplete) {
        const double area = doc.FlowArea();
        if (!FitsFloat(area) || !(area > 0))
            return false;
    }
    return true;
}
