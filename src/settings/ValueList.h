#pragma once
#include <string>

// Comma-separated number lists of the settings file ("0.01,0.01,0,...").
// Reading behaves like scanning " %lf,%lf,..." : blanks before a number are
// skipped, the comma must follow the number directly, and reading stops at
// the first item that does not match. Returns how many items were read.
// Independent of the locale.
int ScanDoubles(const std::string& text, double* out, int n);
int ScanInts(const std::string& text, int* out, int n);

// "%g,%g,..." and "%d,%d,...". Every token written reads back: a value that
// is not finite is written as 0.
std::string JoinDoubles(const double* values, int n);
std::string JoinInts(const int* values, int n);
