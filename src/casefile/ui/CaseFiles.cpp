/*
 * Carries the calculator's case between the document, case files and the settings file. Opening
 * reads a table: a single row goes through LoadCase into the document, while several rows are held
 * in m_rows and offered in a dialog, whose accepted row then takes the same path. Saving writes a
 * snapshot of the document. SaveModified and the destructor compare the document with the snapshot
 * m_clean, so it has to be renewed after a load, a save or a reset, and SaveModified has to run
 * before the document is replaced.
 */
#include "casefile/ui/CaseFiles.h"

#include "batch/CaseSolver.h"
#include "calc/PipeDoc.h"
#include "casefile/CaseFile.h"
#include "casefile/DesktopCase.h"
#include "casefile/FileNameService.h"
#include "casefile/SettingsValue.h"
#include "casefile/ui/LineListDlg.h"
#include "casefile/ui/ViewChoices.h"
#include "framework/MessageBoxService.h"
#include "framework/widgets/FrameWnd.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "settings/Settings.h"
#include "views/FlowView.h"
#include "views/FluidsView.h"
#include "views/OptionFlags.h"
#include "views/PipeView.h"

#include <QAction>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* kUntitled = "Untitled";
constexpr int kFluidList = 1010; // the fluids view's list

// The folder a file question starts in: the current case's, else the
// working folder.
std::string StartFolder(const std::string& path) {
    if (!path.empty())
        return std::filesystem::path(path).parent_path().string();
    // With the error code the call does not throw; a working folder that cannot be read gives an
    // empty start.
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

} // namespace

CCaseFiles::CCaseFiles(CFrameWnd& frame, CPipeDoc& doc) : m_frame(frame), m_doc(doc) {
    m_recent.Load();
    // Taken first, because the remembered file is compared with it below and because it is the
    // reference for later changes even when no file matches.
    m_clean = CDesktopCase::FromDocument(m_doc, g_bVaporTest, g_bDisableJst);
    // The case file of the last run, while it still holds this case.
    const std::string path = CSettings::GetProfileString(kSection, kFile);
    if (!path.empty()) {
        CCaseTable table;
        std::vector<CCaseTable::SRow> rows;
        // The file is taken back only when it reads without a message, holds exactly one row, that
        // row has no error and its case matches the document. Otherwise the session starts
        // untitled, without a message box.
        if (CCaseFile::Read(path, table, rows).empty() && rows.size() == 1 &&
            rows.front().strError.empty() &&
            CDesktopCase::Same(rows.front().flowCase, m_clean, 1e-5))
            m_strPath = path;
    }
    UpdateTitleAndMenu();
}

CCaseFiles::~CCaseFiles() {
    // The document is read directly, not through CurrentCase, so no view is called on here.
    const bool clean =
        !m_strPath.empty() &&
        CDesktopCase::Same(CDesktopCase::FromDocument(m_doc, g_bVaporTest, g_bDisableJst), m_clean);
    // A path that cannot be a settings value is treated like that of a changed case: the key is
    // emptied rather than left with an older path.
    const std::string keep =
        clean && CSettingsValue::Storable(m_strPath) ? m_strPath : std::string();
    if (keep.empty() && CSettings::GetProfileString(kSection, kFile).empty())
        return; // a file without the key stays without it
    CSettings::WriteProfileString(kSection, kFile, CSettingsValue::Quoted(keep));
}

void CCaseFiles::CommitShownView() {
    // The fluids view hands over its highlight as leaving it would.
    if (auto* fluids = dynamic_cast<CFluidsView*>(m_frame.GetActiveView())) {
        // A negative index means that nothing is highlighted. A record that is already the
        // document's is not selected a second time.
        const int highlighted = fluids->GetCurSel(kFluidList);
        if (highlighted >= 0 && highlighted != m_doc.m_nFluid)
            fluids->SelectFluid(true);
        return;
    }
    // The calculator only what the user typed or clicked since its last
    // transfer: handing its single-precision fields over unasked would
    // round the document's values.
    if (auto* flow = dynamic_cast<CFlowView*>(m_frame.GetActiveView()))
        flow->TakeOverTyped();
}

