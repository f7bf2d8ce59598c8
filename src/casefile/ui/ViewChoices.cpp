/*
 * Applies fluids, pipes and materials remembered by name to the document and keeps the views in
 * step. Each Choose method that takes a name gets the view it needs, looks the name up and applies
 * the index found, or returns a sentence saying why it could not. Restore runs these for a whole
 * case memory, refreshes the views once and shows the collected sentences in one message.
 */
#include "casefile/ui/ViewChoices.h"

#include "calc/PipeDoc.h"
#include "casefile/CaseMemory.h"
#include "casefile/DocumentChoice.h"
#include "conduits/PipeCatalogue.h"
#include "framework/MessageBoxService.h"
#include "framework/Win1252.h"
#include "framework/widgets/FrameWnd.h"
#include "resources/CommandIds.h"
#include "views/FlowView.h"
#include "views/FluidsView.h"
#include "views/PipeView.h"

// Tries the view registered under the id, then the active view, and creates one only as a last
// resort. The result is nullptr when creation gives no pipe view.
CPipeView* CViewChoices::PipesView() {
    if (auto* v = dynamic_cast<CPipeView*>(m_frame.FindView(IDD_PIPEVIEW)))
        return v;
    if (auto* v = dynamic_cast<CPipeView*>(m_frame.GetActiveView()))
        return v;
    return dynamic_cast<CPipeView*>(m_frame.CreateView(IDD_PIPEVIEW, &m_doc));
}

CFluidsView* CViewChoices::FluidsView() {
    if (auto* v = dynamic_cast<CFluidsView*>(m_frame.FindView(IDD_FLUIDSVIEW)))
        return v;
    if (auto* v = dynamic_cast<CFluidsView*>(m_frame.GetActiveView()))
        return v;
    CFormView* v = m_frame.CreateView(IDD_FLUIDSVIEW, &m_doc);
    // A view that is not ready is destroyed, so that the next call tries afresh and does not find
    // the failed one through FindView.
    if (v && !v->IsReady()) {
        m_frame.DestroyView(v);
        return nullptr;
    }
    return dynamic_cast<CFluidsView*>(v);
}

// Returns an empty string on success. The lookup uses the text as given; only the copy for the
// message is converted to UTF-8.
std::string CViewChoices::ChooseFluid(const std::string& text) {
    const std::string shown = Win1252ToUtf8(text);
    if (!FluidsView())
        return "The fluid \"" + shown +
               "\" cannot be selected: the fluids database is not loaded. The user-defined "
               "fluid is used.";
    const int i = CDocumentChoice::FindFluid(m_doc, text);
    if (i < 1)
        return "The fluid \"" + shown +
               "\" is not in the fluids database. The user-defined fluid is used.";
    CDocumentChoice::ApplyFluid(m_doc, i);
    return {};
}

std::string CViewChoices::ChoosePipe(const std::string& name) {
    CPipeView* v = PipesView();
    // Without a view the index becomes -1 and is refused below, so v is not null once the pipe is
    // applied.
    const int k = v ? CDocumentChoice::FindPipe(m_doc, name) : -1;
    if (k < 1)
        return "The pipe \"" + Win1252ToUtf8(name) +
               "\" is not in the pipe catalogue. The user-defined full pipe is used.";
    CDocumentChoice::ApplyPipe(m_doc, k);
    v->m_nConduitKind = 0;
    return {};
}

std::string CViewChoices::ChooseMaterial(const std::string& name) {
    // Called only for its effect of having a pipe view in place before the lookup; the result is
    // not used.
    PipesView();
    const int m = CDocumentChoice::FindMaterial(name);
    // With a count of 5, indices 1 to 4 are accepted.
    if (m < 1 || m >= m_doc.m_nMaterialCount)
        return "The material \"" + Win1252ToUtf8(name) +
               "\" is not in the material catalogue. The roughness is used as given.";
    CDocumentChoice::ApplyMaterial(m_doc, m);
    return {};
}

void CViewChoices::ShowShapeInPipesView() {
    if (CPipeView* v = PipesView())
        v->m_nConduitKind = 1;
}

// The zero area also matters to Restore, which shows a shape only when the area is above 0.
void CViewChoices::ChooseRoundPipe() {
    m_doc.m_nPipe = 0;
    m_doc.m_dFlowArea = 0;
    m_doc.m_strConduitName = CPipeCatalogue::kUserPipeName;
    m_doc.m_bStale = 1;
    // Looks up existing views without PipesView, which would create one. The active view is set
    // too, since FindView may not return it.
    if (auto* v = dynamic_cast<CPipeView*>(m_frame.FindView(IDD_PIPEVIEW)))
        v->m_nConduitKind = 0;
    if (auto* v = dynamic_cast<CPipeView*>(m_frame.GetActiveView()))
        v->m_nConduitKind = 0;
}

// Copies the document's input mode to the flow view and its radio buttons if there is such a view;
// none is created.
void CViewChoices::Refresh() {
    m_doc.UpdateAllViews(nullptr);
    CFlowView* flow = dynamic_cast<CFlowView*>(m_frame.FindView(IDD_FLOWVIEW));
    if (!flow)
        flow = dynamic_cast<CFlowView*>(m_frame.GetActiveView());
    if (flow) {
        flow->m_nInputMode = m_doc.m_nInputMode;
        flow->CheckRadioButton(CFlowView::IDC_MODE_VOLUMEFLOW, CFlowView::IDC_MODE_PRESSUREDROP,
                               m_doc.m_nInputMode);
    }
}

// The document's flow area must be set before this call, because it decides between shape and
// pipe. A memory with nothing in it returns early, without a refresh.
void CViewChoices::Restore(const CCaseMemory& m) {
    if (m.m_strFluid.empty() && m.m_strPipe.empty() && m.m_strMaterial.empty() && !m.m_bShape)
        return;
    std::string notes;
    auto note = [&notes](const std::string& text) {
        if (!text.empty())
            notes += (notes.empty() ? "" : "\n") + text;
    };
    if (!m.m_strFluid.empty())
        note(ChooseFluid(m.m_strFluid));
    // A shape takes precedence over a pipe name; a remembered shape with area 0 falls through to
    // the name.
    if (m.m_bShape && m_doc.m_dFlowArea > 0)
        ShowShapeInPipesView();
    else if (!m.m_strPipe.empty())
        note(ChoosePipe(m.m_strPipe));
    if (!m.m_strMaterial.empty())
        note(ChooseMaterial(m.m_strMaterial));
    // Refreshed before the message box, so the views already show the outcome while the user reads
    // it.
    Refresh();
    if (!notes.empty())
        AfxMessageBox(notes, MB_OK);
}
