// The fluids view: the database listed by name and state tag.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
// List box style bits in the platform's values: notify selection changes and
// double-clicks, lay the entries out in columns, scroll sideways.
constexpr std::uint32_t kNotify = 0x0001;
constexpr std::uint32_t kMultiColumn = 0x0200;
constexpr std::uint32_t kNoIntegralHeight = 0x0100;
constexpr std::uint32_t kHScroll = 0x00100000;

const T::Item kItems103[] = {
    {-1, T::LText, "Select a fluid from the database:", 6, 5, 150, 8},
    {1010, T::ListBox, "", 6, 16, 350, 134, kNotify | kMultiColumn | kNoIntegralHeight | kHScroll},
    {1009, T::PushButton, "Information", 6, 157, 60, 16},
    {1037, T::CText, "None", 76, 161, 210, 8},
};
} // namespace

extern const CDialogTemplate g_dialog103;
const CDialogTemplate g_dialog103 = {
    103, "", 362, 180, "MS Sans Serif", 8, kItems103, CDialogTemplate::kChild};
