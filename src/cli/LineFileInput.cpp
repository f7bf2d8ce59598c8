/*
 * Reads a line file for other subcommands and keeps the lines asked for, reporting each failure
 * itself so that a caller only has to return.
 */
#include "cli/LineFileInput.h"

#include "cli/CliContext.h"
#include "cli/LineFiles.h"

bool CLineFileInput::Read(const CCliContext& context, const std::string& path,
                          const std::string& tag, CFittingLibrary& library,
                          std::vector<CLineTable::SLineRead>& lines) {
    // The library must be filled before ReadFile, which reads the lines against it.
    if (!CLineFiles::LoadFittings(context, library))
        return false;
    std::vector<CLineTable::SLineRead> all;
    const std::string message = CLineTable::ReadFile(path, library, all);
    if (!message.empty()) {
        // The file named, as dravik-cli line names it, unless the message does.
        context.Error(message.find(path) == std::string::npos ? path + ": " + message : message);
        return false;
    }
    lines.clear();
    // An empty tag keeps every line; a tag shared by several lines keeps them all.
    for (CLineTable::SLineRead& l : all)
        if (tag.empty() || l.line.m_strTag == tag)
            lines.push_back(std::move(l));
    // Past this check the caller has at least one line, so it may use back().
    if (lines.empty()) {
        context.Error(tag.empty() ? "\"" + path + "\" holds no line"
                                  : "no line \"" + tag + "\" in \"" + path + "\"");
        return false;
    }
    return true;
}
