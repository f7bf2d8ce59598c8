#pragma once
#include "framework/widgets/FormView.h"

#include <QColor>
#include <cstdint>
#include <string>

class CPipeDoc;

// 1 while the Other Conduits dialog runs from the pipes view (F1 then opens
// the dialog's help topic), 0 otherwise.
extern std::int16_t g_bConduitDialog;

// The pipes view (template 102): the pipe catalogue, the Other Conduits
// dialog for shapes that are not a filled round pipe, and the wall
// material. Every choice goes to the document at once and the other views
// are told. Creating the view loads the catalogue from the settings file.
class CPipeView : public CFormView {
  public:
    enum {
        IDC_MATERIAL_FIRST = 900, // 900..907: materials 0..7
        IDC_MATERIAL_USER1 = 906,
        IDC_MATERIAL_USER2 = 907,
        IDC_FILLED_PIPE = 980,
        IDC_OTHER_CONDUITS = 981,
        IDC_PIPE_LIST = 1008,
        IDC_SELECTION = 1047,
        IDC_ROUGHNESS = 1048,
        IDC_INSIDE_DIAMETER = 1049
    };
    static constexpr int kTemplate = 102;
    static constexpr unsigned long kHelpView = 0x20000 + 102;     // 131174
    static constexpr unsigned long kHelpConduits = 0x20000 + 104; // 131176

    CPipeView();
    ~CPipeView() override;

    void DoDataExchange(CDataExchange& dx) override;
    void OnInitialUpdate() override;
    void OnUpdate(CDocObserver* pSender) override;
    void OnDraw(QPainter& dc) override;

    CPipeDoc* GetDocument() const;

    // bToDocument: the view's choice becomes the document's conduit and
    // material; otherwise the view takes the document's. Either way the
    // conduit text and the roughness shown follow the document.
    void ExchangeSelection(bool bToDocument);
    // Reads the controls, hands the choice to the document, marks the
    // results out of date, refreshes the controls and tells the other views.
    void ApplySelection();

    void OnFilledPipe();
    void OnOtherConduits();
    void OnSelChangeList();
    void OnMaterial();
    void OnHelp();
    void OnContextHelp();

    std::int16_t m_nSelected;    // highlighted catalogue entry
    std::int16_t m_nConduitKind; // 0 catalogue pipe, 1 other conduit
    std::int16_t m_nMaterialSel; // material 0..7
    std::string m_strSelection;  // label 1047 (Windows-1252 bytes)
    float m_fRoughness;          // label 1048, m
    QColor m_crBack;
    float m_fDiameter;        // m
    float m_fFlowArea;        // m2, 0 for a catalogue pipe
    std::string m_strConduit; // description of the choice (Windows-1252 bytes)

  protected:
    // The diameter in use under the roughness (label 1049).
    void ShowInsideDiameter();
    // The Other Conduits dialog; returns IDOK or IDCANCEL and, on IDOK,
    // the shape's description, equivalent diameter (m) and area (m2).
    virtual int RunConduitDialog(float fInitialDiameter, std::string& strDescription,
                                 float& fDiameter, float& fArea);

  private:
    void SetColumns();
    // Grey behind the form, its labels and buttons; the list stays white.
    void OnCtlColor();
};
