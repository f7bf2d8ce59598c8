#pragma once
#include "line/MonotoneCubic.h"

#include <string>
#include <string_view>
#include <vector>

// A centrifugal pump as its catalogue gives it: head against volume flow at
// a stated speed, optionally the efficiency and the NPSH required against
// the same flows. All values SI: flow m3/s, head and NPSH m of the pumped
// liquid, efficiency a fraction (0.72, not 72), speed rev/min.
//
// The curves between the points are monotone piecewise cubic Hermite
// interpolants (CMonotoneCubic). That fit passes through every given point
// exactly (a least-squares quadratic cannot promise the 0.5 % at every
// point of a curve with a flat shut-off part or a steep run-out), is as
// smooth as a catalogue drawing (continuous slope), and rises or falls
// exactly where the points do, so a falling head curve never gets a
// spurious hump and a bracketed root search on it has one crossing per
// interval. The curve holds only between its first and last flow: no value
// is extrapolated beyond them.
//
// Affinity laws (similar operating points of one pump): at speed ratio
// r = n2/n1 the flow scales with r, head and NPSH required with r^2, the
// efficiency is kept; for an impeller trimmed to ratio d = D2/D1 (a
// moderate trim of a radial impeller at constant width) the flow scales
// with d and the head with d^2, the efficiency is kept, and the NPSH
// required is left as it was at the same flow: it is set by the impeller
// eye, which a trim of the outer diameter does not change.
class CPumpCurve {
  public:
    struct SPoint {
        double m_dFlow = 0;       // m3/s
        double m_dHead = 0;       // m
        double m_dEfficiency = 0; // fraction; 0 when not given
        double m_dNpsh = 0;       // m; 0 when not given (only with m_bNpsh)
    };

    CPumpCurve() = default;

    // Takes the points (flows strictly increasing, at least three, heads
    // above zero; efficiency in (0, 1] on every point or on none, NPSH
    // required >= 0 on every point or none), the speed (rev/min, 0 when not
    // stated). Returns "" or the message; the curve is empty after an error.
    std::string SetPoints(const std::vector<SPoint>& points, bool hasEfficiency, bool hasNpsh,
                          double speed = 0.0);

    // Reads a CSV table (the line-list style: a header row of names with
    // units in brackets, RFC 4180 cells, '.' decimals): columns volume_flow
    // and head, optionally efficiency (a fraction, or percent with the unit
    // "%"), npsh_required, and speed (rev/min, on the first row). Returns ""
    // or the message naming the row.
    std::string ReadCsv(std::string_view text);

    bool Empty() const { return m_aPoints.empty(); }
    bool HasEfficiency() const { return m_bEfficiency; }
    bool HasNpsh() const { return m_bNpsh; }
    double Speed() const { return m_dSpeed; }
    const std::vector<SPoint>& Points() const { return m_aPoints; }
    double MinFlow() const { return m_aPoints.front().m_dFlow; }
    double MaxFlow() const { return m_aPoints.back().m_dFlow; }

    // The fitted curves at flow q (m3/s), q in [MinFlow, MaxFlow].
    double Head(double q) const { return m_head(q); }
    double HeadSlope(double q) const { return m_head.Slope(q); }
    double Efficiency(double q) const;   // 0 when not given
    double NpshRequired(double q) const; // 0 when not given

    // The same pump at another speed ratio (n2/n1) or with its impeller
    // trimmed to a diameter ratio (D2/D1), by the affinity laws.
    CPumpCurve AtSpeedRatio(double ratio) const;
    CPumpCurve Trimmed(double diameterRatio) const;

  private:
    void Fit();

    std::vector<SPoint> m_aPoints;
    bool m_bEfficiency = false;
    bool m_bNpsh = false;
    double m_dSpeed = 0.0;
    CMonotoneCubic m_head;
    CMonotoneCubic m_efficiency;
    CMonotoneCubic m_npsh;
};
