// Conduit Information: the shape's equivalent diameter and area.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
constexpr auto kEdit = T::kAutoHScroll;

// Each value edit has a separate text for its unit at its right: 1033 belongs to the diameter in
// 1032, and 1035 to the area in 1034.
const T::Item kItems105[] = {
    {-1, T::LText, "Shape Description:", 6, 6, 70, 8},
    {1046, T::LText, "", 6, 16, 188, 8},
    {-1, T::LText, "Equivalent diameter", 6, 34, 70, 8},
    {1032, T::Edit, "", 80, 32, 60, 12, kEdit},
    {1033, T::LText, "None", 144, 34, 40, 8},
    {-1, T::LText, "Area", 6, 52, 70, 8},
    {1034, T::Edit, "", 80, 50, 60, 12, kEdit},
    {1035, T::LText, "", 144, 52, 40, 8},
    {1, T::DefPushButton, "&OK", 76, 70, 48, 14, T::kGroup},
};
} // namespace

extern const CDialogTemplate g_dialog105;
// No flags are given, so they default to 0 and the caption applies, unlike in a kChild form.
const CDialogTemplate g_dialog105 = {105,      "Conduit Information", 200, 90, "MS Sans Serif", 8,
                                     kItems105};
