#include "calc/ResultRange.h"

#include "calc/DocumentState.h"
#include "calc/PipeDoc.h"

#include <cmath>
#include <limits>

bool FitsSinglePrecision(double value) {
    return std::isfinite(value) &&
           std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool FitsEveryUnit(CUnits::Category c, double si) {
    if (!FitsSinglePrecision(si))
        return false;
    for (int i = 0; i < CUnits::Count(c); ++i)
        if (!FitsSinglePrecision(CUnits::FromSI(c, i, si)))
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
    const struct {
        double CPipeDoc::*field;
        int category; // a CUnits::Category, or -1 for a plain number
    } results[] = {{&CPipeDoc::m_dVolumeFlow, CUnits::VolumeFlow},
                   {&CPipeDoc::m_dMassFlow, CUnits::MassFlow},
                   {&CPipeDoc::m_dVelocity, CUnits::Velocity},
                   {&CPipeDoc::m_dPressureDrop, CUnits::Pressure},
                   {&CPipeDoc::m_dReynolds, -1},
                   {&CPipeDoc::m_dFriction, -1}};
    for (const auto& r : results) {
        const double v = doc.*r.field;
        const double old = before.Value(IndexOf(r.field));
        const bool produced = bComplete || !(v == old || (std::isnan(v) && std::isnan(old)));
        if (!produced)
            continue;
        const bool fits = r.category < 0
                              ? FitsSinglePrecision(v)
                              : FitsEveryUnit(static_cast<CUnits::Category>(r.category), v);
        if (!fits)
            return false;
    }
    if (bComplete) {
        const double D = doc.m_dDiameter;
        const double area = doc.m_dFlowArea > 0 ? doc.m_dFlowArea : D * D * 0.7853981635;
        if (!FitsSinglePrecision(area) || !(area > 0))
            return false;
    }
    return true;
}
