/*
 * Describes the main window's menu bar as one flat list of rows and returns it as a shared
 * template. Nesting comes from the order of the rows alone, with no tree or index behind it.
 * Commands are the same identifiers the accelerator table uses, so a menu row and its key lead to
 * one command.
 */
#include "resources/CommandIds.h"
#include "resources/MenuTemplate.h"
#include "resources/StringTable.h"

namespace {

using Row = CMenuTemplate::Row;

// Each Popup needs its own End: without the one after the Line rows, Kfactor, Calculator, Pipes
// and Fluids would fall into that drop-down instead of standing on the bar. The mnemonics on the
// bar are all different, which is why Fluids uses L and Line uses I. The recent-file rows take the
// first command, the next two and the last, so the range must span exactly four numbers to leave
// no gap or repeat.
const Row kMainMenu[] = {
    {CMenuTemplate::Popup, "&File", 0},
    {CMenuTemplate::Command, "&Report", ID_FILE_REPORT, CMenuTemplate::kGrayed},
    {CMenuTemplate::Separator, "", 0},
    // Case files.
    {CMenuTemplate::Command, "&New Case\tCtrl+N", ID_FILE_NEW},
    {CMenuTemplate::Command, "&Open Case...\tCtrl+O", ID_FILE_OPEN},
    {CMenuTemplate::Command, "&Save Case\tCtrl+S", ID_FILE_SAVE},
    {CMenuTemplate::Command, "Save Case &As...", ID_FILE_SAVE_AS_CASE},
    {CMenuTemplate::Command, "&Line List...", ID_FILE_LINE_LIST},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "&1", ID_FILE_RECENT_FIRST},
    {CMenuTemplate::Command, "&2", ID_FILE_RECENT_FIRST + 1},
    {CMenuTemplate::Command, "&3", ID_FILE_RECENT_FIRST + 2},
    {CMenuTemplate::Command, "&4", ID_FILE_RECENT_LAST},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "E&xit", ID_APP_EXIT},
    {CMenuTemplate::End, "", 0},
    {CMenuTemplate::Popup, "&Edit", 0},
    {CMenuTemplate::Command, "&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "&Copy\tCtrl+C", ID_EDIT_COPY},
    {CMenuTemplate::Command, "&Paste\tCtrl+V", ID_EDIT_PASTE},
    {CMenuTemplate::Command, "Copy &Results\tCtrl+Shift+C", ID_EDIT_COPYRESULTS},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "&Fluids Editor", ID_FLUIDS_EDITOR},
    {CMenuTemplate::End, "", 0},
    {CMenuTemplate::Popup, "&Options", 0},
    {CMenuTemplate::Command, "&Test State", ID_OPTIONS_TESTSTATE},
    {CMenuTemplate::Command, "&Avg fanning", ID_OPTIONS_AVGFANNING},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "Disable JST", ID_OPTIONS_DISABLEJST},
    {CMenuTemplate::Command, "No JST Error", ID_OPTIONS_NOJSTERROR},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "&Mean Density Result...", ID_MEAN_DENSITY},
    {CMenuTemplate::Command, "&Compressible Result...", ID_COMPRESSIBLE_RESULT},
    {CMenuTemplate::End, "", 0},
    // The calculator's graphs.
    {CMenuTemplate::Popup, "&Graphs", 0},
    {CMenuTemplate::Command, "&System Curve...\tF7", ID_GRAPHS_SYSTEMCURVE},
    {CMenuTemplate::Command, "&Moody Chart...\tF8", ID_GRAPHS_MOODYCHART},
    {CMenuTemplate::End, "", 0},
    // Lines of segments in series.
    {CMenuTemplate::Popup, "L&ine", 0},
    {CMenuTemplate::Command, "&Line Window...\tF9", ID_LINE_WINDOW},
    {CMenuTemplate::Command, "&Open Line File...", ID_LINE_OPEN},
    {CMenuTemplate::End, "", 0},
    {CMenuTemplate::Command, "&Kfactor", ID_KFACTOR},
    {CMenuTemplate::Command, "&Calculator", ID_VIEW_CALCULATOR},
    {CMenuTemplate::Command, "&Pipes", ID_VIEW_PIPES},
    {CMenuTemplate::Command, "F&luids", ID_VIEW_FLUIDS},
    {CMenuTemplate::Popup, "&Help", 0},
    {CMenuTemplate::Command, "&Index", ID_HELP_INDEX},
    {CMenuTemplate::Command, "&Using Help", ID_HELP_USING},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "Author's &Note", ID_HELP_AUTHORSNOTE},
    {CMenuTemplate::Separator, "", 0},
    {CMenuTemplate::Command, "&About Dravik...", ID_APP_ABOUT},
    {CMenuTemplate::End, "", 0},
};

} // namespace

const CMenuTemplate& MainMenuTemplate() {
    // Created once, on the first call. Its span only points at kMainMenu, which is safe to keep
    // because that array has static lifetime. The number is the one the accelerator table also
    // carries.
    static const CMenuTemplate menu{static_cast<int>(IDR_MAINFRAME), kMainMenu};
    return menu;
}
