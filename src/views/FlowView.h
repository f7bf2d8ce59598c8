#pragma once
#include "framework/widgets/FormView.h"
#include "views/FlowNote.h"

#include <QColor>
#include <cstdint>
#include <memory>
#include <string>

class CPipeDoc;
class CKFactorRequest;
class CCmdUI;
class CPlotWindows;

// The calculator: the form of template 101 that shows every input and
// result of the document in the units the user picks, takes the user's
// edits into the document, runs the calculation and reports its status.
// It also holds the Options menu, the clipboard commands, "&Kfactor" and
// the calculator's help. Values here are single precision, in the chosen
// units; the document holds SI doubles.
class CFlowView : public CFormView {
  public:
    // Control numbers of template 101.
    enum {
        IDC_CALCULATE = 200,
        IDC_DIAMETER = 201,
        IDC_LENGTH = 202,
        IDC_ROUGHNESS = 203,
        IDC_KFACTOR = 204,
        IDC_PRESSUREDROP = 205,
        IDC_VOLUMEFLOW = 206,
        IDC_MASSFLOW = 207,
        IDC_VELOCITY = 208,
        IDC_VISCOSITY = 210,
        IDC_DENSITY = 211,
        IDC_TEMPERATURE = 212,
        IDC_PRESSURE = 213,
        IDC_MODE_VOLUMEFLOW = 301,
        IDC_MODE_MASSFLOW = 302,
        IDC_MODE_VELOCITY = 303,
        IDC_MODE_PRESSUREDROP = 304,
        IDC_FLUID = 1000,
        IDC_CONDUIT = 1001,
        IDC_RANGEERROR = 1036,
        IDC_UNIT_DIAMETER = 1201,
        IDC_UNIT_LENGTH = 1202,
        IDC_UNIT_ROUGHNESS = 1203,
        IDC_UNIT_PRESSUREDROP = 1205,
        IDC_UNIT_VOLUMEFLOW = 1206,
        IDC_UNIT_MASSFLOW = 1207,
        IDC_UNIT_VELOCITY = 1208,
        IDC_UNIT_TEMPERATURE = 1209,
        IDC_UNIT_VISCOSITY = 1210,
        IDC_UNIT_DENSITY = 1211,
        IDC_UNIT_PRESSURE = 1212,
        IDC_REYNOLDS = 1300,
        IDC_FANNING = 1301,
        IDC_PSAT = 1304,
        IDC_FLOWNOTE = 1310
    };

    CFlowView();
    ~CFlowView() override; // writes UNITS

    void DoDataExchange(CDataExchange& dx) override;
    void OnInitialUpdate() override;
    void OnUpdate(CDocObserver* pSender) override;
    void OnDraw(QPainter& dc) override;
    void OnRButtonDblClk(const QPoint& pt) override;

    void TransferFromDocument();
    void TransferToDocument(bool bEvaluate);
    // Whether a field was typed into (or the mode button changed) since the
    // view last wrote its fields: input the document does not hold yet.
    bool HasTypedInput() const;
    // Takes such input into the document, read in the units it was typed
    // in, and evaluates the fluid as leaving a field does; false when there
    // was none. Every unit change and command runs it before it acts.
    bool TakeOverTyped();
    void CommitEdits(int nCommand) override;
    void ReevaluateTP();
    void ShowStatus(int nStatus);
    // The value typed unless it differs from the stored one by less than
    // the tolerance the field allows.
    static float KeepUnlessChanged(float fNew, float fStored, float fTolerance);

    // Fields (chosen units).
    float m_fPressureDrop = 0;
    float m_fDensity = 0;
    float m_fDiameter = 0;
    float m_fVolumeFlow = 0;
    float m_fKFactor = 0;
    float m_fLength = 0;
    float m_fMassFlow = 0;
    float m_fRoughness = 0;
    float m_fTemperature = 20.0f;
    float m_fPressure = 20.0f;
    float m_fVelocity = 0;
    float m_fViscosity = 0;
    std::int16_t m_nUnitVolumeFlow = 0;
    std::int16_t m_nUnitPressureDrop = 0;
    std::int16_t m_nUnitDensity = 0;
    std::int16_t m_nUnitDiameter = 0;
    std::int16_t m_nUnitLength = 0;
    std::int16_t m_nUnitMassFlow = 0;
    std::int16_t m_nUnitPressure = 3;
    std::int16_t m_nUnitRoughness = 0;
    std::int16_t m_nUnitTemperature = 1;
    std::int16_t m_nUnitVelocity = 0;
    std::int16_t m_nUnitViscosity = 0;
    std::string m_strVolumeFlow = "0.0";
    std::string m_strMassFlow = "0.0";
    std::string m_strDiameter = "0";
    std::string m_strTemperature = "20.0";
    std::string m_strPressure = "1.0";
    std::string m_strFanning;
    std::string m_strReynolds;
    std::string m_strFluid = "User defined data";
    std::string m_strRangeError;
    std::string m_strConduit = "User defined full pipe";
    std::string m_strPsat;
    std::string m_strFlowNote; // the warnings that stand against the last results
    CFlowNote m_note;
    float m_fReynolds = 0;
    float m_fFriction = 0;
    std::int16_t m_nInputMode = 301;
    QColor m_crBack{192, 192, 192};
    std::int16_t m_nUndoCtrl = 0;
    std::string m_strUndoText;
    CPipeDoc* m_pDoc = nullptr;
    std::int16_t m_bTPEdited = 0;
    std::int16_t m_bEdited = 0;
    std::int16_t m_bFullPipe = 1;

    // The graph windows of the Graphs menu (created on first use).
    CPlotWindows& Plots();

  protected:
    // The K-factor dialog (KFactorRequest.h); returns IDOK or IDCANCEL.
    virtual int RunKFactor(CKFactorRequest& request);

  private:
    // Message handlers.
    void OnCalculate();
    void OnChangeEdited();
    void OnChangeFluidProperty();
    void OnUpdateDiameter();
    void OnChangeTP();
    void OnKillFocusEdit();
    void OnKillFocusTP();
    void OnSelChangeUnit(int nList);
    void OnEditCopy();
    void OnEditPaste();
    void OnEditUndo();
    void OnKFactor();
    void OnContextHelp();
    void OnHelp();
    void OnMeanDensity();
    void OnUpdateMeanDensity(CCmdUI& ui);
    void OnCompressibleResult();
    void OnUpdateCompressibleResult(CCmdUI& ui);

    void SetCalculateCaption(bool bStale);
    // The note made tall enough for all its lines, the form with it.
    void FitNote();
    // Reynolds number and friction factor: empty without results, grey
    // while the inputs have changed since.
    void ShowResultState();
    void ExchangeUnits(CDataExchange& dx);
    void FillUnitList(int nID, int nCategory, int nCount, std::int16_t& nIndex);

    std::unique_ptr<CPlotWindows> m_pPlots;
    bool m_bUnitsHeld = false; // the exchange leaves the unit choices as they are
    int m_nNoteHeight = 0;     // the note's height in the template, pixels
    QSize m_formBase;          // the form's size with the note at that height
};
