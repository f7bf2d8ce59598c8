#pragma once

// The calculator's unit choices a graph shows its axes and its case in
// (indices of the unit lists; the defaults are the calculator's own).
struct CPlotUnits {
    int nVolumeFlow = 0;
    int nPressureDrop = 0;
    int nLength = 0;      // m
    int nTemperature = 1; // degC
    int nPressure = 3;    // atm

    bool operator==(const CPlotUnits&) const = default;
};
