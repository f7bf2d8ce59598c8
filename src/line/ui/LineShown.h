#pragma once
#include <limits>
#include <string>
#include <vector>

// What the Line window shows of a solved line, all SI: per segment and for
// the line as a whole, as the line's solver gives it. A line that could not
// be solved holds its status and message and no numbers (Solved() false);
// the window then shows the message and blanks, never the numbers of an
// earlier edit.
struct SLineShown {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    struct SSegment {
        std::string strLabel;
        int nStatus = 0;
        std::string strMessage;
        double dLength = 0;       // m
        double dVelocity = kNone; // m/s
        double dReynolds = kNone;
        std::string strRegime;
        double dFanning = kNone;    // Fanning friction factor (Darcy = 4 x Fanning)
        double dFriction = kNone;   // Pa
        double dFittings = kNone;   // Pa
        double dFixed = kNone;      // Pa
        double dStaticHead = kNone; // Pa, rho g dz: positive for a rise
        double dDrop = kNone;       // Pa, the sum of the four
        double dOutlet = kNone;     // Pa absolute
        std::vector<std::string> astrWarnings;
    };

    int nStatus = 0;        // 0, a warning, or an error (< 0)
    std::string strMessage; // "" for 0
    bool bComputed = false; // false: no solve was possible at all
    double dVolumeFlow = kNone;
    double dMassFlow = kNone;
    double dDensity = kNone;
    double dInlet = kNone;          // Pa absolute
    double dOutlet = kNone;         // Pa absolute
    double dDrop = kNone;           // Pa, inlet minus outlet
    double dVapourPressure = kNone; // Pa at the line's temperature; NaN when not known
    std::vector<SSegment> aSegments;
    std::vector<double> adBoundary; // Pa absolute at boundaries 0..n
    std::vector<std::string> astrWarnings;

    bool Solved() const { return bComputed && nStatus >= 0; }
};
