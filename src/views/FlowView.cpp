/*
 * Runs the pipe calculator's form between its text fields and unit lists and a CPipeDoc that holds
 * SI values. UpdateData moves text to and from the members through DoDataExchange;
 * TransferToDocument and TransferFromDocument convert between the members and the document. An
 * edit sets m_bEdited or m_bTPEdited, and leaving the field then carries the value over. The
 * document's m_bStale and the warnings in m_note decide what the Calculate button says.
 * OnInitialUpdate sets m_pDoc, so it has to run before the handlers that use the document.
 */
#include "views/FlowView.h"

#include "calc/PipeDoc.h"
#include "calc/StatusText.h"
#include "flowcheck/CompressibilityCheck.h"
#include "flowcheck/CompressibleLine.h"
#include "flowcheck/MeanDensity.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"
#include "framework/MessageBoxService.h"
#include "framework/NumberText.h"
#include "framework/Win1252.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/FrameWnd.h"
#include "framework/widgets/OneLineText.h"
#include "framework/widgets/TextFormat.h"
#include "framework/widgets/ViewRegistry.h"
#include "framework/widgets/WaitCursor.h"
#include "framework/widgets/WinApp.h"
#include "plots/PlotWindows.h"
#include "report/CalculatorReport.h"
#include "report/CalculatorResults.h"
#include "resources/CommandIds.h"
#include "settings/Settings.h"
#include "settings/ValueList.h"
#include "units/Units.h"
#include "views/KFactorRequest.h"
#include "views/OptionFlags.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <iterator>

DRAVIK_REGISTER_VIEW(101, CFlowView)

namespace {

constexpr const char* kDoCalculation = "Do Calculation";
constexpr const char* kCalculationDone = "Calculation Done";
constexpr const char* kRangeReset = "ERROR: T or P reset to range limit.";

// The unit choices, in the order of the settings file's Units entry.
constexpr std::int16_t CFlowView::*kUnitFields[] = {
    &CFlowView::m_nUnitVolumeFlow,   &CFlowView::m_nUnitMassFlow, &CFlowView::m_nUnitVelocity,
    &CFlowView::m_nUnitPressureDrop, &CFlowView::m_nUnitLength,   &CFlowView::m_nUnitDiameter,
    &CFlowView::m_nUnitRoughness,    &CFlowView::m_nUnitDensity,  &CFlowView::m_nUnitViscosity,
    &CFlowView::m_nUnitTemperature,  &CFlowView::m_nUnitPressure};
// Both the destructor and OnInitialUpdate walk the table with this count. Inserting a field
// anywhere but at the end would give saved positions to the wrong lists.
constexpr int kUnitCount = static_cast<int>(std::size(kUnitFields));

// The note behind the right-button double-click, kept out of plain sight:
// byte i is the UTF-8 byte XOR (0x5A + 7 i).
const unsigned char kHiddenNote[] = {
    0x1e, 0x13, 0x09, 0x19, 0x1f, 0x16, 0x46, 0x25, 0xb2, 0xee, 0xc1, 0xd4, 0x8e, 0xc2, 0xce,
    0xaa, 0xbe, 0xa5, 0xbd, 0xb1, 0xc6, 0x8b, 0x9b, 0x89, 0x22, 0x6c, 0x66, 0x72, 0x6c, 0x5c,
    0x43, 0x5d, 0x5f, 0x61, 0x3f, 0x27, 0x39, 0x7d, 0x01, 0x1d, 0x17, 0x0b, 0xa0, 0xf0, 0xe1,
    0xfb, 0xf8, 0xc6, 0xd8, 0xd4, 0xdc, 0x9f, 0xae, 0xa2, 0xa3, 0xfb, 0x84, 0x88, 0x82, 0xd7,
    0x9f, 0x25, 0x6a, 0x66, 0x68, 0x4d, 0x47, 0x41, 0x51, 0x1d, 0x34, 0x2e, 0x20, 0x79, 0x06,
    0x08, 0x1c, 0x01, 0x12, 0xea, 0xed, 0xf9, 0xec, 0xbf, 0xc1, 0xc8, 0xc0, 0xc8, 0xe2, 0xa8,
    0xf0, 0xb1, 0xb2, 0x90, 0x85, 0x97, 0xd4, 0x0b, 0x02, 0x5b, 0x7e, 0x7c, 0x4a, 0x40, 0x41,
    0x19, 0x26, 0x28, 0x3c, 0x75, 0x30, 0x0c, 0x05, 0x1a, 0x11, 0x11, 0xe1, 0xad, 0xe0, 0xf3,
    0xcb, 0xda, 0x90, 0xd4, 0xd2, 0xaa, 0xbf, 0xb6, 0xb6, 0x98, 0xc8, 0x8e, 0x82, 0xdd, 0x70,
    0x63, 0x77, 0x39, 0x4c, 0x42, 0x40, 0x52, 0x48, 0x2b, 0x64};

// The key wraps at 256: for i = 24 it is 90 + 168 = 258, which becomes 2. The array has no
// terminator, so its size sets the length.
std::string HiddenNote() {
    std::string text;
    for (std::size_t i = 0; i < sizeof kHiddenNote; ++i)
        text += static_cast<char>(kHiddenNote[i] ^ static_cast<unsigned char>(0x5A + 7 * i));
    return text;
}

// A document value as a field holds it. One that does not fit single
// precision (or is not a number) is taken as malformed text is, as 0; a zero
// of either sign, or one too small for single precision, is shown as 0.
float ToField(double value) {
    if (!FitsFloat(value))
        return 0.0f;
    const float f = static_cast<float>(value);
    // Negative zero compares equal to zero, so this returns the positive one and no minus sign
    // reaches the screen.
    return f == 0.0f ? 0.0f : f;
}

// SI value to field value: 0.1 m with index 1 (mm) gives 0.1 / 0.001 = 100. An index outside the
// list has factor 1 and would pass the SI number through unconverted, which is why FillUnitList
// limits the saved indices first.
float ToView(CUnits::Category c, int index, double si) {
    return ToField(CUnits::FromSI(c, index, si));
}

double ToDoc(CUnits::Category c, int index, float value) {
    return CUnits::ToSI(c, index, value);
}

} // namespace

