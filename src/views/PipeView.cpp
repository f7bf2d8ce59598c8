/*
 * Carries the choice of conduit and wall material to the document and shows what the document
 * holds. The button and list handlers all go through ApplySelection, which reads the controls, has
 * ExchangeSelection store the choice, refreshes the controls and tells the other views. Changes
 * made elsewhere arrive in OnUpdate, which runs the same exchange in the other direction.
 * m_nConduitKind separates a catalogue pipe from a shape. A shape's diameter, area and description
 * are not part of DoDataExchange; members keep them between the dialog and the exchange.
 */
#include "views/PipeView.h"

#include "calc/PipeDoc.h"
#include "conduits/ConduitDlg.h"
#include "framework/MessageBoxService.h"
#include "framework/NumberText.h"
#include "framework/Win1252.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/ListColumns.h"
#include "framework/widgets/ViewRegistry.h"
#include "framework/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QListWidget>
#include <QPainter>
#include <algorithm>

std::int16_t g_bConduitDialog = 0;

namespace {
constexpr int kMaterialButtons = 8;
const char* const kSelectionPrefix = "Selection: ";
} // namespace

DRAVIK_REGISTER_VIEW(102, CPipeView)

CPipeView::CPipeView()
    : CFormView(kTemplate), m_nSelected(0), m_nConduitKind(0), m_nMaterialSel(0),
      m_fRoughness(0.0f), m_crBack(192, 192, 192), m_fDiameter(0.0f), m_fFlowArea(0.0f),
      m_strConduit("None") {
    g_bConduitDialog = 0;
    MapNotify(IDC_FILLED_PIPE, Clicked, &CPipeView::OnFilledPipe);
    MapNotify(IDC_OTHER_CONDUITS, Clicked, &CPipeView::OnOtherConduits);
    MapNotify(IDC_PIPE_LIST, SelChange, &CPipeView::OnSelChangeList);
    for (int i = 0; i < kMaterialButtons; ++i)
        MapNotify(IDC_MATERIAL_FIRST + i, Clicked, &CPipeView::OnMaterial);
    MapCommand(ID_CONTEXT_HELP, &CPipeView::OnContextHelp);
    MapCommand(ID_HELP, &CPipeView::OnHelp);
    OnCtlColor();
}

CPipeView::~CPipeView() = default;

CPipeDoc* CPipeView::GetDocument() const {
    return static_cast<CPipeDoc*>(CFormView::GetDocument());
}

void CPipeView::DoDataExchange(CDataExchange& dx) {
    // A radio group is exchanged as the position of its checked button: 980 gives 0 and 981 gives
    // 1, and materials 900..907 give 0..7.
    DDX_Radio(dx, IDC_FILLED_PIPE, m_nConduitKind);
    DDX_Radio(dx, IDC_MATERIAL_FIRST, m_nMaterialSel);
    DDX_TextWin1252(dx, IDC_SELECTION, m_strSelection);
    DDX_Text(dx, IDC_ROUGHNESS, m_fRoughness);
    if (dx.Failed())
        return;
    // The list shows the catalogue pipe in use; with another conduit in use
    // it shows none, and then reading it leaves the remembered entry alone.
    if (!dx.m_bSaveAndValidate) {
        SetCurSel(IDC_PIPE_LIST, m_nConduitKind == 0 ? m_nSelected : -1);
    } else if (m_nConduitKind == 0) {
        m_nSelected = static_cast<std::int16_t>(GetCurSel(IDC_PIPE_LIST));
    }
}

