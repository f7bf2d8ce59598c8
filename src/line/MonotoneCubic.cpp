#include "line/MonotoneCubic.h"

#include <algorithm>
#include <cmath>

CMonotoneCubic::CMonotoneCubic(const std::vector<double>& x, const std::vector<double>& y)
    : m_adX(x), m_adY(y), m_adSlope(x.size(), 0.0) {
    const std::size_t n = x.size();
    if (n < 2)
        return;
    std::vector<double> h(n - 1), delta(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        h[k] = x[k + 1] - x[k];
        delta[k] = (y[k + 1] - y[k]) / h[k];
    }
    if (n == 2) {
        m_adSlope[0] = m_adSlope[1] = delta[0];
        return;
    }
    // Interior points: the slope of the parabola through the point and its
    // neighbours; flat where the data turn.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (delta[k - 1] * delta[k] <= 0.0)
            m_adSlope[k] = 0.0;
        else
            m_adSlope[k] = (h[k] * delta[k - 1] + h[k - 1] * delta[k]) / (h[k - 1] + h[k]);
    }
    // End points: the one-sided three-point estimate, kept to the sign of
    // the end interval and to three times its secant.
    auto endSlope = [](double h0, double h1, double d0, double d1) {
        double m = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
        if (m * d0 <= 0.0)
            m = 0.0;
        else if (d0 * d1 <= 0.0 && std::fabs(m) > 3.0 * std::fabs(d0))
            m = 3.0 * d0;
        return m;
    };
    m_adSlope[0] = endSlope(h[0], h[1], delta[0], delta[1]);
    m_adSlope[n - 1] = endSlope(h[n - 2], h[n - 3], delta[n - 2], delta[n - 3]);
    // Fritsch-Carlson: on each monotone interval keep (alpha, beta) inside
    // the circle of radius 3, which makes the cubic monotone there.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (delta[k] == 0.0) {
            m_adSlope[k] = m_adSlope[k + 1] = 0.0;
            continue;
        }
        const double a = m_adSlope[k] / delta[k];
        const double b = m_adSlope[k + 1] / delta[k];
        const double s = a * a + b * b;
        if (s > 9.0) {
            const double t = 3.0 / std::sqrt(s);
            m_adSlope[k] = t * a * delta[k];
            m_adSlope[k + 1] = t * b * delta[k];
        }
    }
}

std::size_t CMonotoneCubic::Interval(double x) const {
    const auto it = std::upper_bound(m_adX.begin(), m_adX.end(), x);
    std::size_t k = it == m_adX.begin() ? 0 : static_cast<std::size_t>(it - m_adX.begin()) - 1;
    return std::min(k, m_adX.size() - 2);
}

// The Hermite basis is taken in its factored form, in t = (x - x_k) / h and
// u = (x_k+1 - x) / h, each worked out from x itself: every factor is then
// at least zero across the interval, and no basis value comes from a
// difference of nearly equal terms. (Expanded, 2 t^3 - 3 t^2 + 1 near t = 1
// keeps only rounding, which a curve whose neighbouring values are orders of
// magnitude apart turns into values outside the interval's ends.)
double CMonotoneCubic::operator()(double x) const {
    if (m_adX.size() < 2)
        return m_adY.empty() ? 0.0 : m_adY.front();
    const std::size_t k = Interval(x);
    const double h = m_adX[k + 1] - m_adX[k];
    const double t = (x - m_adX[k]) / h;
    const double u = (m_adX[k + 1] - x) / h;
    const double h00 = u * u * (1.0 + 2.0 * t);
    const double h01 = t * t * (1.0 + 2.0 * u);
    const double h10 = t * u * u;
    const double h11 = -t * t * u;
    return h00 * m_adY[k] + h10 * h * m_adSlope[k] + h01 * m_adY[k + 1] +
           h11 * h * m_adSlope[k + 1];
}

double CMonotoneCubic::Slope(double x) const {
    if (m_adX.size() < 2)
        return 0.0;
    const std::size_t k = Interval(x);
    const double h = m_adX[k + 1] - m_adX[k];
    const double t = (x - m_adX[k]) / h;
    const double u = (m_adX[k + 1] - x) / h;
    const double d01 = 6.0 * t * u / h; // and d00 = -d01
    const double d10 = u * (u - 2.0 * t);
    const double d11 = t * (t - 2.0 * u);
    return d01 * (m_adY[k + 1] - m_adY[k]) + d10 * m_adSlope[k] + d11 * m_adSlope[k + 1];
}
