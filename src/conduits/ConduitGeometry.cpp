#include "conduits/ConduitGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// The program has always used these ten-digit values of pi and 2 pi and the
// single-precision values of pi/4 and pi/8; results are compared against
// numbers computed with them, so they stay as they are.
constexpr double kPi10 = 3.141592654;
constexpr double kTwoPi10 = 6.283185308;
constexpr double kPiOver4 = 0.785398185f;
constexpr double kPiOver8 = 0.392699093f;
constexpr double kPerDegree = 0.005555555555555556; // 1/180
} // namespace

SConduitGeometry DuctGeometry(double w, double h) {
    // 4 W H / (2 W + 2 H), written so that W + H is formed once.
    return {(w / (w + h)) * h * 2.0, w * h};
}

SConduitGeometry AnnulusGeometry(double od, double id) {
    // Wetted perimeter pi (OD + ID), area pi/4 (OD^2 - ID^2): Dh = OD - ID.
    return {od - id, (od * od - id * id) * kPiOver4};
}

SConduitGeometry RoundGeometry(double d, double h) {
    SConduitGeometry g;
    if (2.0 * h < d) {
        // Less than half full: a circular segment below the chord.
        const double theta = 2.0 * std::acos((d - 2.0 * h) / d); // wetted arc
        g.dArea = (theta - std::sin(theta)) * d * d * 0.125;
        g.dEquivDiameter = 8.0 * g.dArea / (d * theta);
    } else if (2.0 * h > d) {
        // More than half full: the circle less the dry segment above.
        const double phi = 2.0 * std::acos((2.0 * h - d) / d); // dry arc
        g.dArea = (kPi10 - 0.5 * (phi - std::sin(phi))) * d * d * 0.25;
        g.dEquivDiameter = 8.0 * g.dArea / (d * (kTwoPi10 - phi));
    } else {
        // Exactly half full: half the circle, perimeter half the circumference.
        g.dEquivDiameter = d;
        g.dArea = d * d * kPiOver8;
    }
    return g;
}

SConduitGeometry TroughGeometry(double w, double h, double angleDeg) {
    const double a = std::clamp(angleDeg, 1.0, 90.0);
    const double side = h / std::sin(kPi10 * a * kPerDegree); // wetted length of one side
    const double b = std::clamp(90.0 - angleDeg, 0.0, 89.0);
    const double run = h * std::tan(kPi10 * b * kPerDegree); // horizontal run of one side
    const double area = (w + run) * h;
    return {4.0 * area / (w + 2.0 * side), area};
}
