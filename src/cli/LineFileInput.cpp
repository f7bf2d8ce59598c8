#include "cli/LineFileInput.h"

#include "cli/CliContext.h"

#include <filesystem>

std::string CLineFileInput::Read(const CCliContext& context, const std::string& path,
                                 const std::string& tag, CFittingLibrary& library,
                                 std::vector<CLineTable::SLineRead>& lines) {
    const std::string ini = context.m_solver.SettingsPath();
    std::error_code ec;
    // The shipped library lies beside the settings file (the working
    // folder's, or the data folder of the build or the installation).
    const std::string shipped = CFittingLibrary::ShippedPathBeside(ini);
    if (std::filesystem::exists(shipped, ec)) {
        const std::string message = library.Load(shipped);
        if (!message.empty())
            return message;
    }
    const std::string message = library.LoadUser(CFittingLibrary::UserPathBeside(ini));
    if (!message.empty())
        return message;
    std::vector<CLineTable::SLineRead> all;
    const std::string read = CLineTable::ReadFile(path, library, all);
    if (!read.empty())
        return read;
    lines.clear();
    for (CLineTable::SLineRead& l : all)
        if (tag.empty() || l.line.m_strTag == tag)
            lines.push_back(std::move(l));
    if (lines.empty())
        return tag.empty() ? "\"" + path + "\" holds no line"
                           : "no line \"" + tag + "\" in \"" + path + "\"";
    return {};
}