CFlowCase CCaseFiles::CurrentCase() {
    CommitShownView();
    return CDesktopCase::FromDocument(m_doc, g_bVaporTest, g_bDisableJst);
}

void CCaseFiles::SetClean() {
    // Reads the document as it stands, without CommitShownView. The callers have just filled the
    // document, so what they put there is what counts as unchanged.
    m_clean = CDesktopCase::FromDocument(m_doc, g_bVaporTest, g_bDisableJst);
}

std::string CCaseFiles::DisplayName() const {
    if (!m_strPath.empty())
        return CCaseFile::FileName(m_strPath);
    // m_nListRow counts from 0, so index 2 of cases.csv is shown as "cases.csv, row 3".
    if (!m_strListPath.empty())
        return CCaseFile::FileName(m_strListPath) + ", row " + std::to_string(m_nListRow + 1);
    return kUntitled;
}

std::string CCaseFiles::Title() const {
    const std::string app = LoadResString(AFX_IDS_APP_TITLE);
    if (m_strPath.empty() && m_strListPath.empty())
        return app;
    return DisplayName() + " - " + app;
}

void CCaseFiles::UpdateTitleAndMenu() {
    m_frame.setWindowTitle(QString::fromStdString(Title()));
    const std::vector<std::string>& files = m_recent.Files();
    // The menu items exist for all places of the list and are shown or hidden, not created. Their
    // command ids have to follow one another from ID_FILE_RECENT_FIRST.
    for (int i = 0; i < CRecentCases::kMax; ++i) {
        QAction* a = m_frame.FindMenuItem(ID_FILE_RECENT_FIRST + i);
        if (!a)
            continue;
        const bool has = i < static_cast<int>(files.size());
        a->setVisible(has);
        if (has) {
            // An '&' of the name is shown, not taken as the item's mnemonic.
            QString name =
                QString::fromStdString(CCaseFile::FileName(files[static_cast<std::size_t>(i)]));
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        }
    }
}

bool CCaseFiles::SaveModified(bool bExit) {
    // An untitled session lives on in the settings file, as it always has.
    if (bExit && m_strPath.empty() && m_strListPath.empty())
        return true;
    // CurrentCase takes in the shown view first, so a value just typed counts as a change.
    if (CDesktopCase::Same(CurrentCase(), m_clean))
        return true;
    const int answer =
        AfxMessageBox("Save changes to the case \"" + DisplayName() + "\"?", MB_YESNOCANCEL);
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false; // Cancel (or Esc): stay with the case as it is

    if (!m_strPath.empty())
        return SaveTo(m_strPath);
    // A case from a line list, or one without a file, needs a name first. Only a folder is
    // suggested, so the single case is not aimed at the list's own file. Cancelling the question
    // returns false, and the caller then stays with the case.
    const std::string path = AfxAskFileName(CFileNameService::SaveCase, StartFolder(m_strListPath));
    return !path.empty() && SaveTo(path);
}

void CCaseFiles::OnFileNew() {
    if (!SaveModified(false))
        return;
    // The snapshot comes after the defaults, the pipe choice and the refresh, so whatever these
    // put into the document belongs to the new case and raises no question later.
    CDesktopCase::ApplyDefaults(m_doc);
    CViewChoices choices(m_frame, m_doc);
    choices.ChooseRoundPipe();
    choices.Refresh();
    m_strPath.clear();
    m_strListPath.clear();
    SetClean();
    UpdateTitleAndMenu();
}

void CCaseFiles::OnFileOpen() {
    if (!SaveModified(false))
        return;
    const std::string path = AfxAskFileName(CFileNameService::OpenCase, StartFolder(m_strPath));
    if (!path.empty())
        OpenFile(path);
}

void CCaseFiles::OnRecent(int i) {
    const std::vector<std::string>& files = m_recent.Files();
    if (i < 0 || i >= static_cast<int>(files.size()))
        return;
    // A copy is needed: files refers to the list inside m_recent, which a save in SaveModified or
    // the opening itself reorders through Add.
    const std::string path = files[static_cast<std::size_t>(i)];
    if (!SaveModified(false))
        return;
    // The entry is dropped only when the file is gone as well. A file that exists but cannot be
    // opened keeps its place in the menu.
    if (!OpenFile(path) && !std::filesystem::exists(path)) {
        m_recent.Remove(path);
        m_recent.Save();
        UpdateTitleAndMenu();
    }
}

