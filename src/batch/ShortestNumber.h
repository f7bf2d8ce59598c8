#pragma once

// The shortest text of a double (or a float) that reads back to the same value, laid
// out exactly as std::to_chars(first, last, value) lays it out (fixed or
// scientific, whichever is shorter, fixed on a tie), only faster: a line
// list writes a dozen such numbers on every row. The digits come from the
// Dragonbox algorithm (libfmt), which gives the same shortest, nearest
// digits as the standard library's; writing them takes two digits a step.
class CShortestNumber {
  public:
    // Room Write may need at out: a sign, 17 digits, a point and "e-308"
    // take 24, and the digits are moved in runs of 17, which may fill the
    // room past the text's end.
    static constexpr int kMaxLength = 40;
    // Writes value at out and returns the end; a float as
    // std::to_chars(first, last, float value) writes it.
    static char* Write(char* out, double value);
    static char* Write(char* out, float value);
};
