// The fluids database editor: one record at a time.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
constexpr auto kEdit = T::kAutoHScroll;
constexpr std::uint32_t kList = 0x3; // drop-down list with a vertical scroll bar

// The order of the rows is the tab order: the fields first, so that Enter
// (which moves to the next control) walks them and wraps from the last one
// back to the name; then the buttons and the record navigation.
const T::Item kItems114[] = {
    // Identity and critical data.
    {-1, T::LText, "Name:", 4, 38, 24, 8},
    {1046, T::Edit, "", 30, 36, 128, 12, kEdit},
    {-1, T::LText, "Chemical Symbol:", 164, 38, 58, 8},
    {1012, T::Edit, "", 224, 36, 80, 12, kEdit},
    {-1, T::LText, "Molecular Weight:", 4, 56, 60, 8},
    {1015, T::Edit, "", 66, 54, 46, 12, kEdit},
    {-1, T::LText, "State:", 120, 56, 22, 8},
    {1014, T::DropList, "", 144, 54, 50, 70, kList},
    {-1, T::LText, "Reference", 202, 56, 36, 8},
    {1038, T::Edit, "", 240, 54, 64, 12, kEdit},
    {-1, T::LText, "Tc,\u00b0K=", 4, 74, 26, 8},
    {1035, T::Edit, "", 32, 72, 46, 12, kEdit},
    {-1, T::LText, "Pc,bar=", 86, 74, 28, 8},
    {1036, T::Edit, "", 116, 72, 46, 12, kEdit},
    {-1, T::LText, "Vc,cc/mol=", 170, 74, 38, 8},
    {1037, T::Edit, "", 210, 72, 46, 12, kEdit},
    // Methods and their constants.
    {-1, T::LText, "Methods and Constants", 4, 90, 100, 8},
    {-1, T::GroupBox, "Density", 4, 100, 174, 78},
    {-1, T::LText, "Method:", 10, 114, 28, 8},
    {1022, T::DropList, "", 40, 112, 80, 120, kList},
    {1092, T::LText, "A", 10, 130, 6, 8},
    {1016, T::Edit, "", 17, 128, 70, 12, kEdit},
    {1093, T::LText, "B", 93, 130, 6, 8},
    {1017, T::Edit, "", 100, 128, 70, 12, kEdit},
    {1094, T::LText, "C", 10, 146, 6, 8},
    {1018, T::Edit, "", 17, 144, 70, 12, kEdit},
    {1095, T::LText, "D", 93, 146, 6, 8},
    {1019, T::Edit, "", 100, 144, 70, 12, kEdit},
    {1096, T::LText, "E", 10, 162, 6, 8},
    {1031, T::Edit, "", 17, 160, 70, 12, kEdit},
    {-1, T::GroupBox, "Viscosity", 181, 100, 174, 78},
    {-1, T::LText, "Method:", 187, 114, 28, 8},
    {1026, T::DropList, "", 217, 112, 80, 120, kList},
    {1097, T::LText, "A", 187, 130, 6, 8},
    {1020, T::Edit, "", 194, 128, 70, 12, kEdit},
    {1098, T::LText, "B", 270, 130, 6, 8},
    {1021, T::Edit, "", 277, 128, 70, 12, kEdit},
    {1099, T::LText, "C", 187, 146, 6, 8},
    {1024, T::Edit, "", 194, 144, 70, 12, kEdit},
    {1100, T::LText, "D", 270, 146, 6, 8},
    {1025, T::Edit, "", 277, 144, 70, 12, kEdit},
    {1101, T::LText, "E", 187, 162, 6, 8},
    {1032, T::Edit, "", 194, 160, 70, 12, kEdit},
    // Range of the constants.
    {-1, T::LText, "Valid Range For These Constants", 4, 183, 120, 8},
    {-1, T::LText, "From", 4, 198, 18, 8},
    {1027, T::Edit, "", 24, 196, 32, 12, kEdit},
    {-1, T::LText, "To", 60, 198, 10, 8},
    {1028, T::Edit, "", 72, 196, 32, 12, kEdit},
    {-1, T::LText, "\u00b0K", 108, 198, 14, 8},
    {-1, T::LText, "From", 136, 198, 18, 8},
    {1029, T::Edit, "", 156, 196, 36, 12, kEdit},
    {-1, T::LText, "To", 196, 198, 10, 8},
    {1030, T::Edit, "", 208, 196, 36, 12, kEdit},
    {-1, T::LText, "kPa absolute", 248, 198, 48, 8},
    // Buttons, file and record navigation.
    {1305, T::PushButton, "&Done", 312, 4, 43, 14},
    {1306, T::PushButton, "&Cancel", 312, 21, 43, 14},
    {1091, T::PushButton, "&Help", 312, 38, 43, 14},
    {1034, T::RText, "File", 4, 4, 300, 8},
    {-1, T::LText, "Record:", 4, 19, 28, 8},
    {1013, T::PushButton, "<&Back<", 34, 16, 40, 14},
    {1023, T::Edit, "", 78, 17, 24, 12, kEdit | T::kReadOnly},
    {1010, T::PushButton, ">&Next>", 106, 16, 40, 14},
    {-1, T::LText, "of", 152, 19, 10, 8},
    {1090, T::LText, "9999", 164, 19, 24, 8},
};
} // namespace

extern const CDialogTemplate g_dialog114;
const CDialogTemplate g_dialog114 = {
    114, "Fluid Properties Database Editor", 359, 215, "MS Sans Serif", 8, kItems114};
