#pragma once
#include "line/ui/LineShown.h"

class CCaseSolver;
class CLineSheet;

// Solves the Line window's line through the line core, exactly as
// `dravik-cli line` solves the same file: the sheet's text is read by the
// core's line-file reader and solved there, and its result copied into what
// the window shows. Nothing is computed here.
class CLineRunner {
  public:
    explicit CLineRunner(const CCaseSolver& solver) : m_solver(solver) {}

    SLineShown Solve(const CLineSheet& sheet) const;

  private:
    const CCaseSolver& m_solver;
};
