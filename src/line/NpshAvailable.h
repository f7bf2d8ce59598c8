#pragma once

// Net positive suction head: the head of the liquid at the pump suction
// above its vapour pressure, in metres of the pumped liquid,
//
//   NPSHa = (p_source - p_vapour) / (rho g) + z - h_suction
//
// with p_source the absolute pressure on the source's liquid surface (a
// tank open to the air: the atmosphere's), z the height of that surface
// above the pump's suction (positive for a flooded suction, negative for a
// suction lift), h_suction the losses of the suction line at the flow
// (friction, fittings, fixed losses) as head, and p_vapour the liquid's
// vapour pressure at its temperature. The source's surface is at rest, so
// the suction's velocity head is part of the total head the formula gives.
//
// The margin NPSHa - NPSHr is judged against kMarginLimit: at least 1 m,
// and at least 10 % of the NPSH required, whichever is larger (the common
// rule for a margin above the 3 % head-drop NPSH that a test stand reports;
// the pump already loses head at NPSHr itself).
class CNpshAvailable {
  public:
    static constexpr double kGravity = 9.80665;      // m/s2, standard
    static constexpr double kMarginLimit = 1.0;      // m
    static constexpr double kMarginRatioLimit = 0.1; // of NPSHr

    // Pa, m, Pa, Pa, kg/m3 to m.
    static double Head(double sourcePressure, double levelAboveSuction, double suctionLoss,
                       double vapourPressure, double density);
    // The same from the absolute pressure the line has at the suction, the
    // source's pressure less the suction line's losses and static lift.
    static double FromSuctionPressure(double suctionPressure, double vapourPressure,
                                      double density);
    // The smallest margin NPSHa - NPSHr that needs no warning (m).
    static double MarginLimit(double npshRequired);
};