// Wires controls and menu commands to their handlers. Temperature and pressure get handlers of
// their own, because leaving them goes through ReevaluateTP, while the other fields go through
// TransferToDocument. Diameter is hooked to Update instead of Change, since its handler may have
// to ask a question first.
CFlowView::CFlowView() : CFormView(IDD_FLOWVIEW) {
    MapNotify(IDC_CALCULATE, Clicked, &CFlowView::OnCalculate);
    for (int id : {IDC_VOLUMEFLOW, IDC_MASSFLOW, IDC_VELOCITY, IDC_PRESSUREDROP, IDC_LENGTH,
                   IDC_ROUGHNESS, IDC_KFACTOR})
        MapNotify(id, Change, &CFlowView::OnChangeEdited);
    MapNotify(IDC_DENSITY, Change, &CFlowView::OnChangeFluidProperty);
    MapNotify(IDC_VISCOSITY, Change, &CFlowView::OnChangeFluidProperty);
    MapNotify(IDC_DIAMETER, Update, &CFlowView::OnUpdateDiameter);
    MapNotify(IDC_TEMPERATURE, Change, &CFlowView::OnChangeTP);
    MapNotify(IDC_PRESSURE, Change, &CFlowView::OnChangeTP);
    for (int id : {IDC_VOLUMEFLOW, IDC_MASSFLOW, IDC_VELOCITY, IDC_PRESSUREDROP, IDC_LENGTH,
                   IDC_DIAMETER, IDC_ROUGHNESS, IDC_KFACTOR, IDC_DENSITY, IDC_VISCOSITY})
        MapNotify(id, KillFocus, &CFlowView::OnKillFocusEdit);
    MapNotify(IDC_TEMPERATURE, KillFocus, &CFlowView::OnKillFocusTP);
    MapNotify(IDC_PRESSURE, KillFocus, &CFlowView::OnKillFocusTP);
    // The lambda captures id by value, because the loop variable is gone by the time a list
    // changes.
    for (int id : {IDC_UNIT_DIAMETER, IDC_UNIT_LENGTH, IDC_UNIT_ROUGHNESS, IDC_UNIT_PRESSUREDROP,
                   IDC_UNIT_VOLUMEFLOW, IDC_UNIT_MASSFLOW, IDC_UNIT_VELOCITY, IDC_UNIT_TEMPERATURE,
                   IDC_UNIT_VISCOSITY, IDC_UNIT_DENSITY, IDC_UNIT_PRESSURE})
        MapNotify(id, SelChange, [this, id] { OnSelChangeUnit(id); });

    MapCommand(ID_EDIT_COPY, &CFlowView::OnEditCopy);
    MapCommand(ID_EDIT_PASTE, &CFlowView::OnEditPaste);
    MapCommand(ID_EDIT_UNDO, &CFlowView::OnEditUndo);
    MapCommand(ID_KFACTOR, &CFlowView::OnKFactor);
    MapCommand(ID_CONTEXT_HELP, &CFlowView::OnContextHelp);
    MapCommand(ID_HELP, &CFlowView::OnHelp);
    MapCommand(ID_MEAN_DENSITY, &CFlowView::OnMeanDensity);
    MapUpdateUI(ID_MEAN_DENSITY, [this](CCmdUI& ui) { OnUpdateMeanDensity(ui); });
    MapCommand(ID_COMPRESSIBLE_RESULT, &CFlowView::OnCompressibleResult);
    MapUpdateUI(ID_COMPRESSIBLE_RESULT, [this](CCmdUI& ui) { OnUpdateCompressibleResult(ui); });

    // Results out of the program, offered while they match the inputs.
    MapCommand(ID_EDIT_COPYRESULTS, [this] {
        // The check is repeated here although the menu item is disabled by the same test, so a
        // command that arrives while the results are out of date does nothing.
        if (CCalculatorResults::IsCurrent(*this))
            CCalculatorResults::CopyToClipboard(CCalculatorResults::Read(*this));
    });
    MapUpdateUI(ID_EDIT_COPYRESULTS,
                [this](CCmdUI& ui) { ui.Enable(CCalculatorResults::IsCurrent(*this)); });
    MapCommand(ID_FILE_REPORT, [this] {
        if (CCalculatorResults::IsCurrent(*this))
            CCalculatorReport::Show(*this);
    });
    MapUpdateUI(ID_FILE_REPORT,
                [this](CCmdUI& ui) { ui.Enable(CCalculatorResults::IsCurrent(*this)); });

    // The Options menu: each command toggles its switch, each check mark shows it.
    const struct {
        int nID;
        std::int16_t* pFlag;
    } options[] = {{ID_OPTIONS_TESTSTATE, &g_bVaporTest},
                   {ID_OPTIONS_AVGFANNING, &g_bAvgFanningMenu},
                   {ID_OPTIONS_DISABLEJST, &g_bDisableJst},
                   {ID_OPTIONS_NOJSTERROR, &g_bNoJstError}};
    for (const auto& o : options) {
        // The options array is local to the constructor and gone when the lambdas run. They
        // therefore capture this copy of the pointer, which leads to a global flag, and not the
        // array element.
        std::int16_t* flag = o.pFlag;
        MapCommand(o.nID, [flag] { *flag = *flag == 0 ? 1 : 0; });
        MapUpdateUI(o.nID, [flag](CCmdUI& ui) { ui.SetCheck(*flag != 0 ? 1 : 0); });
    }

    // The Graphs menu: windows of the document's case in the units chosen here.
    MapCommand(ID_GRAPHS_SYSTEMCURVE, [this] { Plots().ShowSystemCurve(); });
    MapCommand(ID_GRAPHS_MOODYCHART, [this] { Plots().ShowMoodyChart(); });

    setPalette(BackPalette(m_crBack));
}

// Creates the plot windows at the first request. The lambda reads the unit fields each time it is
// called, so the plots get the units chosen at that moment and not those of their creation. It
// dereferences m_pDoc, so OnInitialUpdate must have run.
CPlotWindows& CFlowView::Plots() {
    if (!m_pPlots)
        m_pPlots = std::make_unique<CPlotWindows>(*m_pDoc, window(), [this] {
            return CPlotUnits{m_nUnitVolumeFlow, m_nUnitPressureDrop, m_nUnitLength,
                              m_nUnitTemperature, m_nUnitPressure};
        });
    return *m_pPlots;
}