void CPipeView::ExchangeSelection(bool bToDocument) {
    CPipeDoc& doc = *GetDocument();
    if (!bToDocument) {
        // m_nConduitKind is left alone here. For a shape the area taken over is above 0, which
        // lets a later change of material store the same shape again.
        m_fDiameter = static_cast<float>(doc.m_dDiameter);
        m_fFlowArea = static_cast<float>(doc.m_dFlowArea);
        m_nSelected = doc.m_nPipe;
        m_nMaterialSel = doc.m_nMaterial;
    } else {
        // Both conditions are needed: the button can be checked while the area is still 0, with no
        // shape accepted. The catalogue branch then applies and sets the kind back to 0.
        if (m_nConduitKind > 0 && m_fFlowArea > 0) {
            // A shape accepted in the Other Conduits dialog.
            doc.m_dFlowArea = m_fFlowArea;
            doc.m_dDiameter = m_fDiameter;
            doc.m_strConduitName = m_strConduit;
        } else if (doc.m_nPipeCount > 0 && doc.m_pPipeDiameters) {
            // A catalogue pipe; an index outside the list takes its nearest end.
            m_nSelected =
                static_cast<std::int16_t>(std::clamp<int>(m_nSelected, 0, doc.m_nPipeCount - 1));
            doc.m_nPipe = m_nSelected;
            doc.m_dDiameter = doc.m_pPipeDiameters[m_nSelected];
            doc.m_strConduitName = doc.m_astrPipeNames[m_nSelected];
            // Area 0 marks a catalogue pipe; ShowInsideDiameter chooses its caption by it.
            doc.m_dFlowArea = 0.0;
            m_nConduitKind = 0;
        }
        // Stored whichever conduit was chosen. With six materials, a choice of 7 becomes 5, the
        // last one; with none, the document's roughness stays as it is.
        if (doc.m_nMaterialCount > 0) {
            m_nMaterialSel = static_cast<std::int16_t>(
                std::clamp<int>(m_nMaterialSel, 0, doc.m_nMaterialCount - 1));
            doc.m_dRoughness = doc.m_fMaterialRoughness[m_nMaterialSel];
            doc.m_nMaterial = m_nMaterialSel;
        }
    }
    m_strConduit = doc.m_strConduitName;
    m_fRoughness = static_cast<float>(doc.m_dRoughness);
}

// The order matters: the exchange may clamp an index or reset the kind, so the controls are
// refreshed after it, and the results are marked stale before the other views are told, so that
// they find the mark when they update.
void CPipeView::ApplySelection() {
    UpdateData(true);
    if (m_nConduitKind == 0)
        m_fFlowArea = 0.0f;
    ExchangeSelection(true);
    m_strSelection = kSelectionPrefix + m_strConduit;
    GetDocument()->m_bStale = 1;
    UpdateData(false);
    ShowInsideDiameter();
    GetDocument()->UpdateAllViews(this);
}

void CPipeView::OnFilledPipe() {
    ExchangeSelection(false);
    GotoDlgCtrl(IDC_PIPE_LIST);
    ApplySelection();
}

// The three outputs are written only on IDOK. Being virtual, the call lets a derived class supply
// a shape without running the dialog.
int CPipeView::RunConduitDialog(float fInitialDiameter, std::string& strDescription,
                                float& fDiameter, float& fArea) {
    CConduitDlg dlg;
    dlg.m_fInitialDiameter = fInitialDiameter;
    const int result = dlg.DoModal();
    if (result == IDOK) {
        strDescription = dlg.m_strDescription;
        fDiameter = dlg.m_fEquivDiameter;
        fArea = dlg.m_fFlowArea;
    }
    return result;
}

void CPipeView::OnOtherConduits() {
    UpdateData(true);
    // The dialog offers a shape the size of the diameter in use now; the
    // calculator may have changed it since this view last heard of it.
    m_fDiameter = static_cast<float>(GetDocument()->m_dDiameter);
    const float initial = m_fDiameter;
    m_fFlowArea = 0.0f;
    g_bConduitDialog = 1;
    std::string description;
    float diameter = 0.0f, area = 0.0f;
    if (RunConduitDialog(initial, description, diameter, area) == IDOK) {
        // DoDataExchange does not touch these three members, so they survive the UpdateData(true)
        // in ApplySelection, which then stores them as the shape.
        m_strConduit = description;
        m_fDiameter = diameter;
        m_fFlowArea = area;
    } else {
        // Back to the catalogue pipe highlighted in the list.
        CheckRadioButton(IDC_FILLED_PIPE, IDC_OTHER_CONDUITS, IDC_FILLED_PIPE);
        GotoDlgCtrl(IDC_FILLED_PIPE);
        GotoDlgCtrl(IDC_PIPE_LIST);
    }
    ApplySelection();
    g_bConduitDialog = 0;
}

