#pragma once
#include <cstdint>
#include <string>

// How numbers look in form fields and how typed numbers are accepted.
// Independent of the process locale: the decimal point is always '.'.

// Six significant digits. Fixed notation for decimal exponents -1 to 5,
// otherwise d.ddddde+ddd; trailing fraction zeros dropped, the point kept:
// 2 -> "2.", 0.0254 -> "2.54e-002", 1e-5 -> "1.e-005"; -0 -> "0.".
std::string FormatFieldNumber(double value);

// Accepts optional blanks, one number (sign, digits, optional point, optional
// exponent), optional blanks. A number that reads as zero must begin with the
// digit 0 (so "-0" and ".0" are refused). ParseFieldNumber's value must
// also fit a float, and one that single precision turns into zero ("1e-50")
// is refused like "-0".
bool ParseFieldNumber(const std::string& text, float& value);
bool ParseFieldDouble(const std::string& text, double& value);

// A whole number within 16 bits.
bool ParseFieldInteger(const std::string& text, std::int16_t& value);

// The refusal texts of data exchange.
extern const char* const kPromptNumber;      // "Please enter a number."
extern const char* const kPromptInteger;     // "Please enter an integer."
extern const char* const kPromptNumberRange; // "... between %1 and %2."
extern const char* const kPromptMaxChars;    // "... no more than %1 characters."

// Replaces %1, %2, ... in a message by the given texts.
std::string FormatPrompt(const std::string& pattern, const std::string& a1,
                         const std::string& a2 = {});

// What printf's "%g" gives (six significant digits), without the locale.
std::string FormatG(double value);
