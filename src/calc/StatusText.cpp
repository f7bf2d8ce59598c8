/*
 * Builds a status message from the code's sign and magnitude; a code of 0 is worded as a warning.
 */
#include "calc/StatusText.h"

#include "resources/StringTable.h"

#include <cstdlib>

std::string StatusMessageText(int code) {
    const int magnitude = std::abs(code);
    std::string text = "Calculation ";
    text += code < 0 ? "Error:  " : "Warning:  ";
    text += std::to_string(magnitude);
    text += "\n\n";
    text += LoadResString(static_cast<unsigned>(10000 + magnitude));
    return text;
}
