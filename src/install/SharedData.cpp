/*
 * Locates shipped files by probing fixed places relative to a given path; nothing is opened or
 * created.
 */
#include "install/SharedData.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

std::string CSharedData::DataFolderFor(const std::string& exePath) {
    if (exePath.empty())
        return {};
    const fs::path dir = fs::path(exePath).parent_path();
    for (const fs::path& candidate :
         {dir / ".." / "share" / "dravik", dir / ".." / ".." / "data"}) {
        // Resolves the ".." by text alone: /opt/x/bin/../share/dravik becomes /opt/x/share/dravik.
        const fs::path folder = candidate.lexically_normal();
        if (IsFile(folder / kSettingsTemplate))
            return folder.string();
    }
    return {};
}

std::string CSharedData::HelpFileFor(const std::string& helpPath) {
    if (helpPath.empty() || IsFile(helpPath))
        return helpPath;
    const fs::path p(helpPath);
    const fs::path shared =
        (p.parent_path() / ".." / "share" / "dravik" / p.filename()).lexically_normal();
    // Returning helpPath unchanged leaves the missing file for the caller to deal with.
    return IsFile(shared) ? shared.string() : helpPath;
}
