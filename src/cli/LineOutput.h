#pragma once
#include "line/Line.h"
#include "line/LineResult.h"

#include <string>

// The line command's output, all SI: the CSV table (one row per segment and
// a total row per line) and one JSON object per line (JSON Lines).
class CLineOutput {
  public:
    static std::string CsvHeader();
    // The line's rows (a failed line: one total row with its status and message).
    static void AppendCsv(std::string& out, const CLine& line, const SLineResult& result);
    // One JSON line, with '\n'.
    static void AppendJson(std::string& out, const CLine& line, const SLineResult& result);
    // A line the file could not give (its message), in either form.
    static void AppendUnread(std::string& out, bool json, const std::string& tag,
                             const std::string& message);
};
