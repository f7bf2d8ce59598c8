#pragma once
#include <string>

// Numbered texts of the program (UTF-8). A number without a text gives "".
const std::string& LoadResString(unsigned id);
bool HasResString(unsigned id);

// Resource numbers used across the program.
constexpr unsigned IDR_MAINFRAME = 2;
constexpr unsigned IDS_DEFAULT_FLUIDS_FILE = 4;
constexpr unsigned AFX_IDS_APP_TITLE = 57344;