// The plot windows go first, because their lambda reads this view's unit fields. The unit choices
// are then saved in the order of kUnitFields, the order in which OnInitialUpdate reads them back.
CFlowView::~CFlowView() {
    m_pPlots.reset();
    int units[kUnitCount];
    for (int i = 0; i < kUnitCount; ++i)
        units[i] = this->*kUnitFields[i];
    CSettings::WriteProfileString(CSettings::kOptions, CSettings::kUnits,
                                  JoinInts(units, kUnitCount));
}

// Decides whether a field's text is a real edit or just the stored value rounded for display. With
// 12.34567 stored, the text 12.346 differs by about 0.000027 of the value and the stored number
// stays; 12.35 differs by about 0.00035 and is taken. Without this, each pass through the screen
// would cost digits. A typed change below the limit is ignored too.
float CFlowView::KeepUnlessChanged(float fNew, float fStored, float fTolerance) {
    if (fStored != 0.0f) {
        const float relative = (fNew - fStored) / fStored;
        return std::fabs(relative) >= 0.00005f ? fNew : fStored;
    }
    // A stored zero allows no relative test. An absolute tolerance applies if the caller gives
    // one; otherwise the new value is taken as it is.
    if (fTolerance > 0.0f)
        return std::fabs(fNew - fStored) >= fTolerance ? fNew : fStored;
    return fNew;
}

// Moves the list selections in the direction dx says. It stands apart from the number fields so
// that DoDataExchange can leave it out while m_bUnitsHeld is set.
void CFlowView::ExchangeUnits(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_UNIT_VOLUMEFLOW, m_nUnitVolumeFlow);
    DDX_CBIndex(dx, IDC_UNIT_PRESSUREDROP, m_nUnitPressureDrop);
    DDX_CBIndex(dx, IDC_UNIT_DENSITY, m_nUnitDensity);
    DDX_CBIndex(dx, IDC_UNIT_DIAMETER, m_nUnitDiameter);
    DDX_CBIndex(dx, IDC_UNIT_LENGTH, m_nUnitLength);
    DDX_CBIndex(dx, IDC_UNIT_MASSFLOW, m_nUnitMassFlow);
    DDX_CBIndex(dx, IDC_UNIT_PRESSURE, m_nUnitPressure);
    DDX_CBIndex(dx, IDC_UNIT_ROUGHNESS, m_nUnitRoughness);
    DDX_CBIndex(dx, IDC_UNIT_TEMPERATURE, m_nUnitTemperature);
    DDX_CBIndex(dx, IDC_UNIT_VELOCITY, m_nUnitVelocity);
    DDX_CBIndex(dx, IDC_UNIT_VISCOSITY, m_nUnitViscosity);
}

// Serves both directions. For display, the members are formatted and written to the controls; for
// saving, the texts are read, and each number except the K factor then passes KeepUnlessChanged
// before it replaces its member.
void CFlowView::DoDataExchange(CDataExchange& dx) {
    // The five text fields show their numbers in their own formats.
    m_strDiameter = FormatGeneral(m_fDiameter, 5);
    m_strTemperature = FormatFixed(m_fTemperature, 3);
    m_strPressure = FormatFixed(m_fPressure, 3);
    m_strVolumeFlow = FormatGeneral(m_fVolumeFlow, 6);
    m_strMassFlow = FormatGeneral(m_fMassFlow, 6);
    // These are read into locals so that the stored members are still there to compare with in
    // KeepUnlessChanged below.
    float fPressureDrop = m_fPressureDrop, fDensity = m_fDensity, fLength = m_fLength;
    float fRoughness = m_fRoughness, fVelocity = m_fVelocity, fViscosity = m_fViscosity;
    // One refused field does not keep the others from the document.
    if (dx.m_bSaveAndValidate)
        dx.ContinueAfterRefusal();

    DDX_Text(dx, IDC_DIAMETER, m_strDiameter);
    DDX_Text(dx, IDC_TEMPERATURE, m_strTemperature);
    DDX_Text(dx, IDC_PRESSURE, m_strPressure);
    DDX_Text(dx, IDC_VOLUMEFLOW, m_strVolumeFlow);
    DDX_Text(dx, IDC_MASSFLOW, m_strMassFlow);
    DDX_Text(dx, IDC_KFACTOR, m_fKFactor);
    DDX_Text(dx, IDC_PRESSUREDROP, fPressureDrop);
    DDX_Text(dx, IDC_DENSITY, fDensity);
    DDX_Text(dx, IDC_LENGTH, fLength);
    DDX_Text(dx, IDC_ROUGHNESS, fRoughness);
    DDX_Text(dx, IDC_VELOCITY, fVelocity);
    DDX_Text(dx, IDC_VISCOSITY, fViscosity);
    // Typed text is read in the units it was typed in, before a new choice counts.
    if (!(dx.m_bSaveAndValidate && m_bUnitsHeld))
        ExchangeUnits(dx);
    DDX_Text(dx, IDC_FANNING, m_strFanning);
    DDX_Text(dx, IDC_REYNOLDS, m_strReynolds);
    DDX_Text(dx, IDC_FLUID, m_strFluid);
    DDX_Text(dx, IDC_RANGEERROR, m_strRangeError);
    DDX_Text(dx, IDC_CONDUIT, m_strConduit);
    DDX_Text(dx, IDC_PSAT, m_strPsat);
    DDX_Text(dx, IDC_FLOWNOTE, m_strFlowNote);

    if (!dx.m_bSaveAndValidate)
        return;
    // A value only displayed with fewer digits is not replaced by its text.
    // A refused field keeps its value; the others are taken all the same.
    auto typed = [&dx](int nID, const std::string& s, float stored, float tolerance) {
        const double v = LeadingNumber(s);
        if (!FitsFloat(v)) {
            dx.Refuse(kPromptNumber, nID);
            return stored;
        }
        return KeepUnlessChanged(static_cast<float>(v), stored, tolerance);
    };
    m_fDiameter = typed(IDC_DIAMETER, m_strDiameter, m_fDiameter, 0.0f);
    // Zero is an ordinary temperature in °C or °F, where no relative test is possible, so this
    // field has an absolute tolerance: with 0 stored, 0.005 keeps the 0 and 0.02 replaces it.
    m_fTemperature = typed(IDC_TEMPERATURE, m_strTemperature, m_fTemperature, 0.01f);
    m_fPressure = typed(IDC_PRESSURE, m_strPressure, m_fPressure, 0.0f);
    m_fVolumeFlow = typed(IDC_VOLUMEFLOW, m_strVolumeFlow, m_fVolumeFlow, 0.0f);
    m_fMassFlow = typed(IDC_MASSFLOW, m_strMassFlow, m_fMassFlow, 0.0f);
    m_fLength = KeepUnlessChanged(fLength, m_fLength, 0.0f);
    m_fRoughness = KeepUnlessChanged(fRoughness, m_fRoughness, 0.0f);
    m_fVelocity = KeepUnlessChanged(fVelocity, m_fVelocity, 0.0f);
    m_fPressureDrop = KeepUnlessChanged(fPressureDrop, m_fPressureDrop, 0.0f);
    m_fDensity = KeepUnlessChanged(fDensity, m_fDensity, 0.0f);
    m_fViscosity = KeepUnlessChanged(fViscosity, m_fViscosity, 0.0f);
}

