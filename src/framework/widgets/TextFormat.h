#pragma once
#include <string>

// printf-style number texts for labels and fields, without the locale
// (the decimal point is always '.'), plus the lenient text-to-number
// conversion of the platform's atof.
//
// FormatFixed(1.5, 3)     == "1.500"        ("%.3f")
// FormatGeneral(0.0254, 5) == "0.0254"      ("%.5g")
// FormatExponent(12345, 6) == "1.234500e+04" ("%.6e", i.e. "%e")
// PadLeft("0.5", 5)       == "  0.5"        (a field width, as "%5...")
std::string FormatFixed(double value, int precision);
std::string FormatGeneral(double value, int precision);
std::string FormatExponent(double value, int precision);
std::string PadLeft(const std::string& text, std::size_t width);

// The number at the start of text (after blanks), as atof reads it; 0 when
// the text does not start with a number ("12abc" gives 12).
double LeadingNumber(const std::string& text);
