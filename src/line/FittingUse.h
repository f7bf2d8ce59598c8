#pragma once
#include "line/Fitting.h"

#include <string>
#include <string_view>
#include <vector>

class CFittingLibrary;

// Fittings in a segment: a count and a fitting, the fitting copied from the
// library (so a solved line does not depend on the library staying loaded)
// or written inline: "k=0.8", "cv=120", "kv=100".
class CFittingUse {
  public:
    CFittingUse() = default;
    CFittingUse(int count, CFitting fitting) : m_nCount(count), m_Fitting(std::move(fitting)) {}

    // Reads a fittings cell: items separated by ';', each "[count] name"
    // with a whole count >= 1 (1 when omitted): "2 elbow-90-lr; 1 globe;
    // tee-branch; 1 cv=120". An empty cell gives no fittings. "" or the
    // message naming the item (unknown fitting, negative or zero count, a
    // count that is not a whole number).
    static std::string ParseList(std::string_view text, const CFittingLibrary& library,
                                 std::vector<CFittingUse>& uses);
    // The cell text of a list, as ParseList reads it back.
    static std::string ListText(const std::vector<CFittingUse>& uses);
    // The item as written: "2 elbow-90-lr", "1 cv=120".
    std::string Text() const;
    // Whether an item beginning with c begins with its count: a digit, a
    // sign or a point begins a number. No fitting's name may begin so.
    static bool BeginsCount(char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }

    static constexpr int kMaxCount = 100000;

    int m_nCount = 1;
    CFitting m_Fitting;
};