// Fills one list with the first nCount units of the category and forces the saved index into it.
// With 16 units, 40 becomes 15 and -1 becomes 0. The lower limit comes second so that an empty
// list also ends at 0. Lengths get 5 entries but diameter and roughness 4, which leaves out the
// last name, furL.
void CFlowView::FillUnitList(int nID, int nCategory, int nCount, std::int16_t& nIndex) {
    const auto c = static_cast<CUnits::Category>(nCategory);
    ResetContent(nID);
    for (int i = 0; i < nCount; ++i)
        AddString(nID, CUnits::Name(c, i));
    if (nIndex >= nCount)
        nIndex = static_cast<std::int16_t>(nCount - 1);
    if (nIndex < 0)
        nIndex = 0;
}

// The order matters: the saved unit choices are read first, FillUnitList then limits them to their
// lists, and only after that may TransferFromDocument convert with them.
void CFlowView::OnInitialUpdate() {
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->RecalcLayout();
        ResizeParentToFit(false);
        ResizeParentToFit(true);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = frame->frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            frame->move(r.topLeft());
        }
    }

    const std::string units = CSettings::GetProfileString(CSettings::kOptions, CSettings::kUnits);
    if (!units.empty()) {
        int v[kUnitCount];
        const int n = ScanInts(units, v, kUnitCount);
        // A short list sets just the choices it holds, and the rest keep their values. The clamp
        // comes before the narrowing because 65537 would otherwise wrap to 1 and pass for a real
        // choice; clamped to 32767, it ends at the last unit in FillUnitList.
        for (int i = 0; i < n; ++i)
            this->*kUnitFields[i] = static_cast<std::int16_t>(std::clamp(v[i], -32768, 32767));
    }

    m_pDoc = static_cast<CPipeDoc*>(GetDocument());
    // Marked stale so that the form opens offering a calculation and with its results drawn grey.
    m_pDoc->m_bStale = 1;

    FillUnitList(IDC_UNIT_LENGTH, CUnits::Length, 5, m_nUnitLength);
    FillUnitList(IDC_UNIT_DIAMETER, CUnits::Length, 4, m_nUnitDiameter);
    FillUnitList(IDC_UNIT_ROUGHNESS, CUnits::Length, 4, m_nUnitRoughness);
    FillUnitList(IDC_UNIT_VOLUMEFLOW, CUnits::VolumeFlow, 12, m_nUnitVolumeFlow);
    FillUnitList(IDC_UNIT_MASSFLOW, CUnits::MassFlow, 6, m_nUnitMassFlow);
    FillUnitList(IDC_UNIT_VELOCITY, CUnits::Velocity, 7, m_nUnitVelocity);
    FillUnitList(IDC_UNIT_PRESSUREDROP, CUnits::Pressure, 16, m_nUnitPressureDrop);
    FillUnitList(IDC_UNIT_DENSITY, CUnits::Density, 4, m_nUnitDensity);
    FillUnitList(IDC_UNIT_VISCOSITY, CUnits::Viscosity, 6, m_nUnitViscosity);
    FillUnitList(IDC_UNIT_TEMPERATURE, CUnits::Temperature, 4, m_nUnitTemperature);
    FillUnitList(IDC_UNIT_PRESSURE, CUnits::Pressure, 16, m_nUnitPressure);

    TransferFromDocument();
    // The input mode is the control ID of the checked button itself, so it needs no mapping here
    // or where GetCheckedRadioButton reads it back.
    CheckRadioButton(IDC_MODE_VOLUMEFLOW, IDC_MODE_PRESSUREDROP, m_nInputMode);
    m_bTPEdited = 0;
    CFormView::OnInitialUpdate();
}

// Rebuilds the whole form from the document. The note has to exist before TransferFromDocument,
// which sets the caption through SetCalculateCaption and so asks m_note whether the answer holds.
void CFlowView::OnUpdate(CDocObserver*) {
    ResizeParentToFit(true);
    // What stands against the results first: the caption depends on it.
    // A document that holds no results yet (a start, a new case) has none.
    const bool bResults = m_pDoc->m_dReynolds > 0;
    m_note = bResults ? CFlowNote::For(*m_pDoc) : CFlowNote();
    TransferFromDocument();
    if (bResults) {
        m_strFanning = "Fanning ff = " + PadLeft(FormatFixed(m_fFriction, 7), 9);
        const double re = m_fReynolds;
        // Above 10000 the number switches to exponent form. The regime name is chosen from the
        // same single-precision value that is shown.
        m_strReynolds = "Re = " + (re > 10000 ? FormatExponent(re, 6) : FormatGeneral(re, 6));
        m_strReynolds += CPipeDoc::RegimeName(re);
    } else {
        m_strFanning.clear();
        m_strReynolds.clear();
    }
    m_strFlowNote = m_note.Text();
    UpdateData(false);
    // Comes after UpdateData, because the height is measured from the text the label now holds.
    FitNote();
}

