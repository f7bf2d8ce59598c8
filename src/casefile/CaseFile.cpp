#include "casefile/CaseFile.h"

#include "batch/CaseSolver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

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
    if (!in)
        return std::strerror(errno ? errno : EACCES);
    table.Attach(in);
    std::string message = table.ReadHeader();
    if (!message.empty())
        return message;
    CCaseTable::SRow row;
    while (table.ReadRow(row)) {
        if (rows.size() >= kMaxRows) {
            rows.clear();
            return "more than " + std::to_string(kMaxRows) + " rows";
        }
        rows.push_back(std::move(row));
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
    // Through a symbolic link the file it names is replaced.
    std::error_code ec;
    fs::path target = fs::path(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::canonical(target, ec);
        if (ec)
            return ec.message();
        target = resolved;
    }
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
        return "not a file";
    std::random_device rd;
    const fs::path temp =
        target.parent_path() / (".~" + target.filename().string() + "." + std::to_string(rd()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return std::strerror(errno ? errno : EACCES);
        out << text;
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return "the file could not be written";
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignore;
        fs::remove(temp, ignore);
        return ec.message();
    }
    return {};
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