void CPipeView::OnSelChangeList() {
    // Picking from the list means a catalogue pipe. The button is checked first so that the
    // exchange reads kind 0 and takes the list's selection.
    CheckRadioButton(IDC_FILLED_PIPE, IDC_OTHER_CONDUITS, IDC_FILLED_PIPE);
    ApplySelection();
}

void CPipeView::OnMaterial() {
    ApplySelection();
}

void CPipeView::SetColumns() {
    SetListColumns(qobject_cast<QListWidget*>(GetDlgItem(IDC_PIPE_LIST)), 3);
}

void CPipeView::OnInitialUpdate() {
    ResizeParentToFit(true);
    CPipeDoc& doc = *GetDocument();
    // Must come before the list is filled, which uses the names and the count the document holds
    // after loading.
    doc.LoadPipeCatalogue();

    SetColumns();
    ResetContent(IDC_PIPE_LIST);
    for (int i = 0; i < doc.m_nPipeCount; ++i)
        AddString(IDC_PIPE_LIST, Win1252ToUtf8(doc.m_astrPipeNames[i]));
    SetCurSel(IDC_PIPE_LIST, m_nSelected);

    // Buttons 6 and 7 need a seventh and an eighth material: a count of 7 enables just the first
    // of them.
    EnableControl(IDC_MATERIAL_USER1, doc.m_nMaterialCount > 6);
    EnableControl(IDC_MATERIAL_USER2, doc.m_nMaterialCount > 7);
    CheckRadioButton(IDC_MATERIAL_FIRST, IDC_MATERIAL_FIRST + kMaterialButtons - 1,
                     IDC_MATERIAL_FIRST);
    CheckRadioButton(IDC_FILLED_PIPE, IDC_OTHER_CONDUITS, IDC_FILLED_PIPE);

    CFormView::OnInitialUpdate();
    OnUpdate(nullptr);
}

void CPipeView::OnUpdate(CDocObserver*) {
    ResizeParentToFit(true);
    ExchangeSelection(false);
    m_strSelection = kSelectionPrefix + m_strConduit;
    UpdateData(false);
    ShowInsideDiameter();
    g_bConduitDialog = 0;
}

void CPipeView::ShowInsideDiameter() {
    // In metres, as the roughness above it; a shape shows its hydraulic diameter.
    const CPipeDoc& doc = *GetDocument();
    // A catalogue pipe of 0.1 m reads "ID = 0.1 m"; while the document has no diameter above 0 the
    // label is empty.
    const char* lead = doc.m_dFlowArea > 0 ? "Dh = " : "ID = ";
    SetDlgItemText(IDC_INSIDE_DIAMETER,
                   doc.m_dDiameter > 0 ? lead + FormatG(doc.m_dDiameter) + " m" : std::string());
}

void CPipeView::OnDraw(QPainter& dc) {
    dc.fillRect(rect(), m_crBack);
    dc.setBackground(m_crBack);
}

void CPipeView::OnCtlColor() {
    QPalette pal = BackPalette(m_crBack);
    // A material the settings file does not give is greyed, not hidden.
    const QColor greyed(128, 128, 128);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
    pal.setColor(QPalette::Disabled, QPalette::Text, greyed);
    setPalette(pal);
}

void CPipeView::OnHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(g_bConduitDialog ? kHelpConduits : kHelpView, HELP_CONTEXT);
}

void CPipeView::OnContextHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpView, HELP_CONTEXT);
}
