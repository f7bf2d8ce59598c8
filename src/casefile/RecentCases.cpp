/*
 * Keeps a list of distinct paths, newest first, in memory and copies it to and from numbered
 * settings keys. Load replaces the list, while Add and Remove change memory alone, so a caller has
 * to call Save afterwards for a change to outlast the run.
 */
#include "casefile/RecentCases.h"

#include "casefile/SettingsValue.h"
#include "settings/Settings.h"

#include <algorithm>

std::string CRecentCases::Key(int i) {
    return "RECENT" + std::to_string(i + 1);
}

void CRecentCases::Load() {
    m_astrFiles.clear();
    for (int i = 0; i < kMax; ++i) {
        std::string path = CSettings::GetProfileString(kSection, Key(i));
        if (path.empty())
            break;
        if (std::find(m_astrFiles.begin(), m_astrFiles.end(), path) == m_astrFiles.end())
            m_astrFiles.push_back(std::move(path));
    }
}

bool CRecentCases::Save() const {
    bool ok = true;
    int n = 0;
    // n counts the keys written, not the entries, so a skipped path leaves no empty key at which
    // Load would stop.
    for (const std::string& path : m_astrFiles)
        if (!path.empty() && CSettingsValue::Storable(path))
            ok = CSettings::WriteProfileString(kSection, Key(n++), CSettingsValue::Quoted(path)) &&
                 ok;
    // Old keys beyond the list are emptied; those empty already are left alone.
    for (; n < kMax; ++n)
        if (!CSettings::GetProfileString(kSection, Key(n)).empty())
            ok = CSettings::WriteProfileString(kSection, Key(n), "") && ok;
    return ok;
}

void CRecentCases::Add(const std::string& path) {
    if (path.empty())
        return;
    Remove(path);
    m_astrFiles.insert(m_astrFiles.begin(), path);
    if (m_astrFiles.size() > static_cast<std::size_t>(kMax))
        m_astrFiles.resize(kMax);
}

void CRecentCases::Remove(const std::string& path) {
    m_astrFiles.erase(std::remove(m_astrFiles.begin(), m_astrFiles.end(), path), m_astrFiles.end());
}
