#pragma once
#include "line/PipeSizer.h"

#include <nlohmann/json.hpp>
#include <string>

// A sizing result on the command line: a JSON object (values in SI) or the
// text table of the candidate sizes.
class CSizingOutput {
  public:
    // status, message, pipe (null when none meets), service, the criteria
    // as applied, and candidates: a list of objects with pipe, diameter,
    // velocity, drop_per_100m, pass, and the verdict per criterion.
    static nlohmann::ordered_json Json(const CPipeSizer::SResult& result);
    // "pipe  3-1/2 in Sch 40" then the criteria and the candidate table
    // (mm, m/s, kPa per 100 m).
    static std::string Text(const CPipeSizer::SResult& result);
    // A status message on one line: " - " for its paragraph break.
    static std::string OneLine(std::string message);
};
