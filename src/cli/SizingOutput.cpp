/*
 * Turns a sizing result into a JSON object or a text table. Both forms ask CriteriaKnown whether
 * at least one candidate was calculated before they show the service and the limits. A candidate
 * that failed, marked by a negative status, keeps its place in the output with its message, but
 * without verdicts on the single criteria. JSON keeps the values in SI, while the table converts
 * to millimetres and kPa. No state is kept between calls, so the functions can be called in any
 * order.
 */
#include "cli/SizingOutput.h"

#include "batch/QuantityText.h"

#include <cmath>

namespace {

// A velocity or drop that was not calculated may not be finite; it is made null here since JSON
// has no number for it.
nlohmann::ordered_json Number(double v) {
    return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
}

// The extra space comes after the padding, so a text longer than its column is not cut and still
// stands apart from the next one. "drop" at width 5 becomes six characters.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width)
        s.resize(width, ' ');
    return s + ' ';
}

std::string Fixed(double v, int digits) {
    return std::isfinite(v) ? CQuantityText::FormatNumber(v, digits) : std::string("-");
}

const char* Verdict(bool pass) {
    return pass ? "pass" : "fail";
}

// The service and the criteria applied are known once a size was solved;
// before that the criteria hold the "by service" zeros of the command line.
bool CriteriaKnown(const CPipeSizer::SResult& r) {
    // One calculated candidate is enough, as the criteria are shared by all candidates of a
    // result.
    for (const CPipeSizer::SCandidate& k : r.m_aCandidates)
        if (k.m_nStatus >= 0)
            return true;
    return false;
}

// A verdict of a candidate that was calculated; null for one that failed.
nlohmann::ordered_json Verdict(const CPipeSizer::SCandidate& k, bool pass) {
    return k.m_nStatus >= 0 ? nlohmann::ordered_json(pass) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json CSizingOutput::Json(const CPipeSizer::SResult& r) {
    nlohmann::ordered_json j;
    j["status"] = r.m_nStatus;
    j["message"] = r.m_strMessage;
    j["pipe"] = r.Chosen() ? nlohmann::ordered_json(r.Chosen()->m_strPipe)
                           : nlohmann::ordered_json(nullptr);
    j["diameter"] = r.Chosen() ? Number(r.Chosen()->m_dDiameter) : nullptr;
    const bool known = CriteriaKnown(r);
    j["service"] = known ? nlohmann::ordered_json(CPipeSizer::ServiceName(r.m_nService))
                         : nlohmann::ordered_json(nullptr);
    j["max_velocity"] = known ? Number(r.m_criteria.m_dMaxVelocity) : nullptr;
    j["max_drop_per_100m"] = known ? Number(r.m_criteria.m_dMaxDropPer100m) : nullptr;
    // Zero means that no minimum was set, so it is written as null and not as a limit of 0 m/s.
    j["min_velocity"] = known && r.m_criteria.m_dMinVelocity > 0.0
                            ? nlohmann::ordered_json(r.m_criteria.m_dMinVelocity)
                            : nlohmann::ordered_json(nullptr);
    j["candidates"] = nlohmann::ordered_json::array();
    for (const CPipeSizer::SCandidate& k : r.m_aCandidates) {
        nlohmann::ordered_json c;
        c["pipe"] = k.m_strPipe;
        c["diameter"] = k.m_dDiameter;
        c["velocity"] = Number(k.m_dVelocity);
        c["drop_per_100m"] = Number(k.m_dDropPer100m);
        // The overall pass is written even for a failed candidate, while the three verdicts below
        // turn null for it; a reader can therefore tell "too fast" from "not calculated".
        c["pass"] = k.Pass();
        c["velocity_pass"] = Verdict(k, k.m_bVelocityPass);
        c["drop_pass"] = Verdict(k, k.m_bDropPass);
        c["min_velocity_pass"] = Verdict(k, k.m_bMinVelocityPass);
        c["status"] = k.m_nStatus;
        c["message"] = k.m_strMessage;
        j["candidates"].push_back(c);
    }
    return j;
}

// Paragraph breaks go first; if single newlines were replaced before them, a break would end up as
// two spaces and lose its dash. "a\n\nb\nc" becomes "a - b c".
std::string CSizingOutput::OneLine(std::string m) {
    for (std::size_t p; (p = m.find("\n\n")) != std::string::npos;)
        m.replace(p, 2, " - ");
    for (char& c : m)
        if (c == '\n')
            c = ' ';
    return m;
}

std::string CSizingOutput::Text(const CPipeSizer::SResult& r) {
    std::string t;
    t += "pipe                " + (r.Chosen() ? r.Chosen()->m_strPipe : std::string("none")) + "\n";
    t += "status              " + std::to_string(r.m_nStatus) + "\n";
    if (!r.m_strMessage.empty())
        t += "message             " + OneLine(r.m_strMessage) + "\n";
    if (!CriteriaKnown(r)) {
        t += "criteria            - (no size could be calculated)\n\n";
    } else {
        t += "criteria            " + std::string(CPipeSizer::ServiceName(r.m_nService)) +
             ": velocity up to " + Fixed(r.m_criteria.m_dMaxVelocity, 6) + " m/s";
        if (r.m_criteria.m_dMinVelocity > 0.0)
            t += " and from " + Fixed(r.m_criteria.m_dMinVelocity, 6) + " m/s";
        // The limit is held in Pa per 100 m, so 45000 prints as 45.
        t += ", drop up to " + Fixed(r.m_criteria.m_dMaxDropPer100m / 1000.0, 6) +
             " kPa per 100 m\n\n";
    }
    // The widths 22, 9, 9, 14, 9 and 5 are repeated in the rows below; change them in both places
    // or the columns no longer line up.
    t += Pad("size", 22) + Pad("D [mm]", 9) + Pad("v [m/s]", 9) + Pad("dP [kPa/100m]", 14) +
         Pad("velocity", 9) + Pad("drop", 5) + "result\n";
    for (std::size_t i = 0; i < r.m_aCandidates.size(); ++i) {
        const CPipeSizer::SCandidate& k = r.m_aCandidates[i];
        // Metres become millimetres and Pa becomes kPa here: a diameter of 0.0779 m prints as 77.9
        // and a drop of 30000 Pa as 30.
        t += Pad(k.m_strPipe, 22) + Pad(Fixed(k.m_dDiameter * 1000.0, 5), 9) +
             Pad(Fixed(k.m_dVelocity, 4), 9) + Pad(Fixed(k.m_dDropPer100m / 1000.0, 4), 14);
        // The message takes the place of both verdict columns and the result, as there is nothing
        // to judge for this size.
        if (k.m_nStatus < 0) {
            t += "failed: " + OneLine(k.m_strMessage) + "\n";
            continue;
        }
        // The one velocity column covers the upper and the lower limit, so "fail" may mean too
        // fast or too slow; the JSON form keeps the two apart.
        std::string v = Verdict(k.m_bVelocityPass && k.m_bMinVelocityPass);
        // "chosen" replaces "pass" for the selected size; other sizes that meet the criteria still
        // read "pass".
        t += Pad(v, 9) + Pad(Verdict(k.m_bDropPass), 5) +
             (static_cast<int>(i) == r.m_nChosen ? "chosen" : (k.Pass() ? "pass" : "fail")) + "\n";
    }
    return t;
}
