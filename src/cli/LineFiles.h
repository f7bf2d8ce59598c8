#pragma once
#include "line/FittingLibrary.h"

#include <string>

class CCliContext;

// The fittings library a command-line line uses: the shipped fittings.csv
// beside the settings file, else beside the executable's shipped data, and
// the user's own fittings-user.csv beside the settings file.
class CLineFiles {
  public:
    // Loads both into library; false (after the message) when the shipped
    // library cannot be found or read, or the user's file is damaged.
    static bool LoadFittings(const CCliContext& context, CFittingLibrary& library);
};
