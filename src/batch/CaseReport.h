#pragma once
#include "batch/QuantityText.h"
#include "batch/ReportHeader.h"

#include <string>
#include <string_view>

class CFlowCase;
class CCaseResult;
class CCaseSolver;

// The calculation report of one solved case: a self-contained HTML page
// (inline style, no scripts, no external files, UTF-8) that a browser shows
// and prints as it is. It holds every input with its unit, the conduit, the
// fluid with its database record (state, density and viscosity methods,
// source, valid range), the properties at T and P, every result, the
// regime, the Fanning friction factor, the status with its message, every
// warning in words, and the program's name and version; under its title
// the header that files it (project, line tag, date, prepared by). The
// status and the options are said in words.
class CCaseReport {
  public:
    // The page. units chooses the unit of each quantity ("" : SI). The
    // solver supplies the fluid record the case named (result's
    // m_nFluidRecord). Every text from the case, the database or the
    // catalogue is escaped. An empty header gives a page without one; a
    // field left empty in a header given is printed blank, to be filled in
    // by hand.
    static std::string Html(const CFlowCase& flowCase, const CCaseResult& result,
                            const CCaseSolver& solver, const CQuantityText::UnitChoice& units = {},
                            const CReportHeader& header = {});
    // The status of a result in words: "calculated", "calculated, with
    // warning 2106", "failed: error -1001".
    static std::string StatusWords(int status);
    // text with &, <, >, " and ' replaced by their character references;
    // bytes that are not UTF-8 become U+FFFD.
    static std::string Escape(std::string_view text);
    // The program's name and version as the build sets it: "Dravik 1.2.1".
    static std::string ProgramVersion();
    // The names of a density or viscosity method number, in words
    // ("Peng-Robinson equation of state"); "method n" for a number outside
    // the lists.
    static std::string DensityMethodName(int method);
    static std::string ViscosityMethodName(int method);
};
