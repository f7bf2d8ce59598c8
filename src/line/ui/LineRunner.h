#pragma once
#include "batch/ReportHeader.h"
#include "line/FittingLibrary.h"
#include "line/ui/LineShown.h"

#include <memory>
#include <string>

class CCaseSolver;
class CLineSheet;
class CLine;
class CLineSolver;

// Solves the Line window's line through the line core, exactly as
// `dravik-cli line` solves the same file: the sheet's text is read by the
// core's line-file reader and solved by its line solver, and the result is
// copied into what the window shows. Nothing is computed here. The solver
// (with its calculation document) is kept from one solve to the next.
class CLineRunner {
  public:
    // The fittings library is the one shipped beside the settings file
    // settingsPath, else in the data folder of the program exePath, with the
    // user's own fittings beside the settings file.
    CLineRunner(const CCaseSolver& solver, const std::string& settingsPath,
                const std::string& exePath = {});
    ~CLineRunner();

    SLineShown Solve(const CLineSheet& sheet) const;
    // The core's report of the sheet's line, solved as it is now, filed
    // under header; "" with why set when the line cannot be solved (a
    // line without numbers has no report).
    std::string ReportHtml(const CLineSheet& sheet, const CReportHeader& header,
                           std::string& why) const;
    // The sheet read by the core's line-file reader into line; "" or the
    // message.
    std::string Read(const CLineSheet& sheet, CLine& line) const;
    // The line solver the window's pages share (one thread: the window's).
    CLineSolver& LineSolver() const { return *m_pLineSolver; }
    const CCaseSolver& CaseSolver() const { return m_solver; }
    const CFittingLibrary& Library() const { return m_library; }
    // "" or why the library could not be read.
    const std::string& LibraryMessage() const { return m_strLibraryMessage; }

  private:
    const CCaseSolver& m_solver;
    CFittingLibrary m_library;
    std::string m_strLibraryMessage;
    std::unique_ptr<CLineSolver> m_pLineSolver;
};