// Sizes are worked out from the template's measures, kept at the first call, and not from the
// current ones, so repeated calls do not add up. If the template gives 20 and a note needs 50, the
// form is its base height plus 30; a short note later brings both back.
void CFlowView::FitNote() {
    auto* label = qobject_cast<QLabel*>(GetDlgItem(IDC_FLOWNOTE));
    if (!label)
        return;
    // The note wraps onto as many lines as its text needs in the label's
    // own font; the form grows below it when they are more than the
    // template holds, and never gets smaller than the template.
    if (m_nNoteHeight == 0) {
        m_nNoteHeight = label->height();
        m_formBase = FormSize();
    }
    label->setWordWrap(true);
    const int need = label->heightForWidth(label->width());
    const int height = std::max(m_nNoteHeight, need);
    if (height != label->height()) {
        label->resize(label->width(), height);
        SetFormSize({m_formBase.width(), m_formBase.height() + (height - m_nNoteHeight)});
    }
}

void CFlowView::ShowResultState() {
    // Results for other inputs than those shown are drawn grey.
    const bool bCurrent = m_pDoc && m_pDoc->m_bStale == 0;
    for (int id : {IDC_REYNOLDS, IDC_FANNING})
        EnableControl(id, bCurrent);
}

// Converts the document's SI values into the members in the chosen units. Apart from the caption
// and the result colours, the controls change only when the caller goes on to UpdateData(false).
void CFlowView::TransferFromDocument() {
    CPipeDoc& doc = *m_pDoc;
    // A flow area of zero or less stands for a plain round pipe; a positive one belongs to another
    // conduit shape, which OnUpdateDiameter asks about before dropping it.
    m_bFullPipe = doc.m_dFlowArea <= 0 ? 1 : 0;
    float psat = 0;
    if (doc.m_nFluid >= 0 && doc.m_nFluid < doc.m_Fluids.GetSize())
        psat = doc.m_Fluids.GetFluid(doc.m_nFluid).m_fPsatEst;

    m_strConduit = Win1252ToUtf8(doc.m_strConduitName);
    // The fluid's line: its name and what the evaluation ignored; a name too
    // long for the line is cut so that the note stays, the whole in its tooltip.
    const std::string fluid = Win1252ToUtf8(doc.m_strFluidName);
    const char* note = doc.m_nFluid < 1     ? "  T,P ignored"
                       : g_bPressureIgnored ? "    P ignored"
                                            : "";
    m_strFluid = OneLineText(GetDlgItem(IDC_FLUID), fluid, note);

    // Both pressure units are settled before any pressure is converted, since the conversions
    // below use these indices. A drop of 250000 Pa with Pa, kPa or MPa selected is thus shown as
    // 250 kPa, and the list follows at the next UpdateData(false).
    m_nUnitPressureDrop = static_cast<std::int16_t>(
        CUnits::AutoPressureUnit(m_nUnitPressureDrop, doc.m_dPressureDrop));
    m_nUnitPressure =
        static_cast<std::int16_t>(CUnits::AutoPressureUnit(m_nUnitPressure, doc.m_dPressure));
    psat = ToView(CUnits::Pressure, m_nUnitPressure, psat);

    m_fPressureDrop = ToView(CUnits::Pressure, m_nUnitPressureDrop, doc.m_dPressureDrop);
    m_fDensity = ToView(CUnits::Density, m_nUnitDensity, doc.m_dDensity);
    m_fDiameter = ToView(CUnits::Length, m_nUnitDiameter, doc.m_dDiameter);
    m_fVolumeFlow = ToView(CUnits::VolumeFlow, m_nUnitVolumeFlow, doc.m_dVolumeFlow);
    m_fLength = ToView(CUnits::Length, m_nUnitLength, doc.m_dLength);
    m_fMassFlow = ToView(CUnits::MassFlow, m_nUnitMassFlow, doc.m_dMassFlow);
    m_fRoughness = ToView(CUnits::Length, m_nUnitRoughness, doc.m_dRoughness);
    m_fPressure = ToView(CUnits::Pressure, m_nUnitPressure, doc.m_dPressure);
    m_fVelocity = ToView(CUnits::Velocity, m_nUnitVelocity, doc.m_dVelocity);
    m_fViscosity = ToView(CUnits::Viscosity, m_nUnitViscosity, doc.m_dViscosity);
    m_fTemperature = ToField(
        CUnits().ConvertTemperature(ToField(doc.m_dTemperature), m_nUnitTemperature, false));
    m_fKFactor = ToField(doc.m_dKFactor);
    m_fFriction = ToField(doc.m_dFriction);
    m_fReynolds = ToField(doc.m_dReynolds);
    m_nInputMode = doc.m_nInputMode;

    m_strRangeError = doc.m_bRangeReset ? kRangeReset : "";
    if (g_bVaporTest && psat > 0)
        m_strPsat =
            "Psat = " + FormatG(psat) + " " + CUnits::Name(CUnits::Pressure, m_nUnitPressure);
    else
        m_strPsat.clear();
    SetCalculateCaption(doc.m_bStale != 0);
}

// True when a field's text was modified or when the checked mode button differs from the
// document's mode. A mode of 0 means that no button is checked and does not count as a change.
bool CFlowView::HasTypedInput() const {
    for (int id :
         {IDC_DIAMETER, IDC_LENGTH, IDC_ROUGHNESS, IDC_KFACTOR, IDC_PRESSUREDROP, IDC_VOLUMEFLOW,
          IDC_MASSFLOW, IDC_VELOCITY, IDC_VISCOSITY, IDC_DENSITY, IDC_TEMPERATURE, IDC_PRESSURE})
        if (IsModified(id))
            return true;
    const int mode = GetCheckedRadioButton(IDC_MODE_VOLUMEFLOW, IDC_MODE_PRESSUREDROP);
    return m_pDoc && mode != 0 && mode != m_pDoc->m_nInputMode;
}

