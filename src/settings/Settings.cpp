/*
 * Keeps one settings-file path for the whole process and hands each read and write of a section
 * and key to CProfile with it. The path starts as kFileName, and SetPath changes it for all later
 * calls.
 */
#include "settings/Settings.h"

#include "framework/Profile.h"

namespace {
// A function-local static is built at first use, so the path is ready even during static
// initialisation elsewhere.
std::string& PathRef() {
    static std::string path = CSettings::kFileName;
    return path;
}
} // namespace

void CSettings::SetPath(const std::string& path) {
    PathRef() = path;
}
const std::string& CSettings::Path() {
    return PathRef();
}

std::string CSettings::GetProfileString(const std::string& section, const std::string& key,
                                        const std::string& def) {
    return CProfile::GetString(Path(), section, key, def);
}

int CSettings::GetProfileInt(const std::string& section, const std::string& key, int def) {
    return CProfile::GetInt(Path(), section, key, def);
}

bool CSettings::WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    return CProfile::WriteString(Path(), section, key, value);
}

bool CSettings::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return CProfile::WriteInt(Path(), section, key, value);
}
