// Fluid Information: one record's reference, range and methods.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
// The button comes first although it is drawn at the bottom; the other rows are static texts, so
// it alone can take the focus. The units are fixed texts, so 1039 and 1040 must be filled in
// kelvin, 1041 and 1042 in kPa. Row 1010 starts hidden and appears only if code shows it.
const T::Item kItems109[] = {
    {1, T::DefPushButton, "&OK", 71, 92, 44, 14, T::kGroup},
    {-1, T::LText, "Fluid:", 6, 8, 42, 8},
    {1000, T::LText, "None", 50, 8, 130, 8},
    {-1, T::LText, "References:", 6, 21, 42, 8},
    {1038, T::LText, "None", 50, 21, 130, 8},
    {-1, T::LText, "Valid Range:", 6, 34, 42, 8},
    {1039, T::RText, "1234.56", 50, 34, 36, 8},
    {-1, T::CText, "to", 88, 34, 12, 8},
    {1040, T::RText, "1234.56", 102, 34, 36, 8},
    {-1, T::LText, "\u00b0K", 142, 34, 20, 8},
    {1041, T::RText, "1010.325", 50, 46, 36, 8},
    {-1, T::CText, "to", 88, 46, 12, 8},
    {1042, T::RText, "1010.325", 102, 46, 36, 8},
    {-1, T::LText, "kPa", 142, 46, 20, 8},
    {-1, T::LText, "Density Eqn:", 6, 60, 44, 8},
    {1043, T::LText, "123", 50, 60, 20, 8},
    {-1, T::LText, "Viscosity Eqn:", 90, 60, 50, 8},
    {1044, T::LText, "123", 142, 60, 20, 8},
    {1010, T::LText, "Sat.: Not a Function of Pressure", 6, 75, 174, 8, T::kHidden},
};
} // namespace

extern const CDialogTemplate g_dialog109;
const CDialogTemplate g_dialog109 = {109,      "Fluid Information", 186, 112, "MS Sans Serif", 8,
                                     kItems109};