void CCaseFiles::OnFileSave() {
    if (m_strPath.empty())
        OnFileSaveAs();
    else
        SaveTo(m_strPath);
}

void CCaseFiles::OnFileSaveAs() {
    std::string start = StartFolder(m_strPath.empty() ? m_strListPath : m_strPath);
    // With a case file the file itself is suggested; otherwise only the folder of the line list or
    // the working folder.
    if (!m_strPath.empty())
        start = m_strPath;
    const std::string path = AfxAskFileName(CFileNameService::SaveCase, start);
    if (!path.empty())
        SaveTo(path);
}

bool CCaseFiles::SaveTo(const std::string& path) {
    // The case is taken once, and the same copy is written and later kept as m_clean, so the
    // reference is exactly what went into the file. When writing fails, the path and m_clean stay,
    // and the case still counts as changed.
    const CFlowCase c = CurrentCase();
    const std::string message = CCaseFile::WriteCase(path, c);
    if (!message.empty()) {
        AfxMessageBox("The case cannot be saved as \"" + path + "\":\n" + message, MB_OK);
        return false;
    }
    m_strPath = path;
    m_strListPath.clear();
    m_clean = c;
    m_recent.Add(path);
    m_recent.Save();
    UpdateTitleAndMenu();
    return true;
}

bool CCaseFiles::OpenFile(const std::string& path) {
    CCaseTable table;
    std::vector<CCaseTable::SRow> rows;
    std::string message = CCaseFile::Read(path, table, rows);
    if (message.empty() && rows.size() == 1 && !rows.front().strError.empty())
        message = rows.front().strError.rfind("line ", 0) == 0
                      ? rows.front().strError
                      : "line " + std::to_string(rows.front().nLine) + ": " + rows.front().strError;
    if (!message.empty()) {
        AfxMessageBox("The case file \"" + path + "\" cannot be opened:\n" + message, MB_OK);
        return false;
    }
    if (rows.size() == 1) {
        // The case is loaded before any member changes, so a refused one leaves the file names,
        // the held list and the recent files as they were.
        message = LoadCase(rows.front().flowCase);
        if (!message.empty()) {
            AfxMessageBox("The case file \"" + path + "\" cannot be opened:\n" + message, MB_OK);
            return false;
        }
        m_recent.Add(path);
        m_recent.Save();
        m_strPath = path;
        m_strListPath.clear();
        m_rows.clear();
        m_results.clear();
        SetClean();
        UpdateTitleAndMenu();
        return true;
    }
    m_recent.Add(path);
    m_recent.Save();
    // Results belong to rows by position, so the old ones go together with the old rows. The row
    // index -1 says that no row of this list has been loaded yet; the document still holds its
    // earlier case.
    m_table = table;
    m_rows = std::move(rows);
    m_results.clear();
    m_strListPath = path;
    m_strPath.clear();
    m_nListRow = -1;
    UpdateTitleAndMenu();
    RunLineList(0);
    return true;
}

void CCaseFiles::OnLineList() {
    // The question comes before the dialog because accepting a row replaces the document. The
    // dialog starts at the row loaded last, or at the first.
    if (!m_rows.empty() && SaveModified(false))
        RunLineList(m_nListRow < 0 ? 0 : m_nListRow);
}

