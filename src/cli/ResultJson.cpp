#include "cli/ResultJson.h"

#include "batch/CaseResult.h"
#include "batch/FlowCase.h"

#include <nlohmann/json.hpp>

std::string CResultJson::Object(const CFlowCase& c, const CCaseResult& r) {
    nlohmann::ordered_json j;
    j["status"] = r.m_nStatus;
    j["message"] = r.m_strMessage;
    const bool values = r.Solved();
    auto number = [&](const char* key, double v) {
        if (values)
            j[key] = v;
        else
            j[key] = nullptr;
    };
    number("volume_flow", r.m_dVolumeFlow);
    number("mass_flow", r.m_dMassFlow);
    number("velocity", r.m_dVelocity);
    number("pressure_drop", r.m_dPressureDrop);
    number("reynolds", r.m_dReynolds);
    j["regime"] = values ? r.m_strRegime : std::string();
    number("fanning", r.m_dFanning);
    j["density"] = r.m_dDensity;
    j["viscosity"] = r.m_dViscosity;
    j["temperature"] = r.m_dTemperature;
    j["pressure"] = r.m_dPressure;
    j["length"] = c.m_dLength;
    j["k"] = c.m_dKFactor;
    if (c.m_nConduit == CFlowCase::CataloguePipe)
        j["pipe"] = c.m_strPipe;
    j["conduit"] = r.m_strConduitName;
    j["diameter"] = r.m_dDiameter;
    j["flow_area"] = r.m_dFlowArea;
    j["roughness"] = r.m_dRoughness;
    if (c.HasMaterial())
        j["material"] = c.m_strMaterial;
    j["fluid"] = r.m_strFluidName;
    std::string warning;
    for (const std::string& w : r.m_astrWarnings)
        warning += (warning.empty() ? "" : "; ") + w;
    j["warning"] = warning;
    j["warnings"] = r.m_astrWarnings;
    // Names from files may hold bytes that are not UTF-8: replace, never throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
