#include "casefile/RecentCases.h"

#include "settings/Settings.h"

#include <algorithm>

namespace {
bool Storable(const std::string& s) {
    return !s.empty() && s.size() + 2 < 260 && s.find_first_of("\r\n") == std::string::npos;
}
std::string Quoted(const std::string& s) {
    const bool edge = s.front() == ' ' || s.back() == ' ' || s.front() == '\t' ||
                      s.back() == '\t' || s.front() == '"';
    return edge ? '"' + s + '"' : s;
}
} // namespace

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
    for (const std::string& path : m_astrFiles)
        if (Storable(path))
            ok = CSettings::WriteProfileString(kSection, Key(n++), Quoted(path)) && ok;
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
