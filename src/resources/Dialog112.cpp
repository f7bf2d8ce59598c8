// K-factor Calculator: fitting counts, a sudden change of diameter and a valve.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
constexpr auto kEdit = T::kAutoHScroll;
// For results and fixed counts: the text can still be selected and scrolled, but the user cannot
// type over it.
constexpr auto kFixed = T::kAutoHScroll | T::kReadOnly;

// In the fitting rows the count's number is the K edit's plus 9: Std. 90 has K in 1015 and its
// count in 1024, and the sudden change has 1023 and 1032. The two runs meet without a gap, so a
// further fitting cannot follow the pattern without renumbering. Three edits are read-only: the
// miscellaneous count 1031, the sudden-change K 1023 and the valve K 1034. No control has number
// 1; the default button is 1303, so Enter asks for the total instead of acting as an OK button.
const T::Item kItems112[] = {
    // Column headings.
    {-1, T::CText, "K", 56, 4, 32, 8},
    {-1, T::CText, "Num", 90, 4, 20, 8},
    {-1, T::CText, "K", 170, 4, 32, 8},
    {-1, T::CText, "Num", 204, 4, 20, 8},
    // Elbows.
    {-1, T::LText, "Elbows:", 4, 12, 40, 8},
    {-1, T::RText, "Std. 90", 10, 24, 42, 8},
    {1015, T::Edit, "", 56, 22, 32, 12, kEdit},
    {1024, T::Edit, "", 90, 22, 20, 12, kEdit},
    {-1, T::RText, "Std 45", 10, 38, 42, 8},
    {1016, T::Edit, "", 56, 36, 32, 12, kEdit},
    {1025, T::Edit, "", 90, 36, 20, 12, kEdit},
    {-1, T::RText, "Long 90", 10, 52, 42, 8},
    {1017, T::Edit, "", 56, 50, 32, 12, kEdit},
    {1026, T::Edit, "", 90, 50, 20, 12, kEdit},
    {-1, T::RText, "Long 45", 10, 66, 42, 8},
    {1018, T::Edit, "", 56, 64, 32, 12, kEdit},
    {1027, T::Edit, "", 90, 64, 20, 12, kEdit},
    // Tees, entrance and exit, miscellaneous.
    {-1, T::LText, "Tee:", 116, 12, 40, 8},
    {-1, T::RText, "Run-Run", 114, 24, 52, 8},
    {1019, T::Edit, "", 170, 22, 32, 12, kEdit},
    {1028, T::Edit, "", 204, 22, 20, 12, kEdit},
    {-1, T::RText, "Run-Branch", 114, 38, 52, 8},
    {1020, T::Edit, "", 170, 36, 32, 12, kEdit},
    {1029, T::Edit, "", 204, 36, 20, 12, kEdit},
    {-1, T::RText, "Entrance/Exit", 114, 52, 52, 8},
    {1021, T::Edit, "", 170, 50, 32, 12, kEdit},
    {1030, T::Edit, "", 204, 50, 20, 12, kEdit},
    {-1, T::RText, "Miscellaneous", 114, 66, 52, 8},
    {1022, T::Edit, "", 170, 64, 32, 12, kEdit},
    {1031, T::Edit, "", 204, 64, 20, 12, kFixed},
    // Sudden expansion or reduction.
    {-1, T::RText, "Sudden (90.deg)", 106, 80, 60, 8},
    {-1, T::RText, "Expand/Reduce", 106, 88, 60, 8},
    {1023, T::Edit, "", 170, 82, 32, 12, kFixed},
    {1032, T::Edit, "", 204, 82, 20, 12, kEdit},
    {-1, T::CText, "Entr dia.", 6, 78, 44, 8},
    {-1, T::CText, "Exit dia.", 54, 78, 44, 8},
    {1035, T::Edit, "", 6, 87, 44, 12, kEdit},
    {1036, T::Edit, "", 54, 87, 44, 12, kEdit},
    // Valve.
    {-1, T::LText, "Valve", 4, 110, 22, 8},
    {-1, T::RText, "Cv =", 26, 110, 18, 8},
    {1033, T::Edit, "", 46, 108, 34, 12, kEdit},
    {-1, T::RText, "D,inch =", 84, 110, 32, 8},
    {1038, T::Edit, "", 118, 108, 34, 12, kEdit},
    {-1, T::RText, "K:", 156, 110, 12, 8},
    {1034, T::Edit, "", 170, 108, 54, 12, kFixed},
    // Total and buttons.
    {1303, T::DefPushButton, "Total =", 4, 128, 40, 15, T::kGroup},
    {1037, T::Edit, "", 48, 130, 44, 12, kEdit},
    {59904, T::PushButton, "&Apply", 98, 128, 38, 15},
    {2, T::PushButton, "&Cancel", 140, 128, 38, 15},
    {5, T::PushButton, "&Help", 182, 128, 38, 15},
};
} // namespace

extern const CDialogTemplate g_dialog112;
// The default flags of 0 make this a captioned dialog. The client area of 226 by 149 leaves a
// small margin: the rightmost edits end at 224 and the buttons at 143.
const CDialogTemplate g_dialog112 = {112,      "K-factor Calculator", 226, 149, "MS Sans Serif", 8,
                                     kItems112};
