#pragma once
#include <string>

// The files the program ships with besides its executable: the settings
// template DRAVIK.INI, the fluids database DVFLUDB0.DAT and the help file.
//
// Installed, they live in <prefix>/share/dravik beside <prefix>/bin/dravik;
// in the build tree the executable is <build>/src/app/dravik and the data
// folder <build>/data (the help file is assembled beside the executable).
// Both are found relative to the executable, so a package installed under
// any prefix, or unpacked anywhere, works the same.
class CSharedData {
  public:
    static constexpr const char* kSettingsTemplate = "DRAVIK.INI";
    static constexpr const char* kDatabase = "DVFLUDB0.DAT";

    // The folder holding the shipped settings template for the executable
    // exePath: the first of <exe dir>/../share/dravik and <exe dir>/../../data
    // that has DRAVIK.INI; "" when neither has (or exePath is "").
    static std::string DataFolderFor(const std::string& exePath);

    // The help file to open: helpPath (the executable's path with ".HLP")
    // when that file exists, else the file of the same name in
    // <its dir>/../share/dravik when that exists, else helpPath unchanged.
    static std::string HelpFileFor(const std::string& helpPath);
};
