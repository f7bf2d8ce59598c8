/*
 * Writes a solved case as one JSON object whose keys come in the same order whatever the outcome.
 * Build goes through the result once and hands each key to CObjectText, putting null (or an empty
 * list) where a value does not apply, so a reader can rely on the key being there. Two flags
 * decide what is shown: one for the figures of a solved case, a wider one for the state as it was
 * given. Object builds a lone case without a row, AppendRow adds the row's line number and cells,
 * and RowFormat wraps AppendRow for a table run.
 */
#include "cli/ResultJson.h"

#include "batch/CaseResult.h"
#include "batch/CaseTable.h"
#include "batch/FlowCase.h"
#include "batch/QuantityText.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// One JSON object written key by key, in order. Numbers are written here as
// the shortest text that reads back to the same double (std::to_chars),
// texts and lists through the JSON library's escaping.
class CObjectText {
  public:
    // An empty buffer means the first key, which opens the brace; a later key starts with a comma
    // instead. The key is written without escaping, so pass plain names with no quotes or
    // backslashes.
    void Key(const char* key) {
        m_str += m_str.empty() ? "{\"" : ",\"";
        m_str += key;
        m_str += "\":";
    }
    void Null(const char* key) {
        Key(key);
        m_str += "null";
    }
    // JSON has no NaN or infinity, so a value that is not finite becomes null just as a hidden one
    // does.
    void Number(const char* key, double v, bool shown) {
        Key(key);
        if (shown && std::isfinite(v))
            CQuantityText::AppendNumber(m_str, v);
        else
            m_str += "null";
    }
    void Integer(const char* key, long long v) {
        Key(key);
        m_str += std::to_string(v);
    }
    // An indent of -1 gives the compact form without line breaks, which JSON Lines depends on: a
    // newline inside a text is escaped as \n and does not split the object.
    void Value(const char* key, const Json& v) {
        Key(key);
        // Names from files may hold bytes that are not UTF-8: replace, never throw.
        m_str += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // The opening brace comes with the first key, so at least one key must be written before this.
    // The result is a copy; the buffer itself stays unclosed.
    std::string Close() { return m_str + "}"; }

  private:
    std::string m_str;
};

// {"a", "b"} gives "a; b", and an empty list gives null rather than an empty text.
Json Joined(const std::vector<std::string>& list) {
    if (list.empty())
        return nullptr;
    std::string s;
    for (const std::string& w : list)
        s += (s.empty() ? "" : "; ") + w;
    return s;
}

// The single code key carries the first code of the list; later codes are not written.
Json First(const std::vector<int>& codes) {
    return codes.empty() ? Json(nullptr) : Json(codes.front());
}

std::string Build(const CFlowCase& c, const CCaseResult& r, const CCaseTable::SRow* row,
                  const CCaseTable* table) {
    CObjectText j;
    // A row that could not be read overrides the result: its own message and the input-error
    // status are shown, and the figures in r are held back even if r looks solved.
    const bool rowError = row && !row->strError.empty();
    j.Integer("status", rowError ? CCaseResult::kInputError : r.m_nStatus);
    j.Value("message", rowError ? row->strError : r.m_strMessage);
    const bool values = r.Solved() && !rowError;
    // A single-precision value as the shortest decimal of its float.
    auto number = [&](const char* key, double v, bool shown) {
        j.Number(key, CQuantityText::CleanSingle(v), shown);
    };
    number("volume_flow", r.m_dVolumeFlow, values);
    number("mass_flow", r.m_dMassFlow, values);
    number("velocity", r.m_dVelocity, values);
    number("pressure_drop", r.m_dPressureDrop, values);
    number("reynolds", r.m_dReynolds, values);
    j.Value("regime", values ? Json(r.m_strRegime) : Json(nullptr));
    number("fanning", r.m_dFanning, values);
    number("density", r.m_dDensity, values);
    number("viscosity", r.m_dViscosity, values);
    number("temperature", r.m_dTemperature, values);
    number("pressure", r.m_dPressure, values);
    // Wider than values: a case that read well but failed in the solve still shows the temperature
    // and pressure it was asked for, while an input error shows neither.
    const bool given = !rowError && r.m_nStatus != CCaseResult::kInputError;
    number("given_temperature", r.m_dGivenTemperature, given);
    number("given_pressure", r.m_dGivenPressure, given);
    j.Value("range_reset", values && r.m_nRangeReset ? Json(r.RangeResetText()) : Json(nullptr));
    // The length is null when the case marks it as missing, so a number left in the field is not
    // taken for an input.
    number("length", c.m_dLength, !rowError && !(c.m_nMissing & CFlowCase::MissingLength));
    number("k", c.m_dKFactor, !rowError);
    // The pipe key names a catalogue pipe only; for another kind of conduit it is null and the
    // conduit key below carries the description.
    j.Value("pipe", !rowError && c.m_nConduit == CFlowCase::CataloguePipe ? Json(c.m_strPipe)
                                                                          : Json(nullptr));
    j.Value("conduit", values ? Json(r.m_strConduitName) : Json(nullptr));
    number("diameter", r.m_dDiameter, values);
    number("flow_area", r.m_dFlowArea, values);
    number("roughness", r.m_dRoughness, values);
    j.Value("material", !rowError && c.HasMaterial() ? Json(c.m_strMaterial) : Json(nullptr));
    j.Value("fluid", given && !r.m_strFluidName.empty() ? Json(r.m_strFluidName) : Json(nullptr));
    j.Value("warning", values ? Joined(r.m_astrWarnings) : Json(nullptr));
    j.Value("warning_code", values ? First(r.m_anWarningCodes) : Json(nullptr));
    // This key stays a list, empty instead of null, so a reader can loop over it without a test;
    // the warning key above holds the same texts joined into one.
    j.Value("warnings", values ? Json(r.m_astrWarnings) : Json::array());
    j.Value("note", values ? Joined(r.m_astrNotes) : Json(nullptr));
    j.Value("note_code", values ? First(r.m_anNoteCodes) : Json(nullptr));
    // The name can be a null pointer, and a JSON text must not be built from one, hence the test
    // before the conversion.
    j.Value("compressibility",
            values && r.CompressibilityName() ? Json(r.CompressibilityName()) : Json(nullptr));
    number("compressibility_ratio", r.m_dCompressibilityRatio, values);
    // The phase at the given state, and a gas line's compressible solution
    // beside the incompressible answer (the choking limit also when the line
    // is past it). Doubles of full precision.
    j.Value("phase", values && r.PhaseName() ? Json(r.PhaseName()) : Json(nullptr));
    j.Number("saturation_pressure", r.m_dSaturationPressure, values);
    j.Number("out_mass_flow_compressible", r.m_dCompressibleMassFlow, values);
    j.Number("out_volume_flow_compressible", r.m_dCompressibleVolumeFlow, values);
    j.Number("out_pressure_drop_compressible", r.m_dCompressiblePressureDrop, values);
    j.Number("outlet_pressure_compressible", r.m_dOutletPressure, values);
    j.Number("outlet_velocity_compressible", r.m_dOutletVelocity, values);
    j.Number("outlet_density_compressible", r.m_dOutletDensity, values);
    j.Number("choked_mass_flow", r.m_dChokedMassFlow, given);
    // A finite compressible pressure drop is the sign that a compressible solution exists. Without
    // this test a case that has none would show false here, as if a real-gas solution had been
    // found.
    j.Value("compressible_ideal_gas", std::isfinite(r.m_dCompressiblePressureDrop) && values
                                          ? Json(r.m_bCompressibleIdealGas != 0)
                                          : Json(nullptr));
    // Which model the compressible figures come from.
    j.Value("compressible_model",
            std::isfinite(r.m_dCompressiblePressureDrop) && values
                ? Json(r.m_bCompressibleAdiabatic ? "adiabatic" : "isothermal")
                : Json(nullptr));
    if (row)
        j.Integer("row", row->nLine);
    else
        j.Null("row");
    if (row && table) {
        Json cells = Json::object();
        const auto& header = table->HeaderCells();
        // Cells are matched to the header by position. A row with two cells under a header of
        // three gets null for the third, and cells beyond the header are left out. If a column
        // name occurs twice, the later cell replaces the earlier one.
        for (std::size_t i = 0; i < header.size(); ++i)
            cells[header[i]] = i < row->astrCells.size() ? Json(row->astrCells[i]) : Json(nullptr);
        j.Value("input", cells);
    } else {
        j.Null("input");
    }
    return j.Close();
}

} // namespace

std::string CResultJson::Object(const CFlowCase& c, const CCaseResult& r) {
    return Build(c, r, nullptr, nullptr);
}

void CResultJson::AppendRow(std::string& out, const CCaseTable& table, const CCaseTable::SRow& row,
                            const CCaseResult& r) {
    // Appends and does not clear out, so a caller can collect several rows in one buffer.
    out += Build(row.flowCase, r, &row, &table);
    out += '\n';
}

CTableRun::Format CResultJson::RowFormat(const CCaseTable& table) {
    return [&table](std::string& text, const CCaseTable::SRow& row, const CCaseResult& r) {
        AppendRow(text, table, row, r);
    };
}
