#pragma once
#include <string>
#include <string_view>

// A text the user gave, in double quotes for a message: control bytes shown
// as '?' and anything beyond 40 bytes cut off behind "...", so a long or
// binary text keeps the message readable.
std::string MessageQuote(std::string_view text);
