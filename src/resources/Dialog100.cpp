// About box.
#include "resources/DialogTemplate.h"

namespace {
using T = CDialogTemplate;
const T::Item kItems100[] = {
    {-1, T::Icon, "106", 11, 17, 18, 20},
    {-1, T::LText, "Incompressible Pipe Flow Calculator", 40, 10, 140, 8},
    {-1, T::LText, "Dravik\u00ae  Version", 40, 25, 62, 8},
    {1014, T::LText, "", 103, 25, 70, 8},
    {1, T::DefPushButton, "OK", 176, 6, 32, 14, T::kGroup},
};
} // namespace

// A const at namespace scope is private to its file in C++; this extern declaration gives it
// external linkage, so code elsewhere can refer to the template.
extern const CDialogTemplate g_dialog100;
const CDialogTemplate g_dialog100 = {100, "About Dravik", 217, 55, "MS Sans Serif", 8, kItems100};
