/*
 * Starts the program, routes its menu commands and tears it down. InitInstance takes the lock,
 * settles the working folder and settings path, then builds the document, the window and the
 * case-file object in that order, because each is handed to the next. Case and Line commands
 * depend on m_pCaseFiles and do nothing while it is null. ExitInstance drops the helpers first and
 * then writes the case's choices from the document.
 */
#include "app/PipeFlowApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "calc/PipeDoc.h"
#include "casefile/CaseMemory.h"
#include "casefile/ui/CaseFiles.h"
#include "casefile/ui/ViewChoices.h"
#include "framework/MessageBoxService.h"
#include "framework/widgets/FormView.h"
#include "framework/widgets/HelpFile.h"
#include "framework/widgets/ResIcon.h"
#include "install/FolderSeed.h"
#include "install/SharedData.h"
#include "line/ui/LineWnd.h"
#include "resources/AcceleratorTable.h"
#include "resources/CommandIds.h"
#include "resources/MenuTemplate.h"
#include "resources/StringTable.h"
#include "settings/Settings.h"

#include <QString>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

std::string g_strExePath;

CPipeFlowApp::CPipeFlowApp(bool bSingleInstance) : m_bSingleInstance(bSingleInstance) {
    MapCommand(ID_APP_ABOUT, &CPipeFlowApp::OnAppAbout);
    MapCommand(ID_HELP_AUTHORSNOTE, &CPipeFlowApp::OnHelpAuthorsNote);
    MapCommand(ID_APP_EXIT, [this] {
        if (GetMainWnd())
            GetMainWnd()->close();
    });
    // Case files.
    auto cases = [this](void (CCaseFiles::*fn)()) {
        // The pointer is tested when the command runs, not when it is mapped: m_pCaseFiles is
        // still null here and is null again after ExitInstance.
        return [this, fn] {
            if (m_pCaseFiles)
                (m_pCaseFiles.get()->*fn)();
        };
    };
    MapCommand(ID_FILE_NEW, cases(&CCaseFiles::OnFileNew));
    MapCommand(ID_FILE_OPEN, cases(&CCaseFiles::OnFileOpen));
    MapCommand(ID_FILE_SAVE, cases(&CCaseFiles::OnFileSave));
    MapCommand(ID_FILE_SAVE_AS_CASE, cases(&CCaseFiles::OnFileSaveAs));
    MapCommand(ID_FILE_LINE_LIST, cases(&CCaseFiles::OnLineList));
    MapUpdateUI(ID_FILE_LINE_LIST,
                [this](CCmdUI& ui) { ui.Enable(m_pCaseFiles && m_pCaseFiles->HasLineList()); });
    // The Line window.
    MapCommand(ID_LINE_WINDOW, [this] {
        if (m_pCaseFiles)
            ShowLineWnd();
    });
    MapCommand(ID_LINE_OPEN, [this] {
        if (m_pCaseFiles)
            ShowLineWnd().OnOpen();
    });
    for (int id = ID_FILE_RECENT_FIRST; id <= ID_FILE_RECENT_LAST; ++id)
        MapCommand(id, [this, id] {
            // The position in the recent list: the first id gives 0, the next one 1.
            if (m_pCaseFiles)
                m_pCaseFiles->OnRecent(id - ID_FILE_RECENT_FIRST);
        });
}

CPipeFlowApp::~CPipeFlowApp() {
    // Covers a start-up that failed, where main never calls Run.
    ExitInstance();
}

CPipeDoc* CPipeFlowApp::GetPipeDoc() const {
    return static_cast<CPipeDoc*>(GetDocument());
}

CMainFrame* CPipeFlowApp::GetMainFrame() const {
    return static_cast<CMainFrame*>(GetMainWnd());
}