void CCaseFiles::RunLineList(int nRow) {
    CLineListDlg dlg(m_table, m_rows, m_results);
    dlg.m_nRow = nRow;
    std::unique_ptr<CCaseSolver> solver;
    // The solver is loaded at the first request and then reused while the dialog runs. A failed
    // load returns null and is not kept, so the next request tries again.
    dlg.m_solver = [&solver]() -> const CCaseSolver* {
        if (!solver) {
            auto loaded = std::make_unique<CCaseSolver>();
            const std::string message = loaded->Load(CSettings::Path());
            if (!message.empty()) {
                AfxMessageBox("The cases cannot be solved:\n" + message, MB_OK);
                return nullptr;
            }
            solver = std::move(loaded);
        }
        return solver.get();
    };
    dlg.m_saveResults = [this](const std::string& text) { return SaveResults(text); };
    if (dlg.DoModal() != IDOK)
        return;
    // A row that could not be read is refused by its own message, without a call to LoadCase.
    const CCaseTable::SRow& row = m_rows[static_cast<std::size_t>(dlg.m_nRow)];
    std::string message = row.strError;
    if (message.empty())
        message = LoadCase(row.flowCase);
    if (!message.empty()) {
        AfxMessageBox("Row " + std::to_string(dlg.m_nRow + 1) + " (line " +
                          std::to_string(row.nLine) + ") cannot be loaded:\n" + message,
                      MB_OK);
        return;
    }
    m_nListRow = dlg.m_nRow;
    // Without a path, Save asks for a name and does not overwrite the case file used before.
    // m_strListPath stays, so the title names the list and the row.
    m_strPath.clear();
    SetClean();
    UpdateTitleAndMenu();
}

std::string CCaseFiles::SaveResults(const std::string& text) {
    std::string suggested = m_strListPath;
    const auto dot = suggested.rfind('.');
    // The dot has to come after the last slash to be an extension: "/a/list.csv" gives
    // "/a/list-results.csv", but "/a/run.v2/list" keeps its folder's dot and gives
    // "/a/run.v2/list-results.csv".
    if (dot != std::string::npos && dot > suggested.rfind('/'))
        suggested.erase(dot);
    suggested += "-results.csv";
    const std::string path = AfxAskFileName(CFileNameService::SaveResults, suggested);
    if (path.empty())
        return {};
    const std::string message = CCaseFile::WriteText(path, text);
    if (!message.empty()) {
        AfxMessageBox("The results cannot be written to \"" + path + "\":\n" + message, MB_OK);
        return "Not saved.";
    }
    return std::to_string(m_rows.size()) + " cases solved into " + CCaseFile::FileName(path) + ".";
}

std::string CCaseFiles::LoadCase(const CFlowCase& flowCase) {
    CViewChoices choices(m_frame, m_doc);
    // The catalogue and the database the case names, loaded as the views
    // load them.
    if (flowCase.m_nConduit == CFlowCase::CataloguePipe || flowCase.HasMaterial() ||
        flowCase.m_nConduit >= CFlowCase::Duct)
        choices.PipesView();
    if (flowCase.HasFluidRecord() && !choices.FluidsView())
        return "fluid \"" + flowCase.m_strFluid + "\": the fluids database cannot be loaded";
    CCaseSolver solver;
    solver.Load(CSettings::Path());
    const std::string message = CDesktopCase::ToDocument(flowCase, m_doc, solver);
    if (!message.empty())
        return message;
    // The flags are set only once the document has accepted the case, so a refused case leaves
    // them. They have to be set before the caller's SetClean, which reads them into the snapshot.
    g_bVaporTest = flowCase.m_bTestState;
    g_bDisableJst = flowCase.m_bDisableJst;
    // A flow area above zero selects kind 1, otherwise 0. This is done before the refresh, for the
    // view found by its id and for the active one, since either lookup may find no pipes view.
    if (CPipeView* pipes = dynamic_cast<CPipeView*>(m_frame.FindView(IDD_PIPEVIEW)))
        pipes->m_nConduitKind = m_doc.m_dFlowArea > 0 ? 1 : 0;
    if (auto* pipes = dynamic_cast<CPipeView*>(m_frame.GetActiveView()))
        pipes->m_nConduitKind = m_doc.m_dFlowArea > 0 ? 1 : 0;
    choices.Refresh();
    // The case's results at once, as Calculate shows them.
    ApplyOptionFlags(m_doc, m_doc.m_nFluid);
    // A status other than 0 is shown in the flow view but is no load error: the case is in the
    // document, and the caller gets "".
    const int status = m_doc.Calculate();
    if (status != 0) {
        auto* flow = dynamic_cast<CFlowView*>(m_frame.FindView(IDD_FLOWVIEW));
        if (!flow)
            flow = dynamic_cast<CFlowView*>(m_frame.GetActiveView());
        if (flow)
            flow->ShowStatus(status);
    }
    return {};
}
