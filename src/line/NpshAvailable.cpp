/*
 * Turns pressure differences into metres of liquid, so density must not be zero.
 */
#include "line/NpshAvailable.h"

#include <algorithm>

double CNpshAvailable::Head(double sourcePressure, double levelAboveSuction, double suctionLoss,
                            double vapourPressure, double density) {
    return (sourcePressure - vapourPressure - suctionLoss) / (density * kGravity) +
           levelAboveSuction;
}

double CNpshAvailable::FromSuctionPressure(double suctionPressure, double vapourPressure,
                                           double density) {
    return (suctionPressure - vapourPressure) / (density * kGravity);
}

double CNpshAvailable::MarginLimit(double npshRequired) {
    // The two rules meet at 10 m required: 4 m gives 1 m, 25 m gives 2.5 m.
    return std::max(kMarginLimit, kMarginRatioLimit * npshRequired);
}
