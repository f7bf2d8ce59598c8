#pragma once

// The shortest text of a double that reads back to the same double, laid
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
    // Writes value (finite) at out and returns the end.
    static char* Write(char* out, double value);
};
