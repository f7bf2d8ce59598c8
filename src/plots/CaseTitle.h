#pragma once
#include "plots/PlotUnits.h"

#include <string>

class CPipeDoc;

// The case a graph is drawn for, in one line that says where its numbers
// come from: "2 in Sch 40, Water: L = 30 m, K = 2, T = 20 °C, P = 1 atm"
// (UTF-8), in the calculator's units; the conduit part is left out while
// the document names no conduit.
std::string CaseTitle(const CPipeDoc& doc, const CPlotUnits& units);
