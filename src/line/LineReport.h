#pragma once
#include "batch/ReportHeader.h"
#include "line/Line.h"
#include "line/LineResult.h"

#include <string>
#include <vector>

// The report of solved lines: one self-contained HTML page (inline style and
// pictures, no scripts, UTF-8). For each line: the fluid and what was given,
// the totals, every segment's velocity, Reynolds number, regime, Fanning
// factor (Darcy = 4 x Fanning), fittings, losses and static head, the
// pressure profile (the pressure at every boundary) as a table and as a
// picture of pressure against the distance along the line, and every
// warning in words. SI units (kPa for pressures).
class CLineReport {
  public:
    struct SEntry {
        const CLine* pLine;
        const SLineResult* pResult;
    };
    // header files the report (project, line tag, date, prepared by);
    // an empty one leaves the page without its head.
    static std::string Html(const std::vector<SEntry>& lines, const CReportHeader& header = {});
    // The pressure profile picture of one solved line (SVG).
    static std::string ProfileSvg(const CLine& line, const SLineResult& result);
};
