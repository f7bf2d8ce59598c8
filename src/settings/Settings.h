#pragma once
#include <string>

// The program's settings file and the keys of its OPTIONS section. The
// application sets the path at start-up (the working folder's DRAVIK.INI).
class CSettings {
  public:
    static constexpr const char* kFileName = "DRAVIK.INI";
    static constexpr const char* kOptions = "OPTIONS";
    static constexpr const char* kValues = "VALUES";
    static constexpr const char* kUnits = "UNITS";
    static constexpr const char* kFfavg = "FFAVG";
    static constexpr const char* kFluidb = "FLUIDB";

    static void SetPath(const std::string& path);
    static const std::string& Path();

    static std::string GetProfileString(const std::string& section, const std::string& key,
                                        const std::string& def = {});
    static int GetProfileInt(const std::string& section, const std::string& key, int def);
    static bool WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value);
    static bool WriteProfileInt(const std::string& section, const std::string& key, int value);
};
