/*
 * Turns solved, failed and unread lines into text, as CSV rows or as one JSON object a line. Each
 * function appends to the caller's string and touches no shared state, so threads may call them at
 * once on different strings. Every CSV row goes through Row, and a line that gave no result still
 * fills the same columns or keys as a solved one, with blanks or nulls.
 */
#include "cli/LineOutput.h"

#include "batch/CaseTable.h"
#include "batch/QuantityText.h"

#include <nlohmann/json.hpp>

namespace {

std::string Num(double v) {
    return CQuantityText::FormatNumber(v);
}

// Two warnings \"a\" and \"b\" give \"a; b\"; none give an empty cell.
std::string Joined(const std::vector<std::string>& a) {
    std::string s;
    for (const std::string& t : a)
        s += (s.empty() ? "" : "; ") + t;
    return s;
}

void Row(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? "," : "") + CCaseTable::QuoteCell(cells[i]);
    out += '\n';
}

} // namespace

// 19 columns. Each Row call below passes its cells by position, so a column added here needs a
// cell at the same place in all four calls.
std::string CLineOutput::CsvHeader() {
    return "line,segment,status,message,volume_flow [m3/s],mass_flow [kg/s],velocity [m/s],"
           "reynolds,regime,fanning,fittings_k,friction_loss [Pa],fittings_loss [Pa],"
           "fixed_loss [Pa],static_head [Pa],pressure_drop [Pa],inlet_pressure [Pa],"
           "outlet_pressure [Pa],warning\n";
}

// A solved line gives a row per segment and then the total. Any other gives the total row alone,
// with its status and message and 15 blank cells.
void CLineOutput::AppendCsv(std::string& out, const CLine& line, const SLineResult& r) {
    const std::string status = std::to_string(r.nStatus);
    if (r.Solved()) {
        for (std::size_t i = 0; i < r.aSegments.size(); ++i) {
            const SSegmentResult& s = r.aSegments[i];
            std::vector<std::string> w = s.astrWarnings;
            // A segment row shows its own warnings and those of the line's that name this segment,
            // counted from 0, with codes 3022 to 3024. The total row below lists all the line's
            // warnings, so these appear in both.
            for (const SLineWarning& lw : r.aWarnings)
                if (lw.nWhere == static_cast<int>(i) && lw.nCode >= 3022 && lw.nCode <= 3024)
                    w.push_back(lw.strText);
            // A segment without a label is shown by its position from 1.
            const std::string& label = line.m_aSegments[i].m_strLabel;
            Row(out, {line.m_strTag, label.empty() ? std::to_string(i + 1) : label,
                      std::to_string(s.nStatus), s.strMessage, Num(r.dVolumeFlow), Num(r.dMassFlow),
                      Num(s.dVelocity), Num(s.dReynolds), s.strRegime, Num(s.dFanning),
                      Num(s.dFittingsK), Num(s.dFrictionLoss), Num(s.dFittingsLoss),
                      Num(s.dFixedLoss), Num(s.dStaticHead), Num(s.dPressureDrop),
                      Num(s.dInletPressure), Num(s.dOutletPressure), Joined(w)});
        }
        std::vector<std::string> w;
        for (const SLineWarning& lw : r.aWarnings)
            w.push_back(lw.strText);
        // The five blanks are velocity to fittings_k, which belong to a single segment.
        Row(out, {line.m_strTag, "total", status, r.strMessage, Num(r.dVolumeFlow),
                  Num(r.dMassFlow), "", "", "", "", "", Num(r.dFrictionLoss), Num(r.dFittingsLoss),
                  Num(r.dFixedLoss), Num(r.dStaticHead), Num(r.dPressureDrop),
                  Num(r.dInletPressure), Num(r.dOutletPressure), Joined(w)});
        return;
    }
    Row(out, {line.m_strTag, "total", status, r.strMessage, "", "", "", "", "", "", "", "", "", "",
              "", "", "", "", ""});
}

// The keys are the same for every line. Without a solution the results become null and segments
// stays an empty array, while inlet_pressure is written either way.
void CLineOutput::AppendJson(std::string& out, const CLine& line, const SLineResult& r) {
    nlohmann::ordered_json j;
    j["line"] = line.m_strTag;
    j["status"] = r.nStatus;
    j["message"] = r.strMessage;
    const bool ok = r.Solved();
    auto val = [ok](double v) { return ok ? nlohmann::ordered_json(v) : nlohmann::ordered_json(); };
    j["volume_flow"] = val(r.dVolumeFlow);
    j["mass_flow"] = val(r.dMassFlow);
    j["pressure_drop"] = val(r.dPressureDrop);
    j["inlet_pressure"] = r.dInletPressure;
    j["outlet_pressure"] = val(r.dOutletPressure);
    // Stored from 0 with a negative for none, written from 1 or as null: index 2 becomes 3. The
    // \"where\" of a warning below is written as stored, without that shift.
    j["failed_segment"] = r.nFailedSegment >= 0 ? nlohmann::ordered_json(r.nFailedSegment + 1)
                                                : nlohmann::ordered_json();
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    for (const SLineWarning& w : r.aWarnings)
        warnings.push_back({{"code", w.nCode}, {"where", w.nWhere}, {"text", w.strText}});
    j["warnings"] = warnings;
    nlohmann::ordered_json segments = nlohmann::ordered_json::array();
    if (ok)
        for (std::size_t i = 0; i < r.aSegments.size(); ++i) {
            const SSegmentResult& s = r.aSegments[i];
            nlohmann::ordered_json g;
            // The label as it stands, empty if there is none; unlike the CSV, no position takes
            // its place.
            g["segment"] = line.m_aSegments[i].m_strLabel;
            g["status"] = s.nStatus;
            g["velocity"] = s.dVelocity;
            g["reynolds"] = s.dReynolds;
            g["regime"] = s.strRegime;
            g["fanning"] = s.dFanning;
            g["turbulent_darcy"] = s.dTurbulentDarcy;
            g["fittings_k"] = s.dFittingsK;
            g["friction_loss"] = s.dFrictionLoss;
            g["fittings_loss"] = s.dFittingsLoss;
            g["fixed_loss"] = s.dFixedLoss;
            g["static_head"] = s.dStaticHead;
            g["pressure_drop"] = s.dPressureDrop;
            g["inlet_pressure"] = s.dInletPressure;
            g["outlet_pressure"] = s.dOutletPressure;
            g["warnings"] = s.astrWarnings;
            segments.push_back(g);
        }
    j["segments"] = segments;
    // Compact, so the object stays on one line. With the replace handler, bytes that are not valid
    // UTF-8 are substituted; the default would throw, and on a worker thread that would end the
    // program.
    out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
}

// Status -1 marks a line that never reached the solver. The JSON keys must match those of
// AppendJson, and the CSV row its 19 cells.
void CLineOutput::AppendUnread(std::string& out, bool json, const std::string& tag,
                               const std::string& message) {
    if (json) {
        nlohmann::ordered_json j;
        j["line"] = tag;
        j["status"] = -1;
        j["message"] = message;
        for (const char* k : {"volume_flow", "mass_flow", "pressure_drop", "inlet_pressure",
                              "outlet_pressure", "failed_segment"})
            j[k] = nullptr;
        j["warnings"] = nlohmann::ordered_json::array();
        j["segments"] = nlohmann::ordered_json::array();
        out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        return;
    }
    Row(out,
        {tag, "total", "-1", message, "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
}
