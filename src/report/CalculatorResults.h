#pragma once
#include "report/ResultsTable.h"

class CFlowView;

// "Copy Results" of the calculator: every input and result with its unit,
// read from the calculator's own controls (the texts and unit names it
// shows), put on the clipboard as tab-separated text and as HTML.
class CCalculatorResults {
  public:
    // The table of what the calculator shows, in the order of its form.
    static CResultsTable Read(const CFlowView& view);
    // The clipboard gets both forms of the table in one entry.
    static void CopyToClipboard(const CResultsTable& table);
    // Results that match the inputs: calculated, and no field typed into
    // since they were shown.
    static bool IsCurrent(const CFlowView& view);
};
