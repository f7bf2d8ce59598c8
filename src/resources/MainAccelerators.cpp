/*
 * Binds keys to the main window's commands and hands the bindings out as one shared table. The
 * menu's key texts are written separately, so a changed key must be changed there too.
 */
#include "resources/AcceleratorTable.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"

namespace {

using A = CAcceleratorTable;

const A::Entry kEntries[] = {
    {'N', A::kControl, ID_FILE_NEW},
    {'O', A::kControl, ID_FILE_OPEN},
    {'S', A::kControl, ID_FILE_SAVE},
    {'Z', A::kControl, ID_EDIT_UNDO},
    {A::VK_BACK, A::kAlt, ID_EDIT_UNDO},
    {'X', A::kControl, ID_EDIT_CUT},
    {A::VK_DELETE, A::kShift, ID_EDIT_CUT},
    {'C', A::kControl, ID_EDIT_COPY},
    {A::VK_INSERT, A::kControl, ID_EDIT_COPY},
    {'V', A::kControl, ID_EDIT_PASTE},
    {A::VK_INSERT, A::kShift, ID_EDIT_PASTE},
    {'C', A::kControl | A::kShift, ID_EDIT_COPYRESULTS},
    {A::VK_F6, 0, ID_NEXT_PANE},
    {A::VK_F6, A::kShift, ID_PREV_PANE},
    {A::VK_F1, A::kShift, ID_CONTEXT_HELP},
    {A::VK_F1, 0, ID_HELP},
    // The calculator's graphs.
    {A::VK_F7, 0, ID_GRAPHS_SYSTEMCURVE},
    {A::VK_F8, 0, ID_GRAPHS_MOODYCHART},
    // The Line window.
    {A::VK_F9, 0, ID_LINE_WINDOW},
};

} // namespace

const CAcceleratorTable& MainAccelerators() {
    // Built on the first call and then shared by later callers; the rows it is built from are
    // static and last as long as the program.
    static const CAcceleratorTable table{static_cast<int>(IDR_MAINFRAME), kEntries};
    return table;
}