// Carries pending input into the document without waiting for the field to lose focus. Returns
// true if there was any, which tells OnSelChangeUnit that the lists were rewritten.
bool CFlowView::TakeOverTyped() {
    if (!m_pDoc || !HasTypedInput())
        return false;
    // Both flags are cleared first, so that a later loss of focus does not transfer the same edit
    // again.
    m_bEdited = 0;
    m_bTPEdited = 0;
    // While this is set, DoDataExchange skips the unit lists. The numbers are therefore converted
    // with the units they were typed in, even if a list already shows another choice.
    m_bUnitsHeld = true;
    UpdateData(true);
    m_bUnitsHeld = false;
    if (int mode = GetCheckedRadioButton(IDC_MODE_VOLUMEFLOW, IDC_MODE_PRESSUREDROP))
        m_nInputMode = static_cast<std::int16_t>(mode);
    TransferToDocument(true);
    UpdateData(false);
    SetCalculateCaption(true);
    return true;
}

// Brings typed values into the document on behalf of a command. The clipboard commands are left
// out because the take-over rewrites the fields, and with them the very text they are to work on.
void CFlowView::CommitEdits(int nCommand) {
    // The clipboard commands work on the text of the field itself.
    if (nCommand == ID_EDIT_COPY || nCommand == ID_EDIT_PASTE || nCommand == ID_EDIT_UNDO)
        return;
    TakeOverTyped();
}

// Writes the members to the document in SI units and marks its results stale. It works on what the
// last UpdateData(true) read, so callers do that first. OnCalculate passes false, because
// Calculate evaluates the fluid itself.
void CFlowView::TransferToDocument(bool bEvaluate) {
    CPipeDoc& doc = *m_pDoc;
    ApplyOptionFlags(doc, doc.m_nFluid);
    doc.m_bStale = 1;

    doc.m_dTemperature = CUnits().ConvertTemperature(m_fTemperature, m_nUnitTemperature, true);
    doc.m_dKFactor = m_fKFactor;
    doc.m_dPressure = ToDoc(CUnits::Pressure, m_nUnitPressure, m_fPressure);
    doc.m_dDensity = ToDoc(CUnits::Density, m_nUnitDensity, m_fDensity);
    doc.m_dViscosity = ToDoc(CUnits::Viscosity, m_nUnitViscosity, m_fViscosity);
    doc.m_dLength = ToDoc(CUnits::Length, m_nUnitLength, m_fLength);
    doc.m_dDiameter = ToDoc(CUnits::Length, m_nUnitDiameter, m_fDiameter);
    doc.m_dRoughness = ToDoc(CUnits::Length, m_nUnitRoughness, m_fRoughness);
    doc.m_dVolumeFlow = ToDoc(CUnits::VolumeFlow, m_nUnitVolumeFlow, m_fVolumeFlow);
    doc.m_dMassFlow = ToDoc(CUnits::MassFlow, m_nUnitMassFlow, m_fMassFlow);
    doc.m_dVelocity = ToDoc(CUnits::Velocity, m_nUnitVelocity, m_fVelocity);
    doc.m_dPressureDrop = ToDoc(CUnits::Pressure, m_nUnitPressureDrop, m_fPressureDrop);
    doc.m_nInputMode = m_nInputMode;

    // Runs after the inputs are stored, because the fluid is evaluated at the document's own
    // temperature and pressure.
    const int s = bEvaluate ? doc.EvaluateFluid() : 0;

    // The user's own values become the unspecified material and pipe.
    if (doc.m_nMaterial < 1)
        doc.m_fMaterialRoughness[0] = static_cast<float>(doc.m_dRoughness);
    // Entry 0 of the pipe table holds the user's own diameter. It is written only if the table
    // exists, has entries and no listed pipe is selected.
    if (doc.m_pPipeDiameters && doc.m_nPipeCount > 0 && doc.m_nPipe < 1)
        doc.m_pPipeDiameters[0] = static_cast<float>(doc.m_dDiameter);
    if (s != 0)
        ShowStatus(s);
}

// Takes over a new temperature or pressure. For a fluid from the records it evaluates the
// properties at once and shows the new density and viscosity; for the user's own fluid these stay
// as typed.
void CFlowView::ReevaluateTP() {
    UpdateData(true);
    CPipeDoc& doc = *m_pDoc;
    if (doc.m_nFluid > 0) {
        CUnits units;
        doc.m_dTemperature = units.ConvertTemperature(m_fTemperature, m_nUnitTemperature, true);
        doc.m_dPressure = ToDoc(CUnits::Pressure, m_nUnitPressure, m_fPressure);
        const int s = doc.EvaluateFluid();
        m_strRangeError = doc.m_bRangeReset ? kRangeReset : "";
        // Temperature and pressure are read back as well, since the evaluation may have reset them
        // to a range limit; the fields then show the values actually used.
        m_fTemperature = ToField(
            units.ConvertTemperature(ToField(doc.m_dTemperature), m_nUnitTemperature, false));
        m_fPressure = ToView(CUnits::Pressure, m_nUnitPressure, doc.m_dPressure);
        m_fDensity = ToView(CUnits::Density, m_nUnitDensity, doc.m_dDensity);
        m_fViscosity = ToView(CUnits::Viscosity, m_nUnitViscosity, doc.m_dViscosity);
        SetCalculateCaption(true);
        if (s != 0)
            ShowStatus(s);
    } else {
        // The user's own fluid is not evaluated, but the line's pressure
        // counts all the same (the note judges the drop against it).
        doc.m_dTemperature = CUnits().ConvertTemperature(m_fTemperature, m_nUnitTemperature, true);
        doc.m_dPressure = ToDoc(CUnits::Pressure, m_nUnitPressure, m_fPressure);
        doc.m_bStale = 1;
        SetCalculateCaption(true);
    }
    UpdateData(false);
}

// Shows the message for a status code. Only 2115 can be silenced, by the option flag
// g_bNoJstError.
void CFlowView::ShowStatus(int nStatus) {
    if (nStatus == 2115 && g_bNoJstError)
        return;
    AfxMessageBox(StatusMessageText(nStatus), MB_OK);
}

// The "done" caption needs both current results and a note whose warnings all let the answer
// stand. Fresh results for a fluid in the wrong phase therefore keep "Do Calculation". The colour
// of the results is refreshed on the way.
void CFlowView::SetCalculateCaption(bool bStale) {
    // Not done while a warning stands that the answer does not hold.
    const bool bDone = !bStale && m_note.AnswerHolds();
    SetDlgItemText(IDC_CALCULATE, bDone ? kCalculationDone : kDoCalculation);
    ShowResultState();
}

