#pragma once
#include "support/ReferenceFriction.h"

#include <cmath>

// The tests' own friction head (m of liquid) of q m3/s of water at 20 degC
// (998.2 kg/m3, 1.0016 mPa s) through length m of straight commercial-steel
// pipe (0.045 mm) of bore d: Darcy-Weisbach with Colebrook.
inline double WaterFrictionHead(double q, double d, double length) {
    const double v = q / (M_PI / 4 * d * d);
    const double re = 998.2 * v * d / 1.0016e-3;
    return ColebrookDarcy(re, 0.045e-3 / d) * length / d * v * v / (2 * 9.80665);
}
