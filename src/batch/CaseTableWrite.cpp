// Writing the results table: its header, the units of its columns and one
// line per row.
#include "batch/CaseTable.h"

#include "batch/CaseTableColumns.h"
#include "batch/CsvText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

using casetable::kGivenTemperatureColumn;
using casetable::kPhaseColumn;
using casetable::kResults;
using casetable::ResultColumn;
using csvtext::AppendQuoted;
using csvtext::Holds;
using csvtext::OneLine;

std::string CCaseTable::QuoteCell(std::string_view cell) {
    std::string q;
    AppendQuoted(q, cell);
    return q;
}

void CCaseTable::SetOutputUnit(CQuantityText::Kind kind, const std::string& unit) {
    if (kind >= 0 && kind < CQuantityText::KindCount)
        m_astrOutUnit[static_cast<std::size_t>(kind)] = unit;
    ChooseResultUnits();
}

namespace {
// The unit a result column is written in.
std::string ResultUnit(const ResultColumn& r, const CQuantityText::UnitChoice& chosen,
                       const std::string* columnUnits);

// A pressure drop is a difference: never in a gauge unit.
std::string DropUnit(const ResultColumn& r, const CQuantityText::UnitChoice& chosen,
                     const std::string* columnUnits) {
    const std::string unit = ResultUnit(r, chosen, columnUnits);
    return r.input == CCaseTable::ColPressureDrop ? std::string(CQuantityText::DifferenceUnit(unit))
                                                  : unit;
}

std::string ResultUnit(const ResultColumn& r, const CQuantityText::UnitChoice& chosen,
                       const std::string* columnUnits) {
    if (r.kind >= CQuantityText::KindCount)
        return {};
    const std::string& over = chosen[static_cast<std::size_t>(r.kind)];
    if (!over.empty())
        return over;
    if (r.input >= 0 && !columnUnits[r.input].empty())
        return columnUnits[r.input];
    if (r.input == CCaseTable::ColDiameter &&
        !columnUnits[CCaseTable::ColHydraulicDiameter].empty())
        return columnUnits[CCaseTable::ColHydraulicDiameter];
    return CQuantityText::SIUnit(r.kind);
}
} // namespace

void CCaseTable::ChooseResultUnits() {
    for (int k = 0; k < kResultColumns; ++k) {
        const ResultColumn& r = kResults[k];
        m_astrResultUnit[k] = DropUnit(r, m_astrOutUnit, m_astrColumnUnit);
        m_abResultSI[k] = r.kind >= CQuantityText::KindCount ||
                          m_astrResultUnit[k] == CQuantityText::SIUnit(r.kind);
    }
}

std::string CCaseTable::ResultHeader() const {
    std::string out;
    for (std::size_t i = 0; i < m_astrHeader.size(); ++i) {
        out += QuoteCell(m_astrHeader[i]);
        out += ',';
    }
    bool first = true;
    for (const ResultColumn& r : kResults) {
        if (!first)
            out += ',';
        first = false;
        std::string name = r.name;
        const std::string& unit = m_astrResultUnit[&r - kResults];
        if (!unit.empty())
            name += " [" + unit + "]";
        out += QuoteCell(name);
    }
    out += '\n';
    return out;
}

std::string CCaseTable::ResultLine(const SRow& row, const CCaseResult& result) const {
    std::string out;
    AppendResultLine(out, row, result);
    return out;
}