void CFlowView::OnCalculate() {
    CWaitCursor wait;
    UpdateData(true);
    // The mode buttons are not part of DoDataExchange, so the mode is fetched separately. If none
    // is checked, the earlier mode stays.
    if (int mode = GetCheckedRadioButton(IDC_MODE_VOLUMEFLOW, IDC_MODE_PRESSUREDROP))
        m_nInputMode = static_cast<std::int16_t>(mode);
    TransferToDocument(false);
    const int s = m_pDoc->Calculate();
    // A calculation that failed leaves the inputs transferred and the results
    // stale; one whose fluid is not in its record's phase is not done either
    // (the note, made again as the document notified this view, says so).
    SetCalculateCaption(m_pDoc->m_bStale != 0);
    if (s != 0)
        ShowStatus(s);
}

// Only notes the edit. The document keeps its old value until OnKillFocusEdit or TakeOverTyped
// carries the text over.
void CFlowView::OnChangeEdited() {
    m_bEdited = 1;
    // What the field shows is no longer what the results were solved for.
    SetCalculateCaption(true);
}

// Density and viscosity can be typed only for the user's own fluid (m_nFluid of 0 or less). For a
// record, the message is followed by UpdateData(false), which puts the stored values back over the
// typed text.
void CFlowView::OnChangeFluidProperty() {
    if (m_pDoc->m_nFluid <= 0) {
        m_bEdited = 1;
        SetCalculateCaption(true);
        return;
    }
    AfxMessageBox("Density and Viscosity defined by fluid selection.", MB_OK);
    UpdateData(false);
}

// Typing a diameter turns a shaped conduit into a round pipe, so the user is asked first. Refusing
// restores the old text and leaves the document alone.
void CFlowView::OnUpdateDiameter() {
    if (!m_bFullPipe) {
        if (AfxMessageBox("This will void the conduit shape variables.\n\nOK to proceed?",
                          MB_YESNO) != IDYES) {
            UpdateData(false);
            return;
        }
        // The typed text is read before the UpdateData(false) below, which would otherwise
        // overwrite it with the old diameter.
        UpdateData(true);
        CPipeDoc& doc = *m_pDoc;
        doc.m_dFlowArea = 0;
        doc.m_bStale = 1;
        if (!doc.m_astrPipeNames.empty())
            doc.m_strConduitName = doc.m_astrPipeNames[0];
        m_strConduit = Win1252ToUtf8(doc.m_strConduitName);
        // From here on the pipe counts as round, so the next keystroke does not ask again.
        m_bFullPipe = 1;
        SetCalculateCaption(true);
        UpdateData(false);
    }
    m_bEdited = 1;
}

// Uses a flag of its own, so that leaving the field leads to ReevaluateTP and not to the full
// transfer in OnKillFocusEdit.
void CFlowView::OnChangeTP() {
    m_bTPEdited = 1;
    SetCalculateCaption(true);
}

void CFlowView::OnKillFocusEdit() {
    if (!m_bEdited)
        return;
    // Cleared before the transfer, so that another loss of focus while a message box is up returns
    // at once.
    m_bEdited = 0;
    UpdateData(true);
    TransferToDocument(true);
    UpdateData(false);
    SetCalculateCaption(true);
}

void CFlowView::OnKillFocusTP() {
    if (GetButtonState(IDC_CALCULATE) != 0) {
        // Calculate is being pressed: it transfers and evaluates itself.
        m_bTPEdited = 0;
        return;
    }
    if (m_bTPEdited) {
        m_bTPEdited = 0;
        ReevaluateTP();
    }
}

void CFlowView::OnSelChangeUnit(int nList) {
    // A value typed and not yet taken over counts in the unit it was typed
    // in; the list is then set back to the new choice, which the take-over
    // had put back to the old.
    const int chosen = GetCurSel(nList);
    if (TakeOverTyped())
        SetCurSel(nList, chosen);
    // This reads the new unit choice, but the numbers beside it are still in the old unit.
    // TransferFromDocument replaces them from the SI values straight away, so the two calls must
    // stay together. Example: 100 typed in mm is stored as 0.1 m by TakeOverTyped, and choosing ft
    // then shows about 0.328; read in ft it would have been 30.48 m.
    UpdateData(true);
    TransferFromDocument();
    UpdateData(false);
}

// Copies the field's whole text, whatever part of it was selected. Nothing happens if the focus is
// not on an edit field.
void CFlowView::OnEditCopy() {
    if (QLineEdit* e = GetEdit(GetFocusId())) {
        e->selectAll();
        e->copy();
    }
}

void CFlowView::OnEditPaste() {
    const int id = GetFocusId();
    QLineEdit* e = GetEdit(id);
    if (!e)
        return;
    // The text and its field are kept before the paste replaces them. There is one such slot, so a
    // further paste overwrites it.
    m_strUndoText = GetDlgItemText(id);
    m_nUndoCtrl = static_cast<std::int16_t>(id);
    e->selectAll();
    e->paste();
    if (e->isModified())
        SetCalculateCaption(true);
}

// Restores the text the field had before the last paste; anything typed there since then is
// replaced too. The focus goes to that field, so leaving it later takes the restored value over.
void CFlowView::OnEditUndo() {
    QLineEdit* e = GetEdit(m_nUndoCtrl);
    if (!e)
        return;
    GotoDlgCtrl(m_nUndoCtrl);
    // Put back as an edit of the user's, so that the field counts as changed.
    e->selectAll();
    e->insert(QString::fromStdString(m_strUndoText));
    if (e->isModified())
        SetCalculateCaption(true);
}

int CFlowView::RunKFactor(CKFactorRequest& request) {
    return RunKFactorDialog(request);
}

