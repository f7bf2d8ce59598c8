#pragma once
#include "line/FittingLibrary.h"
#include "line/LineTable.h"

#include <string>
#include <vector>

class CCliContext;

// A line file for the pump and size subcommands: the fittings library
// beside the settings file in use (the shipped one and the user's own, when
// there), then the file's lines, optionally only the one of a tag.
class CLineFileInput {
  public:
    // "" or the message of a file that cannot be read (a line's own errors
    // stay in its SLineRead). A tag that no line has is an error too.
    static std::string Read(const CCliContext& context, const std::string& path,
                            const std::string& tag, CFittingLibrary& library,
                            std::vector<CLineTable::SLineRead>& lines);
};
