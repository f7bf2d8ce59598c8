#pragma once
#include <string>

// A name or path written as a value of the settings file so that reading it
// back gives the same text: the reader trims blanks, takes matching quotes
// off and cuts a value to its read buffer.
class CSettingsValue {
  public:
    // True when s, quoted, fits one line of the file and the read buffer.
    static bool Storable(const std::string& s);
    // s, in quotes when the reader would otherwise take blanks or a quote
    // off its ends; "" stays "".
    static std::string Quoted(const std::string& s);
};
