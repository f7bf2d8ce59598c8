#pragma once
#include "batch/CaseTable.h"
#include "batch/TableRun.h"

#include <string>

class CFlowCase;
class CCaseResult;

// One solved case as a JSON object: the inputs and results under the
// command-line option names in snake case, values in SI. Every key is on
// every object, null where there is no value (a failed case's results, a
// pipe or material not given), so solve --json and each line of batch
// --json and sweep --json (JSON Lines) read the same: status, message,
// results, the state used and the state given (range_reset names what
// moved), warning and warning_code, note and note_code, compressibility
// and compressibility_ratio, and for a line-list row its line number and
// its cells as read.
class CResultJson {
  public:
    static std::string Object(const CFlowCase& flowCase, const CCaseResult& result);
    // A row of a line list (row.strError a message of its own when not
    // empty) as one line of JSON, with '\n'.
    static void AppendRow(std::string& out, const CCaseTable& table, const CCaseTable::SRow& row,
                          const CCaseResult& result);
    // A run's rows written as AppendRow writes them (JSON Lines of a batch
    // or a sweep); table must outlive the run.
    static CTableRun::Format RowFormat(const CCaseTable& table);
};