// The flag makes OnHelp open the K-factor page while the dialog runs, and it is cleared however
// the dialog ends. Only OK changes the total K; it goes straight to the document because K has no
// unit and does not affect the fluid's properties.
void CFlowView::OnKFactor() {
    g_bKFactorOpen = 1;
    CKFactorRequest request;
    request.m_fEntranceDia = m_fDiameter;
    request.m_fExitDia = m_fDiameter;
    // The valve diameter is passed in inches: the factor gives metres and 39.37008 turns them into
    // inches. A diameter of 100 mm becomes 0.1 x 39.37008 = 3.937. The entrance and exit diameters
    // stay in the form's unit.
    request.m_fValveDia = CUnits::Factor(CUnits::Length, m_nUnitDiameter) * m_fDiameter * 39.37008f;
    if (RunKFactor(request) == IDOK) {
        m_fKFactor = request.m_fTotalK;
        UpdateData(false);
        m_pDoc->m_dKFactor = m_fKFactor;
        m_pDoc->m_bStale = 1;
        SetCalculateCaption(true);
    }
    g_bKFactorOpen = 0;
}

void CFlowView::OnContextHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpResourceBase + IDD_FLOWVIEW);
}

void CFlowView::OnHelp() {
    if (CWinApp* app = CWinApp::Get())
        app->WinHelp(kHelpResourceBase + (g_bKFactorOpen ? IDD_KFACTOR : IDD_FLOWVIEW));
}

void CFlowView::OnDraw(QPainter& dc) {
    dc.fillRect(rect(), m_crBack);
    dc.setBackground(m_crBack);
}

void CFlowView::OnRButtonDblClk(const QPoint&) {
    // The field is read first, so a length just typed counts. The range applies to the number in
    // the unit shown, not to metres.
    UpdateData(true);
    if (m_fLength >= -124.0f && m_fLength <= -122.0f)
        AfxMessageBox(HiddenNote(), MB_OK);
}

// The verdict is worked out anew from the document at each menu update, so the item follows the
// latest values without a flag to maintain.
void CFlowView::OnUpdateMeanDensity(CCmdUI& ui) {
    ui.Enable(CCompressibilityCheck(*m_pDoc).m_nVerdict == CCompressibilityCheck::UseMeanDensity);
}

// The result of the line at the mean density, in the units of the fields.
// It is only shown: the calculator's own result stays as it is.
void CFlowView::OnMeanDensity() {
    CMeanDensity mean;
    // A negative status means there is no result to show. A positive one comes with a result, so
    // its message follows after the figures.
    const int s = mean.Solve(*m_pDoc);
    if (s < 0) {
        ShowStatus(s);
        return;
    }
    auto line = [](const char* label, CUnits::Category c, int unit, double si) {
        return std::string(label) + FormatG(ToView(c, unit, si)) + " " + CUnits::Name(c, unit) +
               "\n";
    };
    // The pressure units are chosen for these results and kept in locals, so the form's own unit
    // choices do not change.
    const int dpUnit = CUnits::AutoPressureUnit(m_nUnitPressureDrop, mean.m_dPressureDrop);
    const int pUnit = CUnits::AutoPressureUnit(m_nUnitPressure, mean.m_dMeanPressure);
    std::string text = "Result at the mean density of inlet and outlet:\n\n";
    text += line("Pressure Drop: ", CUnits::Pressure, dpUnit, mean.m_dPressureDrop);
    text += line("Mass Flow: ", CUnits::MassFlow, m_nUnitMassFlow, mean.m_dMassFlow);
    text += line("Mean Pressure: ", CUnits::Pressure, pUnit, mean.m_dMeanPressure);
    text += line("Mean Density: ", CUnits::Density, m_nUnitDensity, mean.m_dDensity);
    text += line("Volume Flow: ", CUnits::VolumeFlow, m_nUnitVolumeFlow, mean.m_dVolumeFlow);
    text += line("Velocity: ", CUnits::Velocity, m_nUnitVelocity, mean.m_dVelocity);
    text += "\nThe calculator's result is unchanged.";
    AfxMessageBox(text, MB_OK);
    if (s > 0)
        ShowStatus(s);
}

// Offered only for a gas-like line whose results are current, because the solution starts from the
// document's values.
void CFlowView::OnUpdateCompressibleResult(CCmdUI& ui) {
    ui.Enable(CCompressibilityCheck::IsGasLike(*m_pDoc) && m_pDoc->m_bStale == 0);
}

// The gas line solved as compressible flow from the typed temperature and
// pressure, in the units of the fields. It is only shown: the calculator's
// own result stays as it is.
void CFlowView::OnCompressibleResult() {
    CCompressibleLine gas;
    const int s = gas.Solve(*m_pDoc);
    // Choked flow is handled before the general failure test, because the solver supplies its own
    // explanation for it.
    if (s == CGasLine::kChoked) {
        AfxMessageBox(gas.Text(), MB_OK);
        return;
    }
    if (s < 0) {
        ShowStatus(s);
        return;
    }
    const CGasLine& g = gas.m_Line;
    auto line = [](const char* label, CUnits::Category c, int unit, double si) {
        return std::string(label) + FormatG(ToView(c, unit, si)) + " " + CUnits::Name(c, unit) +
               "\n";
    };
    const int dpUnit = CUnits::AutoPressureUnit(m_nUnitPressureDrop, g.m_dPressureDrop);
    const int pUnit = CUnits::AutoPressureUnit(m_nUnitPressure, g.m_dOutletPressure);
    std::string text =
        "Compressible result (isothermal flow, with the acceleration of the gas):\n\n";
    text += line("Pressure Drop: ", CUnits::Pressure, dpUnit, g.m_dPressureDrop);
    text += line("Mass Flow: ", CUnits::MassFlow, m_nUnitMassFlow, g.m_dMassFlow);
    text += line("Volume Flow (inlet): ", CUnits::VolumeFlow, m_nUnitVolumeFlow, g.m_dVolumeFlow);
    text += line("Outlet Pressure: ", CUnits::Pressure, pUnit, g.m_dOutletPressure);
    text += line("Outlet Velocity: ", CUnits::Velocity, m_nUnitVelocity, g.m_dOutletVelocity);
    text += line("Outlet Density: ", CUnits::Density, m_nUnitDensity, g.m_dOutletDensity);
    // A limit of zero or less means that none was found, and the line is left out.
    if (g.m_dChokedMassFlow > 0)
        text += line("Choking Limit: ", CUnits::MassFlow, m_nUnitMassFlow, g.m_dChokedMassFlow);
    if (gas.m_bIdealGas)
        text += "\nThe gas's density follows the ideal-gas law.";
    text += "\nThe calculator's result is unchanged.";
    AfxMessageBox(text, MB_OK);
}
