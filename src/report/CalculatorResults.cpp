#include "report/CalculatorResults.h"

#include "calc/PipeDoc.h"
#include "views/FlowView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QWidget>

namespace {

using V = CFlowView;

// Static texts of template 101 that name the quantities.
enum { kLabelDiameter = 105, kLabelRoughness = 106, kLabelMassFlow = 107, kLabelLength = 108 };
enum { kLabelKFactor = 113, kLabelDensity = 116, kLabelViscosity = 117, kLabelTemperature = 121 };
enum { kLabelPressure = 122, kLabelInput = 125, kLabelFluid = 129, kLabelConduit = 130 };
enum { kLabelVolumeFlow = 133, kLabelVelocity = 136, kLabelPressureDrop = 139 };

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// A label's text without its trailing colon ("Fluid:" names the row "Fluid").
std::string Name(const V& v, int nLabel) {
    std::string s = Trim(v.GetDlgItemText(nLabel));
    if (!s.empty() && s.back() == ':')
        s.pop_back();
    return s;
}

std::string UnitOf(const V& v, int nList) {
    const int sel = v.GetCurSel(nList);
    return sel < 0 ? std::string() : v.GetItemText(nList, sel);
}

// The text after a fixed lead ("Re = "), or "" when the label does not start with it.
std::string After(const std::string& text, const std::string& lead) {
    return text.compare(0, lead.size(), lead) == 0 ? text.substr(lead.size()) : std::string();
}

} // namespace

CResultsTable CCalculatorResults::Read(const CFlowView& v) {
    CResultsTable t;
    auto field = [&](int nLabel, int nEdit, int nUnit) {
        t.Add(Name(v, nLabel), nUnit ? UnitOf(v, nUnit) : std::string(),
              Trim(v.GetDlgItemText(nEdit)));
    };
    // Inputs, down the left of the form and through the fluid block.
    t.Add(Name(v, kLabelConduit), "", v.GetDlgItemText(V::IDC_CONDUIT));
    field(kLabelLength, V::IDC_LENGTH, V::IDC_UNIT_LENGTH);
    field(kLabelDiameter, V::IDC_DIAMETER, V::IDC_UNIT_DIAMETER);
    field(kLabelRoughness, V::IDC_ROUGHNESS, V::IDC_UNIT_ROUGHNESS);
    field(kLabelKFactor, V::IDC_KFACTOR, 0);
    // The fluid by the record's whole name with its state tag and the
    // label's note, also where the label has to cut the name to fit.
    const QWidget* fluid = v.GetDlgItem(V::IDC_FLUID);
    const std::string whole = fluid ? fluid->toolTip().toStdString() : std::string();
    t.Add(Name(v, kLabelFluid), "", Trim(whole.empty() ? v.GetDlgItemText(V::IDC_FLUID) : whole));
    field(kLabelTemperature, V::IDC_TEMPERATURE, V::IDC_UNIT_TEMPERATURE);
    field(kLabelPressure, V::IDC_PRESSURE, V::IDC_UNIT_PRESSURE);
    field(kLabelDensity, V::IDC_DENSITY, V::IDC_UNIT_DENSITY);
    field(kLabelViscosity, V::IDC_VISCOSITY, V::IDC_UNIT_VISCOSITY);
    const int mode = v.GetCheckedRadioButton(V::IDC_MODE_VOLUMEFLOW, V::IDC_MODE_PRESSUREDROP);
    t.Add(Name(v, kLabelInput), "", mode ? v.GetDlgItemText(mode) : std::string());

    // The four flow quantities (one given, three calculated) and the results.
    field(kLabelVolumeFlow, V::IDC_VOLUMEFLOW, V::IDC_UNIT_VOLUMEFLOW);
    field(kLabelMassFlow, V::IDC_MASSFLOW, V::IDC_UNIT_MASSFLOW);
    field(kLabelVelocity, V::IDC_VELOCITY, V::IDC_UNIT_VELOCITY);
    field(kLabelPressureDrop, V::IDC_PRESSUREDROP, V::IDC_UNIT_PRESSUREDROP);
    // "Re = 1.234500e+04 Turbulent": the number, then the regime word.
    const std::string re = Trim(After(v.GetDlgItemText(V::IDC_REYNOLDS), "Re = "));
    const std::size_t gap = re.find(' ');
    t.Add("Reynolds number", "", re.substr(0, gap));
    t.Add("Flow regime", "", gap == std::string::npos ? std::string() : Trim(re.substr(gap)));
    t.Add("Fanning friction factor", "",
          Trim(After(v.GetDlgItemText(V::IDC_FANNING), "Fanning ff = ")));
    // "Psat = 3.169 kPa", shown only with the state test on.
    const std::string psat = Trim(After(v.GetDlgItemText(V::IDC_PSAT), "Psat = "));
    if (!psat.empty()) {
        const std::size_t space = psat.rfind(' ');
        t.Add("Saturation pressure estimate",
              space == std::string::npos ? std::string() : psat.substr(space + 1),
              psat.substr(0, space));
    }
    // Every warning the window shows: the range reset and each one of the
    // note under the form.
    const std::string range = Trim(v.GetDlgItemText(V::IDC_RANGEERROR));
    if (!range.empty())
        t.Add("Note", "", range);
    for (const CFlowNote::SWarning& w : v.m_note.Warnings())
        t.Add("Warning", "", w.strText);
    return t;
}

void CCalculatorResults::CopyToClipboard(const CResultsTable& table) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(table.Text()));
    data->setHtml(QString::fromStdString(table.Html()));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool CCalculatorResults::IsCurrent(const CFlowView& v) {
    if (!v.m_pDoc || v.m_pDoc->m_bStale != 0)
        return false;
    // A field typed into since the calculation showed its results: its
    // value may not have reached the document yet (the volume flow reaches
    // it only with the next calculation).
    for (int id : {V::IDC_DIAMETER, V::IDC_LENGTH, V::IDC_ROUGHNESS, V::IDC_KFACTOR,
                   V::IDC_PRESSUREDROP, V::IDC_VOLUMEFLOW, V::IDC_MASSFLOW, V::IDC_VELOCITY,
                   V::IDC_VISCOSITY, V::IDC_DENSITY, V::IDC_TEMPERATURE, V::IDC_PRESSURE})
        if (v.IsModified(id))
            return false;
    return true;
}
