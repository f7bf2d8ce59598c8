#pragma once

// Command, window and help numbers shared by the menu, the accelerators, the
// handlers and the help file. A command's help topic is kHelpCommandBase +
// its number; a view's or dialog's is kHelpResourceBase + its template number.

// The framework's commands.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_INDEX = 57666;
constexpr int ID_HELP_USING = 57667;
constexpr int ID_CONTEXT_HELP = 57668; // Shift+F1
constexpr int ID_HELP = 57669;         // F1
constexpr int ID_DEFAULT_HELP = 57670;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// The program's commands.
constexpr int ID_VIEW_CALCULATOR = 32772;
constexpr int ID_VIEW_PIPES = 32773;
constexpr int ID_VIEW_FLUIDS = 32774;
constexpr int ID_FILE_REPORT = 32777;
constexpr int ID_KFACTOR = 32778;
constexpr int ID_OPTIONS_TESTSTATE = 32779;
constexpr int ID_FLUIDS_EDITOR = 32780;
constexpr int ID_OPTIONS_AVGFANNING = 32782;
constexpr int ID_HELP_AUTHORSNOTE = 32783;
constexpr int ID_OPTIONS_DISABLEJST = 32784;
constexpr int ID_OPTIONS_NOJSTERROR = 32785;
// Gas lines: the result at the mean density of inlet and outlet.
constexpr int ID_MEAN_DENSITY = 32820;
// Gas lines: the line solved as compressible flow.
constexpr int ID_COMPRESSIBLE_RESULT = 32821;

// The calculator's graphs (32800-32809).
constexpr int ID_GRAPHS_SYSTEMCURVE = 32800;
constexpr int ID_GRAPHS_MOODYCHART = 32801;

// The calculator's results taken out of the program: all inputs and results
// to the clipboard as a table (the report is ID_FILE_REPORT).
constexpr int ID_EDIT_COPYRESULTS = 32810;

// Case files (File menu): Save Case As, the four recent cases, the Line List.
constexpr int ID_FILE_SAVE_AS_CASE = 32830;
constexpr int ID_FILE_RECENT_FIRST = 32831; // 32831..32834
constexpr int ID_FILE_RECENT_LAST = 32834;
constexpr int ID_FILE_LINE_LIST = 32835;

// The Line window (32860-32869): a line of segments with its pump and sizing.
constexpr int ID_LINE_WINDOW = 32860;
constexpr int ID_LINE_OPEN = 32861;

// Dialog templates.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_FLOWVIEW = 101;
constexpr int IDD_PIPEVIEW = 102;
constexpr int IDD_FLUIDSVIEW = 103;
constexpr int IDD_KFACTOR = 112;

// Icons.
constexpr int IDI_MAINFRAME = 2;
constexpr int IDI_PIPE = 106;

// Standard button numbers of every dialog.
constexpr int IDC_OK = 1;
constexpr int IDC_CANCEL = 2;

// The number the shown view carries in its frame.
constexpr int AFX_IDW_PANE_FIRST = 59648;

// Help.
constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_INDEX = 3;
constexpr unsigned HELP_HELPONHELP = 4;
constexpr unsigned kHelpCommandBase = 0x10000;
constexpr unsigned kHelpResourceBase = 0x20000;
