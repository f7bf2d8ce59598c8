/*
 * Builds the one-line caption of a graph from the document's values, converted to the plot's
 * units. The names come first, then length, K, temperature and pressure.
 */
#include "plots/CaseTitle.h"

#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "framework/Win1252.h"
#include "units/Units.h"

#include <algorithm>

namespace {

std::string Number(double v) {
    return CQuantityText::FormatNumber(v, 6);
}

std::string Shown(CUnits::Category c, int unit, double si) {
    return Number(CUnits::FromSI(c, unit, si)) + " " + CUnits::Name(c, unit);
}

} // namespace

std::string CaseTitle(const CPipeDoc& doc, const CPlotUnits& u) {
    // Joins whichever names are present: both give "conduit, fluid: ", one gives just that name
    // and a colon, and with neither the text starts at "L = ".
    std::string where;
    if (!doc.m_strConduitName.empty())
        where = Win1252ToUtf8(doc.m_strConduitName);
    if (!doc.m_strFluidName.empty())
        where += (where.empty() ? "" : ", ") + Win1252ToUtf8(doc.m_strFluidName);
    // Temperature has its own conversion, which takes a float, so it does not go through Shown.
    const double t =
        CUnits().ConvertTemperature(static_cast<float>(doc.m_dTemperature), u.nTemperature, false);
    std::string text = (where.empty() ? std::string() : where + ": ") +
                       "L = " + Shown(CUnits::Length, u.nLength, doc.m_dLength) +
                       ", K = " + Number(doc.m_dKFactor) + ", T = " + Number(t) + " " +
                       CUnits::Name(CUnits::Temperature, u.nTemperature) +
                       ", P = " + Shown(CUnits::Pressure, u.nPressure, doc.m_dPressure);
    // A line break inside a name would split the title, so it becomes a space.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
