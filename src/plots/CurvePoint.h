#pragma once
#include <cstdint>

// One solved point of a system curve, SI units.
struct CCurvePoint {
    double dVolumeFlow;   // m3/s, the flow given
    double dPressureDrop; // Pa
    double dVelocity;     // m/s
    double dReynolds;
    double dFanning;
    std::int16_t nStatus; // 0, or the warning the calculation returned
};
