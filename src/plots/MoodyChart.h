#pragma once
#include "plots/FrictionCurve.h"

#include <vector>

class CPipeDoc;

// The data of a Moody chart drawn from the program's own friction factor
// (CPipeDoc::FrictionFactor with the document's transition blend): the
// laminar line, a family of relative roughnesses, the curve of the
// document's own e/D and the point of its last calculation.
class CMoodyChart {
  public:
    static constexpr double kReynoldsFrom = 500.0;
    static constexpr double kReynoldsTo = 1e8;
    static constexpr double kLaminarBound = 2000.0;
    static constexpr double kTurbulentBound = 3800.0;
    static constexpr int kPointsPerDecade = 40;

    // The relative roughnesses of the family, smoothest first.
    static const std::vector<double>& Family();

    // Fills everything from doc (only read). The laminar line and the
    // family depend on the transition blend alone: they are computed on
    // the first call and when the blend changed, and then true is returned.
    bool Compute(const CPipeDoc& doc);

    // The Reynolds numbers of a curve from reFrom to reTo, evenly in the
    // logarithm, kPointsPerDecade a decade, both ends included.
    static std::vector<double> ReynoldsSteps(double reFrom, double reTo);

    bool m_bAverage = true;                // the document's transition blend
    CFrictionCurve m_laminar;              // kReynoldsFrom up to just below 2000
    std::vector<CFrictionCurve> m_aFamily; // from 2000 to kReynoldsTo
    // The document's own e/D (its diameter and roughness) over the whole
    // range, laminar part included; empty when they are not a valid pair.
    CFrictionCurve m_case;
    // The result of the document's last calculation.
    bool m_bCasePoint = false;
    double m_dCaseReynolds = 0;
    double m_dCaseFanning = 0;
};
