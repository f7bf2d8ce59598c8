// Line List: the cases of a table file, one per row, to load one into the
// calculator or to solve them all into a results file.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
const T::Item kItems120[] = {
    {-1, T::LText, "Cases of the line list (pick one to load it):", 6, 6, 250, 8},
    {1200, T::ListBox, "", 6, 17, 300, 110},
    {1203, T::LText, "", 6, 131, 300, 18},
    {1, T::DefPushButton, "&Load", 6, 152, 60, 14, T::kGroup},
    {1202, T::PushButton, "Solve &All...", 72, 152, 60, 14},
    {1052, T::PushButton, "&Help", 180, 152, 60, 14},
    {2, T::PushButton, "&Close", 246, 152, 60, 14},
};
} // namespace

extern const CDialogTemplate g_dialog120;
const CDialogTemplate g_dialog120 = {120, "Line List", 312, 172, "MS Sans Serif", 8, kItems120};
