#pragma once
#include "batch/CaseTable.h"

#include <string>
#include <vector>

class CCaseSolver;

// Case files and line lists on disk, in the command-line program's table
// format (CCaseTable): one row is a case file, more rows a line list. The
// reader trusts nothing: a path that is no readable regular file (missing,
// a folder, no permission, a loop of symbolic links), an empty or binary
// file, a header without rows, too many columns, a line beyond the table's
// limit or an unknown unit give a message and no rows.
class CCaseFile {
  public:
    // Rows beyond this make the file refused (a list box holds 32767).
    static constexpr std::size_t kMaxRows = 10000;

    // Reads path into table and rows. Returns "" or the message (naming the
    // line where there is one). A row of its own fault is returned with its
    // strError set; the caller decides.
    static std::string Read(const std::string& path, CCaseTable& table,
                            std::vector<CCaseTable::SRow>& rows);

    // Writes one case as a two-line table (CCaseTable::CaseText); a failed
    // write leaves the old file. "" or the message.
    static std::string WriteCase(const std::string& path, const CFlowCase& flowCase);

    // Solves every row as the command-line program's batch does and writes
    // its results table (rows with an error get status kInputError and
    // their message). "" or the message.
    static std::string WriteResults(const std::string& path, const CCaseTable& table,
                                    const std::vector<CCaseTable::SRow>& rows,
                                    const CCaseSolver& solver);

    // Writes text to path whole or not at all (CSafeFile). "" or the
    // message ("could not write (reason)").
    static std::string WriteText(const std::string& path, const std::string& text);
    // The last part of a path ("case.csv").
    static std::string FileName(const std::string& path);
};
