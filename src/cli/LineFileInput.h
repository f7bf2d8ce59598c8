#pragma once
#include "line/FittingLibrary.h"
#include "line/LineTable.h"

#include <string>
#include <vector>

class CCliContext;

// A line file for the pump and size subcommands: the fittings library as
// dravik-cli line loads it (CLineFiles), then the file's lines, optionally
// only the one of a tag.
class CLineFileInput {
  public:
    // False (after the message) for a library or file that cannot be read,
    // or a tag that no line has; a line's own errors stay in its SLineRead.
    static bool Read(const CCliContext& context, const std::string& path, const std::string& tag,
                     CFittingLibrary& library, std::vector<CLineTable::SLineRead>& lines);
};
