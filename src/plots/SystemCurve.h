#pragma once
#include "plots/CurvePoint.h"

#include <cstdint>
#include <string>
#include <vector>

class CPipeDoc;

// Pressure drop against volume flow for the case a document holds: its
// conduit, fluid, temperature, pressure, length and K, each point solved by
// the document's own Calculate (on a CScratchDoc, volume flow given), so a
// point is exactly what the calculator gives at that flow. The document is
// only read.
class CSystemCurve {
  public:
    // The range the window starts with, as factors of the case's flow.
    static constexpr double kDefaultFromFactor = 0.1;
    static constexpr double kDefaultToFactor = 2.0;
    static constexpr int kDefaultPoints = 201;
    static constexpr int kMaxPoints = 10001;
    // The regime bounds of the friction factor (Reynolds numbers).
    static constexpr double kLaminarBound = 2000.0;
    static constexpr double kTurbulentBound = 3800.0;

    // The default range around the flow of the operating point (SolveCase),
    // or around doc's volume flow when the case cannot be solved; false (and
    // both 0) when that gives no positive, finite flow.
    static bool DefaultRange(const CPipeDoc& doc, double& dFrom, double& dTo);

    // doc's case as it stands, solved in its own input mode on a working
    // copy: what pressing Calculate would give now, and so exactly the
    // document's results right after a calculation. False when the
    // calculation fails or gives numbers beyond the doubles.
    static bool SolveCase(const CPipeDoc& doc, CCurvePoint& point);

    // Checks a range (SI): finite, 0 <= from < to (0 < from on a
    // logarithmic range, bLog), 2..kMaxPoints points. Returns "" or the
    // message.
    static std::string CheckRange(double dFrom, double dTo, int nPoints, bool bLog = false);

    // Solves doc's case at nPoints flows from dFrom to dTo (m3/s), evenly
    // spaced, or evenly in the logarithm when bLog. Returns "" or the
    // message: a range that CheckRange refuses, or the calculation's error
    // text when no point could be solved. Points whose calculation fails
    // are left out; the first such status is kept in m_nFirstError. Zero
    // flow is the curve's origin: no pressure drop, no Reynolds number and
    // no friction factor (NaN), status 0, without a calculation.
    std::string Compute(const CPipeDoc& doc, double dFrom, double dTo, int nPoints, bool bLog);

    // The flow of the n-th of nPoints flows of the range (the last is
    // exactly dTo).
    static double FlowAt(double dFrom, double dTo, int nPoints, bool bLog, int n);

    std::vector<CCurvePoint> m_aPoints; // in the order of the flows
    std::int16_t m_nFirstError = 0;     // the first error status met, 0: none
    // Some flows gave numbers beyond the doubles (an infinite pressure
    // drop at an absurd flow); they are left out too.
    bool m_bOverflow = false;
    // The flows at which the Reynolds number reaches the regime bounds
    // (Re is proportional to the flow at a fixed fluid state); 0 when no
    // point was solved.
    double m_dLaminarFlow = 0;
    double m_dTurbulentFlow = 0;
    // The operating point: SolveCase of the document.
    bool m_bOperatingPoint = false;
    double m_dOperatingFlow = 0;
    double m_dOperatingPressureDrop = 0;
    double m_dOperatingReynolds = 0;
};
