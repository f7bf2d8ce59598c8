#include "cli/ResultJson.h"

#include "batch/CaseResult.h"
#include "batch/CaseTable.h"
#include "batch/FlowCase.h"
#include "batch/QuantityText.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json Joined(const std::vector<std::string>& list) {
    if (list.empty())
        return nullptr;
    std::string s;
    for (const std::string& w : list)
        s += (s.empty() ? "" : "; ") + w;
    return s;
}

Json First(const std::vector<int>& codes) {
    return codes.empty() ? Json(nullptr) : Json(codes.front());
}

Json Build(const CFlowCase& c, const CCaseResult& r, const CCaseTable::SRow* row,
           const CCaseTable* table) {
    Json j;
    const bool rowError = row && !row->strError.empty();
    j["status"] = rowError ? CCaseResult::kInputError : r.m_nStatus;
    j["message"] = rowError ? row->strError : r.m_strMessage;
    const bool values = r.Solved() && !rowError;
    auto number = [&](const char* key, double v, bool shown) {
        // A single-precision value as the shortest decimal of its float.
        if (shown && std::isfinite(v))
            j[key] = CQuantityText::CleanSingle(v);
        else
            j[key] = nullptr;
    };
    number("volume_flow", r.m_dVolumeFlow, values);
    number("mass_flow", r.m_dMassFlow, values);
    number("velocity", r.m_dVelocity, values);
    number("pressure_drop", r.m_dPressureDrop, values);
    number("reynolds", r.m_dReynolds, values);
    j["regime"] = values ? Json(r.m_strRegime) : Json(nullptr);
    number("fanning", r.m_dFanning, values);
    number("density", r.m_dDensity, values);
    number("viscosity", r.m_dViscosity, values);
    number("temperature", r.m_dTemperature, values);
    number("pressure", r.m_dPressure, values);
    const bool given = !rowError && r.m_nStatus != CCaseResult::kInputError;
    number("given_temperature", r.m_dGivenTemperature, given);
    number("given_pressure", r.m_dGivenPressure, given);
    j["range_reset"] = values && r.m_nRangeReset ? Json(r.RangeResetText()) : Json(nullptr);
    number("length", c.m_dLength, !rowError && !(c.m_nMissing & CFlowCase::MissingLength));
    number("k", c.m_dKFactor, !rowError);
    j["pipe"] =
        !rowError && c.m_nConduit == CFlowCase::CataloguePipe ? Json(c.m_strPipe) : Json(nullptr);
    j["conduit"] = values ? Json(r.m_strConduitName) : Json(nullptr);
    number("diameter", r.m_dDiameter, values);
    number("flow_area", r.m_dFlowArea, values);
    number("roughness", r.m_dRoughness, values);
    j["material"] = !rowError && c.HasMaterial() ? Json(c.m_strMaterial) : Json(nullptr);
    j["fluid"] = given && !r.m_strFluidName.empty() ? Json(r.m_strFluidName) : Json(nullptr);
    j["warning"] = values ? Joined(r.m_astrWarnings) : Json(nullptr);
    j["warning_code"] = values ? First(r.m_anWarningCodes) : Json(nullptr);
    j["warnings"] = values ? r.m_astrWarnings : std::vector<std::string>();
    j["note"] = values ? Joined(r.m_astrNotes) : Json(nullptr);
    j["note_code"] = values ? First(r.m_anNoteCodes) : Json(nullptr);
    j["compressibility"] =
        values && r.CompressibilityName() ? Json(r.CompressibilityName()) : Json(nullptr);
    number("compressibility_ratio", r.m_dCompressibilityRatio, values);
    j["row"] = row ? Json(row->nLine) : Json(nullptr);
    if (row && table) {
        Json cells = Json::object();
        const auto& header = table->HeaderCells();
        for (std::size_t i = 0; i < header.size(); ++i)
            cells[header[i]] = i < row->astrCells.size() ? Json(row->astrCells[i]) : Json(nullptr);
        j["input"] = cells;
    } else {
        j["input"] = nullptr;
    }
    return j;
}

std::string Dump(const Json& j) {
    // Names from files may hold bytes that are not UTF-8: replace, never throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string CResultJson::Object(const CFlowCase& c, const CCaseResult& r) {
    return Dump(Build(c, r, nullptr, nullptr));
}

void CResultJson::AppendRow(std::string& out, const CCaseTable& table, const CCaseTable::SRow& row,
                            const CCaseResult& r) {
    out += Dump(Build(row.flowCase, r, &row, &table));
    out += '\n';
}
