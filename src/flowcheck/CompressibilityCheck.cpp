/*
 * Grades a solved line by its pressure drop as a fraction of the absolute pressure. The document
 * constructor passes both pressures and the answer of IsGasLike to the second constructor, which
 * sets ratio and verdict; Text then only puts these into words.
 */
#include "flowcheck/CompressibilityCheck.h"

#include "calc/PipeDoc.h"
#include "fluids/FluProp.h"

#include <charconv>
#include <cmath>

CCompressibilityCheck::CCompressibilityCheck(const CPipeDoc& doc)
    : CCompressibilityCheck(doc.m_dPressureDrop, doc.GivenPressure(), IsGasLike(doc)) {}

CCompressibilityCheck::CCompressibilityCheck(double pressureDrop, double pressure, bool gasLike)
    : m_nVerdict(Fine), m_dRatio(0), m_bGasLike(gasLike) {
    // The negated comparisons also catch NaN, so such input keeps ratio 0 and Fine.
    if (!(pressure > 0) || !(pressureDrop > 0) || !std::isfinite(pressure) ||
        !std::isfinite(pressureDrop))
        return;
    m_dRatio = pressureDrop / pressure;
    // Tested before the fluid kind, so it holds for liquids too. For a gas, 30000 Pa of 100000 Pa
    // gives 0.3, UseMeanDensity; exactly 0.40 is already Compressible.
    if (m_dRatio > 1.0)
        m_nVerdict = OutletBelowZero;
    else if (!gasLike || m_dRatio < kEitherDensityLimit)
        m_nVerdict = Fine;
    else if (m_dRatio < kMeanDensityLimit)
        m_nVerdict = UseMeanDensity;
    else
        m_nVerdict = Compressible;
}

bool CCompressibilityCheck::IsGasLike(const CPipeDoc& doc) {
    const int i = doc.m_nFluid;
    if (i > 0 && i < doc.m_Fluids.GetSize()) {
        const int state = doc.m_Fluids.GetFluid(i).m_nState;
        if (state == CFluProp::gas || state == CFluProp::satVapour)
            return true;
        if (state == CFluProp::liquid || state == CFluProp::satLiquid)
            return false;
    }
    // Reached for index 0, an index outside the list or any other state; a density of zero does
    // not count as gas.
    return doc.m_dDensity > 0 && doc.m_dDensity < kGasLikeDensity;
}

std::string CCompressibilityCheck::Text() const {
    const char* verdict = "";
    switch (m_nVerdict) {
    case Fine:
        return {};
    case UseMeanDensity:
        verdict = "use the mean density.";
        break;
    case Compressible:
        verdict = "not valid: compressible flow.";
        break;
    case OutletBelowZero:
        verdict = "outlet pressure below zero.";
        break;
    }
    // One decimal, always with a point whatever the locale.
    char buf[32];
    const double percent = m_dRatio * 100.0;
    auto r = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 1);
    // Fixed notation overflows the 32 characters from about 1e30 percent; the scientific form
    // fits.
    if (r.ec != std::errc())
        r = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::scientific, 2);
    return "Pressure drop " + std::string(buf, r.ptr) + " % of the pressure: " + verdict;
}
