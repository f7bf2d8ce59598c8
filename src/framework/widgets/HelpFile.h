#pragma once
#include <map>
#include <string>

// The program's help file: HTML topics keyed by context number, in one text
// container beside the executable (its path with the extension ".HLP"):
//
//     DRAVIK-HELP 1
//     @@topic 131173 Calculator
//     <html>... the topic ...</html>
//     @@topic 98319 Author's Note
//     ...
//
// The build assembles it from src/resources/help/<context>-<name>.html, one
// file per topic (adding a topic is adding a file; the title is the page's
// <title>). Context 0 is the contents, 1 the help on using help; a command's
// topic is 0x10000 + command, a view's or dialog's 0x20000 + its template.
// Links between topics are written href="topic:<context>".
class CHelpFile {
  public:
    static constexpr unsigned long kContents = 0;
    static constexpr unsigned long kHelpOnHelp = 1;
    static constexpr const char* kMagic = "DRAVIK-HELP 1";

    struct Topic {
        std::string title; // UTF-8
        std::string html;
    };

    // Reads the file; false when it is missing or not a help file.
    bool Load(const std::string& path);
    // Parses the container text; false when it is not a help file.
    bool Parse(const std::string& text);

    const Topic* Find(unsigned long context) const;
    const std::map<unsigned long, Topic>& Topics() const { return m_topics; }

    // The help file of an executable: its path with the extension replaced
    // by ".HLP" (added when it has none); "" for "".
    static std::string HelpPathFor(const std::string& exePath);

  private:
    std::map<unsigned long, Topic> m_topics;
};
