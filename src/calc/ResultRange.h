#pragma once
#include "units/Units.h"

class CDocumentState;
class CPipeDoc;

// Whether a value can be shown in the calculator's single-precision fields:
// finite and within the float range in every unit of its category. A
// dimensionless number needs only FitsFloat (fluids/MathGuard.h).
bool FitsEveryUnit(CUnits::Category c, double si);

// Whether the results of a solve can be shown: Q, m, V, dP, Re, f and the
// flow area. With bComplete every result is checked; otherwise (a solve that
// stopped early) only the values that differ from before.
bool ResultsFitTheCalculator(const CPipeDoc& doc, const CDocumentState& before, bool bComplete);
