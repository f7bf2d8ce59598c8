// Other Conduits: a duct, an annulus, a partly filled round pipe or a trough.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
constexpr auto kEdit = T::kAutoHScroll;
constexpr std::uint32_t kList = 0x3; // drop-down list with a vertical scroll bar

const T::Item kItems104[] = {
    // The shape: one radio group across both frames.
    {-1, T::GroupBox, "Full", 4, 2, 176, 62},
    {-1, T::GroupBox, "Partially Full", 4, 66, 236, 48},
    {1011, T::AutoRadio, "Duct", 10, 22, 50, 10, T::kGroup},
    {1012, T::AutoRadio, "Annulus", 10, 48, 50, 10},
    {1013, T::AutoRadio, "Round", 10, 84, 50, 10},
    {1014, T::AutoRadio, "\\_/-Trough", 10, 99, 50, 10},
    // Duct.
    {-1, T::LText, "Width", 66, 11, 50, 8},
    {-1, T::LText, "Height", 120, 11, 50, 8},
    {1016, T::Edit, "", 66, 20, 50, 12, kEdit | T::kGroup},
    {1017, T::Edit, "", 120, 20, 50, 12, kEdit},
    // Annulus.
    {-1, T::LText, "Outer Dia", 66, 37, 50, 8},
    {-1, T::LText, "Inner Dia", 120, 37, 50, 8},
    {1018, T::Edit, "", 66, 46, 50, 12, kEdit},
    {1019, T::Edit, "", 120, 46, 50, 12, kEdit},
    // Round pipe and trough share the columns.
    {-1, T::LText, "Width", 66, 74, 50, 8},
    {-1, T::LText, "Filled Height", 120, 74, 50, 8},
    {-1, T::LText, "Angle, deg", 176, 74, 50, 8},
    {1020, T::Edit, "", 66, 83, 50, 12, kEdit},
    {1021, T::Edit, "", 120, 83, 50, 12, kEdit},
    {1022, T::Edit, "", 66, 98, 50, 12, kEdit},
    {1023, T::Edit, "", 120, 98, 50, 12, kEdit},
    {1026, T::Edit, "", 176, 98, 40, 12, kEdit},
    // Unit of every length in the dialog.
    {-1, T::LText, "Units", 188, 11, 40, 8},
    {1027, T::DropList, "", 188, 20, 40, 60, kList},
    // Buttons.
    {1, T::DefPushButton, "&Accept", 4, 120, 54, 14, T::kGroup},
    {1029, T::PushButton, "&Information", 64, 120, 54, 14},
    {2, T::PushButton, "&Cancel", 124, 120, 54, 14},
    {1052, T::PushButton, "&Help", 186, 120, 54, 14},
};
} // namespace

extern const CDialogTemplate g_dialog104;
const CDialogTemplate g_dialog104 = {104, "Other Conduits", 244, 140, "MS Sans Serif",
                                     8,   kItems104};
