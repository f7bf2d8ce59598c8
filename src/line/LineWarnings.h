#pragma once
#include "line/Line.h"
#include "line/LineResult.h"

#include <string>

// The texts of the line's statuses and the warnings found along a line.
class CLineWarnings {
  public:
    // The status text of a line code (-1050.. errors, 3020.. warnings):
    // the string table's 10000 + |code|.
    static std::string StatusText(int code);
    // Adds the warning code at where (a boundary for 3020/3021, a segment
    // for 3022..3024, -1 for the line) with its numbers in words: the
    // pressure and the vapour pressure (Pa), the ratio of drop to pressure,
    // the velocity and its limit (m/s).
    static void Add(SLineResult& result, int code, int where, const CLine& line, double value,
                    double limit);
};
