/*
 * Lists the document's fluids, names the highlighted one in a label, and opens the information
 * dialog or the fluids editor for it. OnInitialUpdate loads the records and fills the list; later
 * updates refill it only when the records have changed. m_nSelected is the view's own pick:
 * OnUpdate overwrites it with the document's choice, and it reaches the document through a
 * committing SelectFluid or the start of the editor.
 */
#include "views/FluidsView.h"

#include "calc/PipeDoc.h"
#include "framework/Win1252.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/ListColumns.h"
#include "framework/widgets/ViewRegistry.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "views/FluidInfoDlg.h"
#include "views/OptionFlags.h"

#include <QListWidget>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kIdList = 1010;
constexpr int kIdInformation = 1009;
constexpr int kIdSelection = 1037;
constexpr unsigned long kHelpView = kHelpResourceBase + IDD_FLUIDSVIEW; // 131175
constexpr unsigned long kHelpEditor = kHelpResourceBase + 114;          // 131186
} // namespace

DRAVIK_REGISTER_VIEW(103, CFluidsView)

CFluidsView::CFluidsView()
    : CFormView(IDD_FLUIDSVIEW), m_nSelected(0), m_strSelection("None selected"),
      m_crBack(192, 192, 192), m_bLoaded(false) {
    MapNotify(kIdInformation, Clicked, &CFluidsView::OnInformation);
    // A click passes false, so it changes the label and m_nSelected but leaves the document's
    // fluid alone.
    MapNotify(kIdList, SelChange, [this] { SelectFluid(false); });
    MapNotify(kIdList, DblClk, &CFluidsView::OnInformation);
    MapCommand(ID_FLUIDS_EDITOR, &CFluidsView::OnFluidsEditor);
    MapCommand(ID_CONTEXT_HELP, &CFluidsView::OnContextHelp);
    MapCommand(ID_HELP, &CFluidsView::OnHelp);
    OnCtlColor();
}

CPipeDoc* CFluidsView::GetDocument() const {
    return static_cast<CPipeDoc*>(CFormView::GetDocument());
}

void CFluidsView::DoDataExchange(CDataExchange& dx) {
    // The list always has a selection once filled; should it lose it, the
    // last pick stands.
    std::int16_t selected = m_nSelected;
    DDX_LBIndex(dx, kIdList, selected);
    if (!dx.m_bSaveAndValidate || selected >= 0)
        m_nSelected = selected;
    // The label is only shown; the view keeps its text.
    if (!dx.m_bSaveAndValidate)
        DDX_TextWin1252(dx, kIdSelection, m_strSelection);
}

std::string CFluidsView::EntryText(int i) const {
    const CFluProp& rec = GetDocument()->m_Fluids.GetFluid(i);
    return rec.m_strName + rec.m_strStateTag;
}

// The smaller of the two counts keeps every row backed by a record: a count of 40 with 38 records
// gives 38 rows.
int CFluidsView::ListedCount() const {
    const CPipeDoc* doc = GetDocument();
    return std::min<int>(doc->m_nFluidCount, doc->m_Fluids.GetSize());
}

void CFluidsView::FillList() {
    ResetContent(kIdList);
    const int n = ListedCount();
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kIdList));
    for (int i = 0; i < n; ++i) {
        const std::string text = Win1252ToUtf8(EntryText(i));
        const int row = AddString(kIdList, text);
        if (list && row >= 0)
            list->item(row)->setToolTip(list->item(row)->text());
    }
    // RefreshList compares against these two stamps, so they must be taken whenever the list is
    // rebuilt.
    m_nListedRevision = GetDocument()->m_Fluids.Revision();
    m_nListedCount = n;
}

// Returns true after a rebuild, which tells the caller to set the highlight again. The count is
// tested as well as the revision because the document keeps m_nFluidCount apart from the records.
bool CFluidsView::RefreshList() {
    if (m_nListedCount == ListedCount() && m_nListedRevision == GetDocument()->m_Fluids.Revision())
        return false;
    FillList();
    return true;
}

void CFluidsView::SetColumns() {
    SetListColumns(qobject_cast<QListWidget*>(GetDlgItem(kIdList)), 4);
}

void CFluidsView::OnInitialUpdate() {
    ResizeParentToFit(true);
    // A failed load returns here, before any step that reads the records.
    if (!GetDocument()->LoadFluids()) {
        m_bLoaded = false;
        return;
    }
    m_bLoaded = true;
    SetColumns();
    FillList();
    CFormView::OnInitialUpdate();
    OnUpdate(nullptr);
}

void CFluidsView::OnUpdate(CDocObserver*) {
    ResizeParentToFit(true);
    m_nSelected = GetDocument()->m_nFluid;
    // RefreshList has to come first, since it may rebuild the very rows GetCurSel asks about.
    if (RefreshList() || GetCurSel(kIdList) != m_nSelected)
        SetCurSel(kIdList, m_nSelected);
    // The label names the entry the list highlights, the user's own fluid too.
    if (m_nSelected >= 0 && m_nSelected < ListedCount()) {
        m_strSelection = EntryText(m_nSelected);
        UpdateData(false);
    }
}

void CFluidsView::SelectFluid(bool bCommit) {
    // Brings the highlighted row into m_nSelected through DoDataExchange; the range test and the
    // label depend on it.
    UpdateData(true);
    if (m_nSelected < 0 || m_nSelected >= ListedCount())
        return;
    CPipeDoc* doc = GetDocument();
    m_strSelection = EntryText(m_nSelected);
    if (bCommit) {
        doc->m_nFluid = m_nSelected;
        doc->m_strFluidName = m_strSelection;
        doc->m_bStale = 1;
        // Evaluate with the Options as the calculator's own transfer does, so
        // that the state test (and its Psat) and the dense-fluid switch apply
        // to the newly chosen record at once.
        ApplyOptionFlags(*doc, m_nSelected);
        doc->EvaluateFluid();
        doc->UpdateAllViews(this);
    }
    // Needed with or without a commit: until this exchange the new label exists only in
    // m_strSelection.
    UpdateData(false);
}

void CFluidsView::OnInformation() {
    UpdateData(true);
    CPipeDoc* doc = GetDocument();
    if (m_nSelected < 0 || m_nSelected >= doc->m_Fluids.GetSize())
        return;
    CFluidInfoDlg dlg;
    dlg.SetFluid(doc->m_Fluids.GetFluid(m_nSelected));
    dlg.DoModal();
}

// Hands the pick to the document before the editor runs, because a plain click has not done so.
// The flag is up only while RunFluidsEditor runs, and OnHelp picks its topic by it.
void CFluidsView::OnFluidsEditor() {
    m_bEditorRunning = true;
    CPipeDoc* doc = GetDocument();
    doc->m_nFluid = m_nSelected;
    doc->RunFluidsEditor();
    m_bEditorRunning = false;
}

void CFluidsView::OnHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(m_bEditorRunning ? kHelpEditor : kHelpView);
}

void CFluidsView::OnContextHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpView);
}

void CFluidsView::OnDraw(QPainter& dc) {
    dc.fillRect(rect(), m_crBack);
}

// The palette takes the colour as it is at this call, so a later change of m_crBack needs another
// one.
void CFluidsView::OnCtlColor() {
    setPalette(BackPalette(m_crBack));
}
