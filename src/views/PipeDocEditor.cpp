// The document's way into the fluids database editor. It lives with the
// views because it runs a modal dialog; the document itself knows no window.
#include "calc/PipeDoc.h"
#include "views/NewFluDlg.h"

void CPipeDoc::RunFluidsEditor() {
    CNewFluDlg dlg;
    dlg.m_nRecord = m_nFluid < 1 ? std::int16_t{1} : m_nFluid;
    dlg.m_fluids = m_Fluids; // a working copy, with the file's path
    dlg.DoModal();
    // Only a written file replaces the document's records.
    if (!dlg.m_bAccepted)
        return;
    m_Fluids = dlg.m_fluids;
    m_nFluidCount = m_Fluids.m_nFluids;
    m_bStale = 1;
    UpdateAllViews(nullptr);
}
