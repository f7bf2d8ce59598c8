#include "report/CalculatorReport.h"

#include "batch/CaseReport.h"
#include "batch/CaseSolver.h"
#include "calc/PipeDoc.h"
#include "framework/MessageBoxService.h"
#include "framework/widgets/FrameWnd.h"
#include "report/CalculatorResults.h"
#include "report/ReportWindow.h"
#include "settings/Settings.h"
#include "units/Units.h"
#include "views/FlowView.h"

#include <QPointer>
#include <filesystem>
#include <system_error>

namespace {

using K = CQuantityText;

// The calculator's unit of each kind of quantity. Lengths follow the length
// field, pressures the pressure drop (the result that matters most).
K::UnitChoice UnitsOf(const CFlowView& v) {
    K::UnitChoice u;
    u[K::Length] = CUnits::Name(CUnits::Length, v.m_nUnitLength);
    u[K::Density] = CUnits::Name(CUnits::Density, v.m_nUnitDensity);
    u[K::Viscosity] = CUnits::Name(CUnits::Viscosity, v.m_nUnitViscosity);
    u[K::Temperature] = CUnits::Name(CUnits::Temperature, v.m_nUnitTemperature);
    u[K::Pressure] = CUnits::Name(CUnits::Pressure, v.m_nUnitPressureDrop);
    u[K::Velocity] = CUnits::Name(CUnits::Velocity, v.m_nUnitVelocity);
    u[K::VolumeFlow] = CUnits::Name(CUnits::VolumeFlow, v.m_nUnitVolumeFlow);
    u[K::MassFlow] = CUnits::Name(CUnits::MassFlow, v.m_nUnitMassFlow);
    // A name the core does not know would fall back to SI silently: say SI.
    for (int k = 0; k < K::KindCount; ++k)
        if (!K::IsUnit(static_cast<K::Kind>(k), u[k]))
            u[k].clear();
    return u;
}

constexpr const char* kStale = "The calculator's results have changed since this page was "
                               "made (an input changed or the calculation failed): Calculate "
                               "again and the report follows.";

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::string CCalculatorReport::Html(const CFlowView& view, std::string& message,
                                    const CReportHeader& header) {
    message.clear();
    const CPipeDoc& doc = *view.m_pDoc;
    const CFlowCase flowCase = CCaseSolver::CaseFromDocument(doc);

    // The files the program itself reads: the settings (catalogue, FFAVG),
    // or the built-in defaults without one; the database the document loaded.
    CCaseSolver solver;
    const std::string ini = IsFile(CSettings::Path()) ? CSettings::Path() : std::string();
    const std::string loaded = solver.Load(ini, doc.m_Fluids.m_strFileName);
    if (!loaded.empty() && flowCase.HasFluidRecord()) {
        message = "The report needs the fluids database: " + loaded + ".";
        return {};
    }
    const CCaseResult result = solver.Solve(flowCase);
    return CCaseReport::Html(flowCase, result, solver, UnitsOf(view), header);
}

void CCalculatorReport::Show(const CFlowView& view) {
    std::string message;
    const std::string html = Html(view, message, CReportWindow::RememberedHeader());
    if (html.empty()) {
        AfxMessageBox(message, MB_OK);
        return;
    }
    // The page is made again from the calculator as it is at each moment
    // the window asks (the view goes before the window when the program ends).
    QPointer<const CFlowView> calculator(&view);
    CReportWindow::Show(view.GetParentFrame(), *view.m_pDoc, html,
                        [calculator](const CReportHeader& header, std::string& why) -> std::string {
                            if (!calculator || !CCalculatorResults::IsCurrent(*calculator)) {
                                why = kStale;
                                return {};
                            }
                            return Html(*calculator, why, header);
                        });
}
