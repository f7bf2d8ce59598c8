#pragma once
#include "line/Line.h"
#include "line/PipeSizer.h"

#include <string>
#include <vector>

class CCaseSolver;
class CCaseWorker;

// Sizes every segment of a line: each segment's wall (material or
// roughness) with the line's fluid at its inlet state and the line's flow
// goes through CPipeSizer, so each segment gets its own choice and
// candidate table. The line must give its flow (volume or mass); a line
// given by its pressures has no flow to size for until it is solved.
class CLineSizer {
  public:
    struct SResult {
        int m_nStatus = 0; // 0, or the first segment's failure
        std::string m_strMessage;
        int m_nFailedSegment = -1; // 0-based
        std::vector<CPipeSizer::SResult> m_aSegments;
        bool Solved() const { return m_nStatus >= 0; }
    };
    static SResult Size(const CCaseSolver& solver, const CLine& line, const std::string& family,
                        const CPipeSizer::SCriteria& criteria, CCaseWorker* worker = nullptr);
};