void CCaseTable::AppendResultLine(std::string& out, const SRow& row,
                                  const CCaseResult& result) const {
    if (row.bPlain && row.nCells <= m_astrHeader.size()) {
        // The cells joined by commas are the record itself.
        out += row.strRecord;
        out.append(m_astrHeader.size() - row.nCells + 1, ',');
    } else {
        for (std::size_t i = 0; i < m_astrHeader.size(); ++i) {
            if (i < row.astrCells.size())
                AppendQuoted(out, row.astrCells[i]);
            out += ',';
        }
    }
    const bool values = result.Solved() && row.strError.empty();
    const double numbers[] = {result.m_dVolumeFlow,   result.m_dMassFlow, result.m_dVelocity,
                              result.m_dPressureDrop, result.m_dReynolds, 0,
                              result.m_dFanning,      result.m_dDensity,  result.m_dViscosity,
                              result.m_dTemperature,  result.m_dPressure, result.m_dDiameter,
                              result.m_dFlowArea};
    // The numbers are written straight into the line, into room made for
    // the longest texts, which is then cut to what they took.
    constexpr std::size_t kRoom = CQuantityText::kMaxNumberLength + 1;
    std::size_t start = out.size();
    out.resize(start + std::size(numbers) * kRoom + result.m_strRegime.size());
    char* p = out.data() + start;
    // The columns in kResults' order: the numbers (the regime among them),
    // then status, message and warning.
    constexpr std::size_t kRegime = 5;
    for (std::size_t k = 0; k < std::size(numbers); ++k) {
        if (k)
            *p++ = ',';
        if (!values)
            continue;
        if (k == kRegime) {
            p = std::copy(result.m_strRegime.begin(), result.m_strRegime.end(), p);
            continue;
        }
        const ResultColumn& r = kResults[k];
        if (r.kind >= CQuantityText::KindCount) {
            p = CQuantityText::WriteNumber(p, numbers[k], m_nDigits);
            continue;
        }
        // The SI unit is the first of its list, of factor 1 and no offset:
        // no unit name needs looking up.
        p = CQuantityText::WriteResult(p, r.kind,
                                       m_abResultSI[k] ? std::string_view() : m_astrResultUnit[k],
                                       numbers[k], m_nDigits);
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    out += ',';
    char status[16];
    const auto end =
        std::to_chars(status, status + sizeof status,
                      row.strError.empty() ? result.m_nStatus : CCaseResult::kInputError)
            .ptr;
    out.append(status, end);
    out += ',';
    const std::string& message = row.strError.empty() ? result.m_strMessage : row.strError;
    if (!Holds(message, '\r', '\n'))
        AppendQuoted(out, message);
    else
        AppendQuoted(out, OneLine(message));
    out += ',';
    const bool judged = row.strError.empty();
    auto texts = [&out](const std::vector<std::string>& list) {
        // Most rows have none or one, which goes out as it is.
        if (list.empty())
            return;
        if (list.size() == 1 && !Holds(list[0], '\r', '\n')) {
            AppendQuoted(out, list[0]);
            return;
        }
        std::string w;
        for (const std::string& s : list)
            w += (w.empty() ? "" : "; ") + OneLine(s);
        AppendQuoted(out, w);
    };
    auto code = [&out](const std::vector<int>& codes) {
        if (!codes.empty())
            out += std::to_string(codes.front());
    };
    if (values)
        texts(result.m_astrWarnings);
    out += ',';
    if (values)
        code(result.m_anWarningCodes);
    out += ',';
    if (values)
        texts(result.m_astrNotes);
    out += ',';
    if (values)
        code(result.m_anNoteCodes);
    out += ',';
    if (values)
        AppendQuoted(out, result.RangeResetText());
    // The temperature and pressure as the case gave them, beside the ones
    // used: a range reset shows from what to what.
    const char* compressibility = values ? result.CompressibilityName() : nullptr;
    const char* phase = values ? result.PhaseName() : nullptr;
    start = out.size();
    out.resize(start + 9 * kRoom + 3 + (compressibility ? std::strlen(compressibility) : 0) +
               (phase ? std::strlen(phase) : 0));
    p = out.data() + start;
    const double given[] = {result.m_dGivenTemperature, result.m_dGivenPressure};
    for (std::size_t k = 0; k < 2; ++k) {
        *p++ = ',';
        const std::size_t col = kGivenTemperatureColumn + k;
        // Echoed as given: exact in SI; fifteen digits in another unit, so
        // the conversion's last bits do not show ("20", not "19.999999999999977").
        // A value that is no number (the case's own "nan", which its status
        // refuses) is left blank, as JSON leaves it null.
        if (judged && result.m_nStatus != CCaseResult::kInputError && std::isfinite(given[k]))
            p = CQuantityText::WriteNumber(
                p,
                m_abResultSI[col]
                    ? given[k]
                    : CQuantityText::FromSI(kResults[col].kind, m_astrResultUnit[col], given[k]),
                m_nDigits > 0 || m_abResultSI[col] ? m_nDigits : 15);
    }
    *p++ = ',';
    if (compressibility)
        p = std::copy(compressibility, compressibility + std::strlen(compressibility), p);
    *p++ = ',';
    if (values && std::isfinite(result.m_dCompressibilityRatio))
        p = CQuantityText::WriteNumber(p, result.m_dCompressibilityRatio, m_nDigits);
    *p++ = ',';
    if (phase)
        p = std::copy(phase, phase + std::strlen(phase), p);
    // The choking limit is given also for a line past it.
    const bool limit = judged && result.m_nStatus != CCaseResult::kInputError;
    const struct {
        double v;
        bool shown;
    } gas[] = {
        {result.m_dSaturationPressure, values},       {result.m_dCompressibleMassFlow, values},
        {result.m_dCompressiblePressureDrop, values}, {result.m_dOutletPressure, values},
        {result.m_dOutletVelocity, values},           {result.m_dChokedMassFlow, limit}};
    for (std::size_t k = 0; k < std::size(gas); ++k) {
        *p++ = ',';
        const std::size_t col = kPhaseColumn + 1 + k;
        if (gas[k].shown && std::isfinite(gas[k].v))
            p = CQuantityText::WriteNumber(
                p,
                m_abResultSI[col]
                    ? gas[k].v
                    : CQuantityText::FromSI(kResults[col].kind, m_astrResultUnit[col], gas[k].v),
                m_nDigits);
    }
    *p++ = '\n';
    out.resize(static_cast<std::size_t>(p - out.data()));
}
