#pragma once
#include <vector>

// Fanning friction factor against Reynolds number at one relative
// roughness e/D, as the program's friction factor gives it.
struct CFrictionCurve {
    double dRelativeRoughness = 0; // e/D; 0 for the laminar line
    std::vector<double> adReynolds;
    std::vector<double> adFanning;
};
