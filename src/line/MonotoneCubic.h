#pragma once
#include <vector>

// A monotone piecewise cubic Hermite interpolant (Fritsch and Carlson,
// "Monotone Piecewise Cubic Interpolation", SIAM J. Numer. Anal. 17 (1980)
// 238-246) through points with strictly increasing x. It passes through
// every point exactly; on every interval where the data rise (or fall) the
// curve rises (or falls) too, and it is flat at a point where the data turn,
// so it never overshoots a catalogue point. The slopes start as the
// three-point (non-centred parabola) estimates and are cut back to the
// Fritsch-Carlson circle alpha^2 + beta^2 <= 9 where needed. Outside the
// points the end intervals' cubics continue (callers keep to the range).
class CMonotoneCubic {
  public:
    CMonotoneCubic() = default;
    // x strictly increasing, at least two points (checked by the caller).
    CMonotoneCubic(const std::vector<double>& x, const std::vector<double>& y);

    bool Empty() const { return m_adX.empty(); }
    double operator()(double x) const;
    // dy/dx at x.
    double Slope(double x) const;
    double MinX() const { return m_adX.front(); }
    double MaxX() const { return m_adX.back(); }

  private:
    // The interval holding x (the end ones beyond the points).
    std::size_t Interval(double x) const;

    std::vector<double> m_adX;
    std::vector<double> m_adY;
    std::vector<double> m_adSlope; // dy/dx at each point
};
