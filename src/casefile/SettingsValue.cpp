/*
 * Tells whether a text can be kept as a settings value and adds quotes where its ends need them.
 */
#include "casefile/SettingsValue.h"

#include "framework/Profile.h"

bool CSettingsValue::Storable(const std::string& s) {
    // The 2 leaves room for the quotes Quoted may add.
    return s.size() + 2 < CProfile::kBufferSize && s.find_first_of("\r\n") == std::string::npos;
}

std::string CSettingsValue::Quoted(const std::string& s) {
    if (s.empty())
        return s;
    const bool edge = s.front() == ' ' || s.back() == ' ' || s.front() == '\t' ||
                      s.back() == '\t' || s.front() == '"';
    return edge ? '"' + s + '"' : s;
}
