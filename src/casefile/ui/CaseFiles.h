#pragma once
#include "batch/CaseResult.h"
#include "batch/CaseTable.h"
#include "batch/FlowCase.h"
#include "casefile/RecentCases.h"

#include <string>
#include <vector>

class CFrameWnd;
class CPipeDoc;

// The File menu's case commands: New Case (the document's defaults), Open
// Case (a one-row table file loads into the calculator, more rows open the
// Line List), Save Case, Save Case As, the four recent cases and the Line
// List again. The window title shows the case file's name. Leaving a
// changed case (New, Open, Exit) asks whether to save it; a session that
// never had a case file is kept by the settings file as before and is not
// asked about at exit. File names come from the file-name service and
// messages go through the message-box service, so tests script both.
//
// The case file stays the window's across a restart while it matches the
// case: the destructor keeps its path in the settings file (section CASE,
// key FILE) when the case is as last opened or saved, and the constructor
// takes it back when the file still holds the case the program restarted
// with (within the six digits of VALUES).
class CCaseFiles {
  public:
    static constexpr const char* kSection = "CASE";
    static constexpr const char* kFile = "FILE";

    CCaseFiles(CFrameWnd& frame, CPipeDoc& doc);
    ~CCaseFiles();
    CCaseFiles(const CCaseFiles&) = delete;
    CCaseFiles& operator=(const CCaseFiles&) = delete;

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnRecent(int i); // 0..3
    void OnLineList();
    bool HasLineList() const { return !m_rows.empty(); }

    // Opens a case file or line list. False when nothing was loaded.
    bool OpenFile(const std::string& path);
    // Leaving the case: true when the caller may go on (saved, not changed
    // or not to be saved); false when the user's save did not happen.
    bool SaveModified(bool bExit);

    // The case the calculator holds now: the calculator's typing and the
    // fluids view's highlight are taken in first, when they are shown.
    CFlowCase CurrentCase();
    const std::string& Path() const { return m_strPath; }
    const CRecentCases& Recent() const { return m_recent; }
    // The window title for the current case.
    std::string Title() const;

  private:
    // Loads one row into the calculator and calculates; "" or the message.
    std::string LoadCase(const CFlowCase& flowCase);
    bool SaveTo(const std::string& path);
    // Writes the Line List's results text to a file the user names; the
    // status line to show, "" when no file was named.
    std::string SaveResults(const std::string& text);
    void RunLineList(int nRow);
    void SetClean();
    void UpdateTitleAndMenu();
    void CommitShownView();
    std::string DisplayName() const;

    CFrameWnd& m_frame;
    CPipeDoc& m_doc;
    std::string m_strPath;     // case file of the calculator's case; "" none
    std::string m_strListPath; // line list the case came from; "" none
    int m_nListRow = -1;
    CFlowCase m_clean; // the case as last opened, saved or made new
    CRecentCases m_recent;
    CCaseTable m_table;
    std::vector<CCaseTable::SRow> m_rows;
    std::vector<CCaseResult> m_results; // of m_rows after Solve All, in order
};
