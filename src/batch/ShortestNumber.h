#pragma once

// The shortest text of a double (or a float) that reads back to the same value, laid
// out exactly as std::to_chars(first, last, value) lays it out (fixed or
// scientific, whichever is shorter, fixed on a tie), only faster: a line
// list writes a dozen such numbers on every row. The digits come from the
// Dragonbox algorithm (libfmt), which gives the same shortest, nearest
// digits as the standard library's; writing them takes two digits a step.
class CShortestNumber {
  public:
    // Room Write may need: a sign, 17 digits, a point, "e-308", and more for
    // the values it hands to std::to_chars.
    static constexpr int kMaxLength = 32;
    // Writes value at out and returns the end; a float as
    // std::to_chars(first, last, float value) writes it.
    static char* Write(char* out, double value);
    static char* Write(char* out, float value);
};
