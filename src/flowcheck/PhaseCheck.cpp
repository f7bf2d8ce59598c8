/*
 * Judges whether a fluid record's liquid or vapour state agrees with a given temperature and
 * pressure. The constructor does the work: it picks a saturation line, takes the pressure from it
 * and sets the verdict, which Status, Text and KeyOf merely translate. Water uses the IAPWS line,
 * other records an estimate from their own property method. That estimate can run code which
 * reports through program-wide variables, so they are saved and restored around it.
 */
#include "flowcheck/PhaseCheck.h"

#include "flowcheck/IapwsSaturation.h"
#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"
#include "fluids/VapourPressure.h"

#include <charconv>
#include <cmath>

namespace {

bool IsWater(const CFluProp& rec) {
    return rec.m_strSymbol == "H2O";
}

// A pressure in kPa with three or four figures, a point whatever the locale.
std::string KiloPascal(double p) {
    const double kpa = p * 1e-3;
    // 101325 Pa prints as 101, 12345 Pa as 12.3, 2339 Pa as 2.34 and 611 Pa as 0.611.
    const int decimals = kpa >= 100 ? 0 : kpa >= 10 ? 1 : kpa >= 1 ? 2 : 3;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, kpa, std::chars_format::fixed, decimals);
    return std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

// The evaluation's program-wide words, put back when the check is done: the
// check must leave the status of the case it judges as it found it.
class CSavedPropertyWords {
  public:
    CSavedPropertyWords()
        : m_nStatus(g_nPropStatus), m_bIgnored(g_bPressureIgnored), m_strErr(g_strMathErr) {}
    ~CSavedPropertyWords() {
        g_nPropStatus = m_nStatus;
        g_bPressureIgnored = m_bIgnored;
        g_strMathErr = m_strErr;
    }
    // A copy would write the saved words back a second time, at the end of its own life.
    CSavedPropertyWords(const CSavedPropertyWords&) = delete;
    CSavedPropertyWords& operator=(const CSavedPropertyWords&) = delete;

  private:
    std::int16_t m_nStatus, m_bIgnored;
    std::string m_strErr;
};

} // namespace

// Returns 0 when no estimate can be had: critical constants missing, reduced temperature out of
// range, a method without a vapour pressure or a failed evaluation.
double CPhaseCheck::EstimatedPressure(const CFluProp& rec, double T) {
    if (!(rec.m_fTc > 0) || !(rec.m_fPc > 0))
        return 0;
    const double tr = T / rec.m_fTc;
    if (!(tr >= kLowestReducedTemperature) || tr >= 1.0)
        return 0;
    const int method = rec.m_nDenMethod;
    CSavedPropertyWords saved;
    if (method >= 5 && method <= 10) {
        // The cubic equation's own saturation pressure.
        CFluProp copy(rec);
        // Cleared first, so that the status read below comes from this evaluation and not from an
        // earlier one.
        g_nPropStatus = 0;
        float ps = 0;
        // The remainder folds six methods onto three equations: 5 and 8 give 0, 6 and 9 give 1, 7
        // and 10 give 2.
        ZPsat(copy, static_cast<float>(T), ps, (method - 5) % 3);
        return g_nPropStatus == 0 || g_nPropStatus == 2112 ? static_cast<double>(ps) : 0.0;
    }
    if (method >= 11 && method <= 15 && rec.m_fDenConst[1] > 0)
        return LeeKeslerPsat(tr, rec.m_fDenConst[1], rec.m_fPc);
    return 0;
}

CPhaseCheck::CPhaseCheck(const CFluProp* rec, double T, double P)
    : m_dTemperature(T), m_dPressure(P) {
    if (rec == nullptr || !(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P))
        return;
    const int state = rec->m_nState;
    const bool liquid = state == CFluProp::liquid || state == CFluProp::satLiquid;
    const bool vapour = state == CFluProp::gas || state == CFluProp::satVapour;
    if (!liquid && !vapour)
        return;

    double band = kEstimateBand;
    double tc = rec->m_fTc;
    if (IsWater(*rec)) {
        m_nLine = IapwsLine;
        band = kIapwsBand;
        tc = CIapwsSaturation::kCriticalTemperature;
        if (T < CIapwsSaturation::kLowestTemperature)
            return; // below the melting line the line is that of ice
        if (T <= tc)
            m_dSaturationPressure = CIapwsSaturation::Pressure(T);
    } else {
        m_nLine = RecordEstimate;
        m_dSaturationPressure = EstimatedPressure(*rec, T);
        // At or above the critical temperature a missing pressure is expected, so the line is kept
        // and a vapour can still be cleared below.
        if (!(m_dSaturationPressure > 0) && !(tc > 0 && T >= tc))
            m_nLine = NoLine;
    }
    if (m_nLine == NoLine)
        return;
    // The pressure test also catches a record exactly at its critical temperature, where the
    // estimate is 0.
    if (T > tc || !(m_dSaturationPressure > 0)) {
        // Above the critical temperature no vapour condenses; a liquid
        // record there is the property method's own matter.
        m_nVerdict = vapour ? Clear : NotJudged;
        return;
    }
    const double ps = m_dSaturationPressure;
    // Tested before the two sides, so a state within the band counts as near saturation whichever
    // side it lies on. The band is a fraction of the saturation pressure.
    if (std::fabs(P - ps) <= band * ps)
        m_nVerdict = NearSaturation;
    else if (liquid && P < ps)
        m_nVerdict = WouldBoil;
    else if (vapour && P > ps)
        m_nVerdict = WouldCondense;
    else
        m_nVerdict = Clear;
}

std::int16_t CPhaseCheck::Status() const {
    switch (m_nVerdict) {
    case WouldBoil:
        return kWouldBoil;
    case WouldCondense:
        return kWouldCondense;
    case NearSaturation:
        return kNearSaturation;
    default:
        return 0;
    }
}

// Gives text for the same three verdicts to which Status gives a code; CLineNote capitalises the
// first letter and adds the full stop.
std::string CPhaseCheck::Text() const {
    switch (m_nVerdict) {
    case WouldBoil:
        return "below the vapour pressure (" + KiloPascal(m_dSaturationPressure) +
               " kPa): the liquid would boil";
    case WouldCondense:
        return "above the vapour pressure: the vapour would condense";
    case NearSaturation:
        return "near saturation";
    default:
        return {};
    }
}

// Returns null for a verdict without a key, NotJudged included, so test the result before using it
// as a string.
const char* CPhaseCheck::KeyOf(int verdict) {
    switch (verdict) {
    case Clear:
        return "clear";
    case NearSaturation:
        return "near_saturation";
    case WouldBoil:
        return "would_boil";
    case WouldCondense:
        return "would_condense";
    default:
        return nullptr;
    }
}
