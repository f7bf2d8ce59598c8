#pragma once
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// Switches the C locale to German (decimal comma) for one scope. The locale
// is compiled into a private folder so the machine needs only the locale
// sources, not a generated de_DE. Active() is false when that failed.
class CCommaLocale {
  public:
    explicit CCommaLocale(const std::filesystem::path& folder) {
        const std::string dir = (folder / "locale").string();
        const std::string cmd =
            "localedef -i de_DE -f UTF-8 -c \"" + dir + "/de_DE.UTF-8\" >/dev/null 2>&1";
        std::filesystem::create_directories(dir);
        if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(dir + "/de_DE.UTF-8"))
            return;
        const char* old = std::getenv("LOCPATH");
        if (old)
            m_oldLocPath = old, m_hadLocPath = true;
        setenv("LOCPATH", dir.c_str(), 1);
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CCommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (m_hadLocPath)
            setenv("LOCPATH", m_oldLocPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    bool Active() const { return m_active; }

  private:
    bool m_active = false;
    bool m_hadLocPath = false;
    std::string m_oldLocPath;
};
