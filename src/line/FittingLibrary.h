#pragma once
#include "line/Fitting.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The fittings a line file may name: the library shipped as data
// (fittings.csv, read only) and the user's own fittings in a file beside the
// settings (fittings-user.csv), which is the only one ever written. A user's
// fitting of the same name as a shipped one is refused, so a name always
// means the published constants.
//
// File format: comma-separated text with the header
//   name,method,c1,c2,c3,source,note
// one fitting a row; c2 and c3 blank for one-constant methods; numbers with
// a '.' whatever the locale; '#' at the start of a line begins a comment.
class CFittingLibrary {
  public:
    static constexpr const char* kShippedFile = "fittings.csv";
    static constexpr const char* kUserFile = "fittings-user.csv";
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    CFittingLibrary();

    // Reads the shipped library; "" or the message (naming the file and the
    // line). The fittings read before are replaced.
    std::string Load(const std::string& path);
    // Reads a user's file and adds its fittings (m_bUser set). A file that
    // does not exist is no error. "" or the message.
    std::string LoadUser(const std::string& path);
    // The same on a text already read; source names it in messages.
    std::string ReadText(std::string_view text, bool user, const std::string& source);

    // Where the shipped library lies beside the settings file iniPath (the
    // data folder), and the user's file beside the settings.
    static std::string ShippedPathBeside(const std::string& iniPath);
    static std::string UserPathBeside(const std::string& iniPath);

    // Adds a user's fitting; "" or the message (a shipped name, a bad name,
    // bad constants). A user's fitting of the same name is replaced.
    std::string AddUser(const CFitting& fitting);
    // Writes the user's fittings to path (never the shipped file's path).
    // "" or the message.
    std::string SaveUser(const std::string& path) const;
    // The library file text of the fittings (user ones only when userOnly).
    std::string Text(bool userOnly) const;

    // The fitting of that name (without regard to case), nullptr when none.
    const CFitting* Find(std::string_view name) const;
    // The message for an unknown name, with near names.
    std::string UnknownMessage(std::string_view name) const;
    int Count() const { return static_cast<int>(m_aFittings.size()); }
    const CFitting& At(int i) const { return m_aFittings[static_cast<std::size_t>(i)]; }
    const std::vector<CFitting>& Fittings() const { return m_aFittings; }

  private:
    void Reindex();

    std::vector<CFitting> m_aFittings;
    std::unordered_map<std::string, int> m_Index; // lower-case name -> index
};
