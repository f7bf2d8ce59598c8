#pragma once
#include <string>

// Stored files hold 8-bit Windows-1252 text; the screen and the program's
// own strings are UTF-8. These convert at that border.
std::string Win1252ToUtf8(const std::string& bytes);
// False when a character has no Windows-1252 byte; out then holds '?' for it.
bool Utf8ToWin1252(const std::string& utf8, std::string& out);
