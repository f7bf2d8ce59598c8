#pragma once
#include "batch/ReportHeader.h"

#include <string>

class CFlowView;

// File, Report of the calculator: the batch core's report of the case the
// calculator holds, in the calculator's units, shown in the report window.
// The case is read from the document and solved again by the core through
// a document of its own, with the catalogue and fluids database the
// program uses (the working folder's settings file and the database the
// document loaded), so the page holds exactly the calculator's results.
//
// The window follows the calculator: each new calculation makes the page
// again; while the calculator's results do not match its inputs there is
// no page to make, and the window says so.
class CCalculatorReport {
  public:
    // The report page under header; "" with message set when the core
    // cannot make one (a fluids database that can no longer be read).
    static std::string Html(const CFlowView& view, std::string& message,
                            const CReportHeader& header = {});
    // Makes the page and shows it in the report window of the view's main
    // window; a page that cannot be made is said in a message box.
    static void Show(const CFlowView& view);
};