void CPipeFlowApp::PlaceSettingsFile() {
    // The bare name is set first so that both early returns below still leave a settings path,
    // relative to the working folder.
    CSettings::SetPath(kProfileName);
    // The program's own file, wherever it was started from (the help file
    // and the version record live beside and inside it).
    g_strExePath = ExecutablePath();
    m_strHelpFilePath = CSharedData::HelpFileFor(CHelpFile::HelpPathFor(g_strExePath));

    // The folder is asked for with room for kMaxCurrentDir characters; a
    // longer one counts as not available.
    std::vector<char> buf(kMaxCurrentDir + 1);
    if (!::getcwd(buf.data(), buf.size())) {
        AfxMessageBox("ERROR: Could not get current directory.\nPlease report this.", MB_OK);
        return;
    }
    std::string dir = buf.data();
    // The root folder already ends in a slash and gets no second one.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    // The name takes 10 characters, so a folder path of 249 plus its slash just fits in 260; one
    // of 250 is refused.
    if (dir.size() + std::string(kProfileName).size() > kMaxPath) {
        AfxMessageBox("Current Directory Path Name too long.\nPlease report this.", MB_OK);
        return;
    }
    CSettings::SetPath(dir + kProfileName);
}

bool CPipeFlowApp::InitInstance() {
    if (m_bSingleInstance && !m_lock.Acquire(CInstanceLock::DefaultPath()))
        return false; // another copy runs: end silently

    SetDialogBkColor(QColor(192, 192, 192), QColor(0, 0, 0));
    // Seeding comes before the settings path is set and the document is made, so that copied files
    // are in place by then.
    CFolderSeed::Seed(m_strSeedFolder, ".");
    PlaceSettingsFile();

    auto doc = std::make_unique<CPipeDoc>();
    if (!doc->OnNewDocument())
        return false;
    // The last run's choices that VALUES cannot hold: the mode and a
    // conduit shape before the calculator first shows the document, the
    // fluid, pipe and material once the window exists.
    const CCaseMemory remembered = CCaseMemory::Read();
    remembered.ApplyToDocument(*doc);
    // The application must own the document before SwitchToView below, which takes it from there
    // for the first view.
    m_pDocument = std::move(doc);

    auto frame = std::make_unique<CMainFrame>();
    frame->LoadFrame(MainMenuTemplate(), MainAccelerators());
    frame->setWindowIcon(CResIcon::Icon(IDI_MAINFRAME));
    frame->setWindowTitle(QString::fromStdString(LoadResString(AFX_IDS_APP_TITLE)));
    m_pMainWnd = std::move(frame);
    if (!GetMainFrame()->SwitchToView(IDD_FLOWVIEW))
        return false;
    m_pMainWnd->show();
    CViewChoices(*GetMainFrame(), *GetPipeDoc()).Restore(remembered);
    // Made last, so the case commands stay idle until the window is shown and the remembered
    // choices are restored.
    m_pCaseFiles = std::make_unique<CCaseFiles>(*GetMainFrame(), *GetPipeDoc());
    return true;
}

CLineWnd& CPipeFlowApp::ShowLineWnd() {
    // Callers test m_pCaseFiles first, as it is dereferenced here. The case is read only when the
    // window is made; later calls bring the same window forward as it stands.
    if (!m_pLineWnd)
        m_pLineWnd = std::make_unique<CLineWnd>(m_pCaseFiles->CurrentCase(), CSettings::Path(),
                                                g_strExePath);
    m_pLineWnd->show();
    m_pLineWnd->raise();
    m_pLineWnd->activateWindow();
    return *m_pLineWnd;
}

int CPipeFlowApp::ExitInstance() {
    m_pLineWnd.reset();
    // It was given the frame and the document by reference, so it goes while both still exist.
    m_pCaseFiles.reset();
    // Written beside VALUES, which the document writes as it goes.
    if (CPipeDoc* doc = GetPipeDoc())
        CCaseMemory::FromDocument(*doc).Write();
    return CWinApp::ExitInstance();
}

bool CPipeFlowApp::SaveAllModified() {
    // Without a case-file object, before start-up ends or after teardown, there is nothing to ask
    // and leaving is allowed.
    return !m_pCaseFiles || m_pCaseFiles->SaveModified(true);
}

void CPipeFlowApp::OnAppAbout() {
    CAboutDlg dlg;
    dlg.m_strVersion = CAboutDlg::VersionOf(g_strExePath);
    dlg.DoModal();
}

void CPipeFlowApp::OnHelpAuthorsNote() {
    WinHelp(kHelpCommandBase + ID_HELP_AUTHORSNOTE);
}
