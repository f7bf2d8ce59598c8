/*
 * Reads a case table from disk into rows and writes cases or results back. Read rejects a path by
 * its file type before opening it, then lets the table parse the header and the rows from the
 * attached stream. WriteCase and WriteResults build their whole text in memory and pass it to
 * WriteText, where a failed write gets its wording.
 */
#include "casefile/CaseFile.h"

#include "batch/CaseSolver.h"
#include "framework/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string CCaseFile::FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CCaseFile::Read(const std::string& path, CCaseTable& table,
                            std::vector<CCaseTable::SRow>& rows) {
    rows.clear();
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec)
        return ec.message();
    if (fs::is_directory(st))
        return "it is a folder, not a file";
    if (!fs::is_regular_file(st))
        return "not a file";
    std::ifstream in(path, std::ios::binary);
    // With errno left at 0, EACCES supplies a reason instead of the text for "no error".
    if (!in)
        return std::strerror(errno ? errno : EACCES);
    table.Attach(in);
    std::string message = table.ReadHeader();
    if (!message.empty())
        return message;
    CCaseTable::SRow row;
    while (table.ReadRow(row)) {
        // Tested before the push, so 10000 rows pass and one more empties the list.
        if (rows.size() >= kMaxRows) {
            rows.clear();
            return "more than " + std::to_string(kMaxRows) + " rows";
        }
        rows.push_back(std::move(row));
        // The moved-from row has unspecified contents, so the next read starts from a fresh one.
        row = CCaseTable::SRow();
    }
    if (in.bad()) {
        rows.clear();
        return "read error";
    }
    if (rows.empty())
        return "no rows: the file holds a header only";
    return {};
}

std::string CCaseFile::WriteText(const std::string& path, const std::string& text) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return "not a file";
    const std::string reason = CSafeFile::WriteFile(path, text);
    return reason.empty() ? reason : "could not write (" + reason + ")";
}

std::string CCaseFile::WriteCase(const std::string& path, const CFlowCase& flowCase) {
    return WriteText(path, CCaseTable::CaseText(flowCase));
}

std::string CCaseFile::WriteResults(const std::string& path, const CCaseTable& table,
                                    const std::vector<CCaseTable::SRow>& rows,
                                    const CCaseSolver& solver) {
    std::string out = table.ResultHeader();
    for (const CCaseTable::SRow& row : rows) {
        CCaseResult result;
        // A faulty row is not solved but still gets its line, which keeps results in input order.
        if (row.strError.empty()) {
            result = solver.Solve(row.flowCase);
        } else {
            result.m_nStatus = CCaseResult::kInputError;
            result.m_strMessage = row.strError;
        }
        table.AppendResultLine(out, row, result);
    }
    return WriteText(path, out);
}
