// The calculator form.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
// Lets the text scroll sideways, so a number longer than its narrow field can still be typed in
// full.
constexpr auto kEditStyle = T::kAutoHScroll;
// Rows with this style have heights of 50 or 52, which cover the opened list and not just the
// closed box; that is why their rectangles reach over the rows below.
constexpr std::uint32_t kListStyle = 0x3;

// Each row has its own number, so even the labels can be addressed. A value's unit list is mostly
// its edit number plus 1000: length 202 has 1202 and density 211 has 1211. Temperature 212 and
// pressure 213 break this pattern with 1209 and 1212, and K factor 204 has no unit list. kGroup on
// 301 starts the radio group that 302 to 304 continue, so choosing one of the four clears the
// others.
const T::Item kItems101[] = {
    {102, T::LText, "Units", 92, 3, 20, 8},
    {108, T::LText, "Length", 2, 17, 24, 8},
    {202, T::Edit, "", 40, 15, 50, 12, kEditStyle},
    {1202, T::DropList, "", 91, 15, 30, 50, kListStyle},
    {105, T::LText, "Diameter", 2, 36, 30, 8},
    {201, T::Edit, "", 40, 33, 50, 12, kEditStyle},
    {1201, T::DropList, "", 91, 33, 30, 50, kListStyle},
    {106, T::LText, "Roughness", 2, 53, 37, 8},
    {203, T::Edit, "", 40, 51, 50, 12, kEditStyle},
    {1203, T::DropList, "", 91, 51, 30, 50, kListStyle},
    {113, T::LText, "K Factor", 2, 70, 29, 8},
    {204, T::Edit, "", 40, 69, 32, 12, kEditStyle},
    {125, T::GroupBox, "Input", 138, 2, 73, 63},
    {301, T::AutoRadio, "Volume Flow", 145, 15, 62, 10, T::kGroup},
    {302, T::AutoRadio, "Mass Flow", 145, 26, 45, 10},
    {303, T::AutoRadio, "Velocity", 145, 37, 39, 10},
    {304, T::AutoRadio, "Pressure Drop", 145, 48, 56, 10},
    {133, T::RText, "Volume Flow", 84, 74, 42, 8},
    {206, T::Edit, "", 129, 72, 50, 12, kEditStyle},
    {1206, T::DropList, "", 180, 72, 45, 52, kListStyle},
    {107, T::RText, "Mass Flow", 92, 92, 35, 8},
    {207, T::Edit, "", 129, 90, 50, 12, kEditStyle},
    {1207, T::DropList, "", 180, 90, 45, 52, kListStyle},
    {136, T::RText, "Velocity", 99, 110, 27, 8},
    {208, T::Edit, "", 129, 108, 50, 12, kEditStyle},
    {1208, T::DropList, "", 180, 108, 45, 52, kListStyle},
    {139, T::RText, "Pressure Drop", 80, 128, 47, 8},
    {205, T::Edit, "", 129, 126, 50, 12, kEditStyle},
    {1205, T::DropList, "", 180, 126, 45, 52, kListStyle},
    {115, T::GroupBox, "Fluid Properties", 231, 2, 129, 127},
    {128, T::LText, "Units", 323, 11, 20, 8},
    {116, T::LText, "Density", 234, 23, 26, 8},
    {211, T::Edit, "", 265, 21, 50, 12, kEditStyle},
    {1211, T::DropList, "", 316, 21, 41, 50, kListStyle},
    {117, T::LText, "Viscosity", 234, 43, 29, 8},
    {210, T::Edit, "", 265, 41, 50, 12, kEditStyle},
    {1210, T::DropList, "", 316, 41, 41, 50, kListStyle},
    {129, T::LText, "Fluid:", 234, 65, 19, 8},
    {1000, T::LText, "Fluid name", 255, 65, 103, 8},
    {1036, T::CText, "Range", 237, 74, 120, 8},
    {121, T::LText, "Temperature", 234, 87, 42, 8},
    {212, T::Edit, "", 279, 85, 41, 12, kEditStyle},
    {1209, T::DropList, "", 321, 85, 29, 50, kListStyle},
    {122, T::LText, "Abs.Pressure", 234, 105, 44, 8},
    {213, T::Edit, "", 279, 103, 41, 12, kEditStyle},
    {1212, T::DropList, "", 321, 103, 35, 52, kListStyle},
    {1304, T::LText, "Psat", 234, 117, 90, 8},
    {1301, T::CText, "Fanning", 231, 139, 129, 8},
    {1300, T::CText, "Reynolds", 230, 157, 131, 8},
    {200, T::DefPushButton, "Calculate", 134, 151, 80, 19},
    {130, T::LText, "Conduit:", 2, 144, 28, 8},
    {1001, T::CText, "Conduit", 7, 156, 122, 19},
    {1002, T::Icon, "106", 32, 98, 18, 20},
    // Whether a gas line may be taken as incompressible; empty when it may.
    {1310, T::CText, "", 2, 178, 358, 8},
};
} // namespace

extern const CDialogTemplate g_dialog101;
// The caption stays empty because a kChild form sits inside a frame. The size must hold the lowest
// row: 1310 starts at 178 and is 8 high, so it ends at 186 of the 188 units.
const CDialogTemplate g_dialog101 = {
    101, "", 362, 188, "MS Sans Serif", 8, kItems101, CDialogTemplate::kChild};
