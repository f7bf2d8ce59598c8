#pragma once
#include "app/InstanceLock.h"
#include "framework/widgets/WinApp.h"

#include <memory>
#include <string>

class CCaseFiles;
class CLineWnd;
class CPipeDoc;
class CMainFrame;

// The path of the running executable, set at start-up; the About box reads
// the version record of this file.
extern std::string g_strExePath;

// The application: start-up (one copy per user, dialog colours, the settings
// file in the working folder, the document, the main window with the
// calculator), the About box and the author's note.
class CPipeFlowApp : public CWinApp {
  public:
    // bSingleInstance: refuse to start while another copy runs (tests that
    // run several applications in one process pass false).
    explicit CPipeFlowApp(bool bSingleInstance = true);
    ~CPipeFlowApp() override;

    bool InitInstance() override;
    // Keeps the case's choices (section CASE), then tears down.
    int ExitInstance() override;
    // Leaving a changed case file asks whether to save it.
    bool SaveAllModified() override;

    CPipeDoc* GetPipeDoc() const;
    CMainFrame* GetMainFrame() const;
    // The Line window (nullptr until Line Window first opens it).
    CLineWnd* GetLineWnd() const { return m_pLineWnd.get(); }

    // The name of the settings file and of the executable in the profile.
    static constexpr const char* kProfileName = "DRAVIK.INI";
    static constexpr std::size_t kMaxPath = 260;
    // The longest working folder start-up takes (characters).
    static constexpr std::size_t kMaxCurrentDir = 256;

    // The shipped data a first start copies into a working folder without
    // a settings file (install/FolderSeed.h); empty: the folder is left as
    // it is, and a missing settings file means the built-in defaults.
    std::string m_strSeedFolder;

  private:
    void OnAppAbout();
    void OnHelpAuthorsNote();
    // Step 3 of start-up: the settings file in the current working folder.
    void PlaceSettingsFile();
    // Shows the Line window, made the first time with the calculator's case.
    CLineWnd& ShowLineWnd();

    bool m_bSingleInstance;
    CInstanceLock m_lock;
    std::unique_ptr<CCaseFiles> m_pCaseFiles; // the File menu's case commands
    std::unique_ptr<CLineWnd> m_pLineWnd;
};
