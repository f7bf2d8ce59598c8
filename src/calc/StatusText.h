#pragma once
#include <string>

// The message of a status code: "Calculation Error:  1001\n\n" + its text
// (string 10000 + |code|), "Warning:  " for positive codes.
std::string StatusMessageText(int code);
