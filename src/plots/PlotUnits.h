#pragma once

// The calculator's unit choices a graph shows its axes in (indices of the
// volume-flow and pressure lists).
struct CPlotUnits {
    int nVolumeFlow = 0;
    int nPressureDrop = 0;

    bool operator==(const CPlotUnits&) const = default;
};
