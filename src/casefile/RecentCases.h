#pragma once
#include <string>
#include <vector>

// The case files used last, newest first, at most four, kept in section
// CASE of the settings file under RECENT1 ... RECENT4 (one path each).
// A path that cannot be a settings value (a line break, or longer than
// the 259 characters a value may hold) is listed for the run but not kept.
class CRecentCases {
  public:
    static constexpr int kMax = 4;
    static constexpr const char* kSection = "CASE";

    // The key of entry i (0-based): "RECENT1" ...
    static std::string Key(int i);

    // Reads the list from the settings file (empty keys end it).
    void Load();
    // Writes the list (missing entries as empty keys). False when the file
    // could not be written.
    bool Save() const;
    // path to the top (it leaves its old place), the oldest beyond four out.
    void Add(const std::string& path);
    void Remove(const std::string& path);

    const std::vector<std::string>& Files() const { return m_astrFiles; }

  private:
    std::vector<std::string> m_astrFiles;
};
