// The pipes view: the pipe catalogue, other conduits and the wall material.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
// List box style bits in the platform's values: notify selection changes,
// lay the entries out in columns, scroll sideways.
constexpr std::uint32_t kNotify = 0x0001;
constexpr std::uint32_t kMultiColumn = 0x0200;
constexpr std::uint32_t kNoIntegralHeight = 0x0100;
constexpr std::uint32_t kHScroll = 0x00100000;

const T::Item kItems102[] = {
    {980, T::AutoRadio, "Filled Pipe (database)", 6, 5, 88, 10, T::kGroup},
    {981, T::AutoRadio, "Other Conduits", 100, 5, 62, 10},
    {1047, T::RText, "Selection: None", 166, 6, 190, 8},
    {1008, T::ListBox, "", 6, 18, 262, 156, kNotify | kMultiColumn | kNoIntegralHeight | kHScroll},
    {-1, T::GroupBox, "Material", 274, 16, 82, 134},
    {900, T::AutoRadio, "Unspecified", 282, 28, 66, 10, T::kGroup},
    {901, T::AutoRadio, "CS", 282, 42, 66, 10},
    {902, T::AutoRadio, "Cast Iron", 282, 56, 66, 10},
    {903, T::AutoRadio, "Tubing", 282, 70, 66, 10},
    {904, T::AutoRadio, "Galvanized", 282, 84, 66, 10},
    {905, T::AutoRadio, "Cement", 282, 98, 66, 10},
    {906, T::AutoRadio, "User1", 282, 112, 66, 10, T::kDisabled},
    {907, T::AutoRadio, "User2", 282, 126, 66, 10, T::kDisabled},
    {-1, T::CText, "Roughness, m", 274, 154, 82, 8},
    {1048, T::CText, "4.13858e-004", 274, 164, 82, 8},
    // The inside diameter of the pipe in use (the hydraulic one of a shape).
    {1049, T::CText, "", 274, 172, 82, 8},
};
} // namespace

extern const CDialogTemplate g_dialog102;
const CDialogTemplate g_dialog102 = {
    102, "", 362, 180, "MS Sans Serif", 8, kItems102, CDialogTemplate::kChild};
