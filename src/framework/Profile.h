#pragma once
#include <string>

// Sectioned settings files ("[section]" lines followed by key=value lines).
// Section and key names compare without regard to case. A write keeps every
// other line of the file as it was and replaces the file in one rename, so a
// crash leaves either the old or the new file, never half of one.
class CProfile {
  public:
    // Values are cut to this many bytes minus one, like a fixed read buffer.
    static constexpr std::size_t kBufferSize = 260;

    static std::string GetString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& def);
    // Leading decimal integer of the value; def when the key is missing,
    // 0 when the value does not start with a number.
    static int GetInt(const std::string& file, const std::string& section, const std::string& key,
                      int def);
    // Creates file, section or key as needed. Returns false when the file
    // could not be written.
    static bool WriteString(const std::string& file, const std::string& section,
                            const std::string& key, const std::string& value);
    static bool WriteInt(const std::string& file, const std::string& section,
                         const std::string& key, int value);
};
