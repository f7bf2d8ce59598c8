/*
 * Turns a table of pump points into interpolated curves of head, efficiency and NPSH required, and
 * derives the curves of the same pump at another speed or impeller diameter. ReadFile loads the
 * bytes, ReadCsv maps the header and converts the cells to points, SetPoints checks them and Fit
 * builds the interpolants. The first three start by clearing the object, and points are stored
 * after the last check, so an error message goes with an empty curve. The derived curves scale the
 * points of a copy and refit it, leaving the source object unchanged.
 */
#include "line/PumpCurve.h"
#include "batch/HeaderCell.h"

#include "batch/CaseTable.h"
#include "batch/QuantityText.h"

#include <cmath>
#include <fstream>

namespace {

// The order must match kColumnNames, since the index of a matching name is used as the column
// number. PumpColumnCount sizes the arrays of ReadHeader and ReadCsv.
enum PumpColumn { ColFlow = 0, ColHead, ColEfficiency, ColNpsh, ColSpeed, PumpColumnCount };
const char* const kColumnNames[PumpColumnCount] = {"volume_flow", "head", "efficiency",
                                                   "npsh_required", "speed"};

// Efficiency as a fraction: a bare number is one; "72 %" or a column in
// percent is divided by 100.
std::string ParseEfficiency(std::string_view cell, bool percentColumn, double& value) {
    std::string_view t = CHeaderCell::Trim(cell);
    bool percent = percentColumn;
    // A percent sign in the cell sets the same flag as a percent column, so the division happens
    // once: "72 %" gives 0.72 in either kind of column. The range is left to SetPoints.
    if (!t.empty() && t.back() == '%') {
        percent = true;
        t = CHeaderCell::Trim(t.substr(0, t.size() - 1));
    }
    if (!CQuantityText::ParseNumber(t, value))
        return "malformed efficiency \"" + std::string(cell) + "\"";
    if (percent)
        value /= 100.0;
    return {};
}

std::string ParseSpeed(std::string_view cell, double& value) {
    std::string_view t = CHeaderCell::Trim(cell);
    // The cell must be longer than the unit, so a cell holding just "rpm" keeps its text and then
    // fails as a number. "2950 rpm" is cut to "2950".
    for (std::string_view u : {"rev/min", "rpm", "1/min"})
        if (t.size() > u.size() && t.substr(t.size() - u.size()) == u) {
            t = CHeaderCell::Trim(t.substr(0, t.size() - u.size()));
            break;
        }
    if (!CQuantityText::ParseNumber(t, value) || value <= 0.0)
        return "speed: give rev/min above zero, not \"" + std::string(cell) + "\"";
    return {};
}

// The header row: which cell holds each column, and its unit.
std::string ReadHeader(std::string_view row, int (&column)[PumpColumnCount],
                       std::string (&unit)[PumpColumnCount]) {
    std::vector<std::string> cells;
    const std::string message = CCaseTable::SplitRecord(row, cells, 16);
    if (!message.empty())
        return "pump curve header: " + message;
    // -1 marks a column the header does not give. ReadCsv tests for it to demand flow and head and
    // to skip the optional columns.
    for (int& c : column)
        c = -1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string name, u;
        if (!CHeaderCell::Split(cells[i], name, u))
            return "pump curve header: a bracket that does not close in \"" + cells[i] + "\"";
        int found = -1;
        for (int c = 0; c < PumpColumnCount; ++c)
            if (name == kColumnNames[c])
                found = c;
        if (found < 0)
            return "pump curve header: unknown column \"" + name +
                   "\"; expected volume_flow, head, efficiency, npsh_required, speed";
        // A repeat is refused because each column has one slot for its cell index, and the later
        // cell would silently replace the earlier one.
        if (column[found] >= 0)
            return "pump curve header: column \"" + name + "\" given twice";
        column[found] = static_cast<int>(i);
        unit[found] = u;
        // Head and NPSH required are both metres of liquid, so they share the kind Length. The
        // value is not used for efficiency and speed.
        const CQuantityText::Kind kind =
            found == ColFlow ? CQuantityText::VolumeFlow : CQuantityText::Length;
        if ((found == ColFlow || found == ColHead || found == ColNpsh)) {
            const std::string unitMessage = CQuantityText::CheckUnit(kind, u);
            if (!unitMessage.empty())
                return "pump curve header: " + name + ": " + unitMessage;
        } else if (found == ColEfficiency && !u.empty() && u != "%" && u != "-")
            return "pump curve header: efficiency is a fraction or [%], not [" + u + "]";
    }
    return {};
}

} // namespace

// The two flags say which optional fields count: with a flag false, that field is neither checked
// nor fitted, whatever the points hold.
std::string CPumpCurve::SetPoints(const std::vector<SPoint>& points, bool hasEfficiency,
                                  bool hasNpsh, double speed) {
    *this = CPumpCurve();
    if (points.size() < 3)
        return "a pump curve needs at least three points of flow and head";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SPoint& p = points[i];
        const std::string at = "pump curve point " + std::to_string(i + 1) + ": ";
        if (!std::isfinite(p.m_dFlow) || p.m_dFlow < 0.0)
            return at + "the flow must be zero or more";
        // Written as a negated comparison so that equal flows fail too: two points at one flow
        // would leave an interval of zero width to interpolate over.
        if (i > 0 && !(p.m_dFlow > points[i - 1].m_dFlow))
            return at + "the flows must increase from point to point";
        if (!std::isfinite(p.m_dHead) || p.m_dHead <= 0.0)
            return at + "the head must be above zero";
        if (hasEfficiency &&
            (!std::isfinite(p.m_dEfficiency) || p.m_dEfficiency < 0.0 || p.m_dEfficiency > 1.0))
            return at + "the efficiency must be a fraction from 0 to 1 (or a percentage with %)";
        if (hasNpsh && (!std::isfinite(p.m_dNpsh) || p.m_dNpsh < 0.0))
            return at + "the NPSH required must be zero or more";
    }
    if (!(speed >= 0.0) || !std::isfinite(speed))
        return "the pump speed must be zero (not stated) or more";
    m_aPoints = points;
    m_bEfficiency = hasEfficiency;
    m_bNpsh = hasNpsh;
    m_dSpeed = speed;
    // Fit reads the members, so it has to come after the points and both flags are stored.
    Fit();
    return {};
}

// Must run again after a change to m_aPoints, because the interpolants are built from copies of
// the values. A curve without data becomes a default object, and Efficiency and NpshRequired test
// their flag before they evaluate it.
void CPumpCurve::Fit() {
    std::vector<double> q, h, e, n;
    for (const SPoint& p : m_aPoints) {
        q.push_back(p.m_dFlow);
        h.push_back(p.m_dHead);
        e.push_back(p.m_dEfficiency);
        n.push_back(p.m_dNpsh);
    }
    m_head = CMonotoneCubic(q, h);
    m_efficiency = m_bEfficiency ? CMonotoneCubic(q, e) : CMonotoneCubic();
    m_npsh = m_bNpsh ? CMonotoneCubic(q, n) : CMonotoneCubic();
}

double CPumpCurve::Efficiency(double q) const {
    if (!m_bEfficiency)
        return 0.0;
    const double e = m_efficiency(q);
    // The clamp keeps the fitted value within the range that SetPoints demands of the points.
    return e < 0.0 ? 0.0 : (e > 1.0 ? 1.0 : e);
}

double CPumpCurve::NpshRequired(double q) const {
    if (!m_bNpsh)
        return 0.0;
    const double n = m_npsh(q);
    return n < 0.0 ? 0.0 : n;
}

// At ratio 0.5 a point of 0.02 m3/s, 40 m and 4 m NPSH becomes 0.01 m3/s, 10 m and 1 m, and 2900
// rev/min becomes 1450. The efficiency stays with its point and so moves to the scaled flow. The
// ratio must be above zero: the scaled points do not pass through SetPoints again, and their flows
// have to stay increasing.
CPumpCurve CPumpCurve::AtSpeedRatio(double ratio) const {
    CPumpCurve c = *this;
    for (SPoint& p : c.m_aPoints) {
        p.m_dFlow *= ratio;
        p.m_dHead *= ratio * ratio;
        p.m_dNpsh *= ratio * ratio;
    }
    c.m_dSpeed *= ratio;
    c.Fit();
    return c;
}

CPumpCurve CPumpCurve::Trimmed(double diameterRatio) const {
    CPumpCurve c = *this;
    for (SPoint& p : c.m_aPoints) {
        // The flow is scaled first because the NPSH lookup below needs the new flow, read on this
        // untrimmed pump and not on the copy. At ratio 0.9 a point of 0.020 m3/s and 50 m becomes
        // 0.018 m3/s and 40.5 m, with the NPSH of the old curve at 0.018. A first point scaled
        // below the old MinFlow takes the value at MinFlow, since the old curve does not reach
        // further.
        p.m_dFlow *= diameterRatio;
        p.m_dHead *= diameterRatio * diameterRatio;
        // The eye sets the NPSH required: the same value at the same flow.
        p.m_dNpsh =
            m_bNpsh ? NpshRequired(std::min(std::max(p.m_dFlow, MinFlow()), MaxFlow())) : 0.0;
    }
    c.Fit();
    return c;
}

std::string CPumpCurve::ReadCsv(std::string_view text) {
    *this = CPumpCurve();
    std::vector<std::string_view> lines;
    // The last line needs no newline: end falls back to the text's size, and start then passes it
    // and ends the loop. Blank lines are dropped, so they may stand anywhere, even above the
    // header. The views point into text, which must outlive them.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!CHeaderCell::Trim(line).empty())
            lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty())
        return "the pump curve file is empty";
    // The header counts as one of these rows.
    if (lines.size() > 10000)
        return "the pump curve file has more than 10000 rows";
    int column[PumpColumnCount];
    std::string unit[PumpColumnCount];
    std::string message = ReadHeader(lines[0], column, unit);
    if (!message.empty())
        return message;
    std::vector<std::string> cells;
    if (column[ColFlow] < 0 || column[ColHead] < 0)
        return "pump curve header: the columns volume_flow and head are needed";

    std::vector<SPoint> points;
    double speed = 0.0;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        // Rows are counted from 1 with the header as row 1 and blank lines left out, so the first
        // data row is reported as row 2.
        const std::string row = "pump curve row " + std::to_string(r + 1) + ": ";
        message = CCaseTable::SplitRecord(lines[r], cells, 16);
        if (!message.empty())
            return row + message;
        if (cells.size() > static_cast<std::size_t>(PumpColumnCount) + 11)
            return row + "more cells than the header";
        // A column absent from the header and a row too short to reach it both give an empty view.
        // The result points into cells, so it holds until the next row is split.
        auto cell = [&](int c) -> std::string_view {
            return column[c] >= 0 && static_cast<std::size_t>(column[c]) < cells.size()
                       ? CHeaderCell::Trim(cells[static_cast<std::size_t>(column[c])])
                       : std::string_view();
        };
        SPoint p;
        struct {
            int c;
            CQuantityText::Kind kind;
            double* value;
        } quantities[] = {{ColFlow, CQuantityText::VolumeFlow, &p.m_dFlow},
                          {ColHead, CQuantityText::Length, &p.m_dHead},
                          {ColNpsh, CQuantityText::Length, &p.m_dNpsh}};
        for (auto& q : quantities) {
            // Reached for NPSH required when the header lacks it: the point keeps its 0 and
            // SetPoints is told to ignore it.
            if (column[q.c] < 0)
                continue;
            if (cell(q.c).empty())
                return row + kColumnNames[q.c] + " is blank";
            message = CQuantityText::Parse(cell(q.c), q.kind, *q.value, unit[q.c]);
            if (!message.empty())
                return row + kColumnNames[q.c] + ": " + message;
        }
        if (column[ColEfficiency] >= 0) {
            message =
                ParseEfficiency(cell(ColEfficiency), unit[ColEfficiency] == "%", p.m_dEfficiency);
            if (!message.empty())
                return row + message;
        }
        // A blank speed cell is accepted on every row, so the column can be filled on the first
        // data row and left empty below. Without a value the speed stays 0, meaning not stated.
        if (column[ColSpeed] >= 0 && !cell(ColSpeed).empty()) {
            if (r > 1)
                return row + "the speed belongs on the first row only";
            message = ParseSpeed(cell(ColSpeed), speed);
            if (!message.empty())
                return row + message;
        }
        points.push_back(p);
    }
    // The presence of a column decides the flags. Ranges and the order of the flows are checked
    // there, so those messages name a point and not a row.
    return SetPoints(points, column[ColEfficiency] >= 0, column[ColNpsh] >= 0, speed);
}

std::string CPumpCurve::ReadFile(const std::string& path) {
    *this = CPumpCurve();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot read the pump curve \"" + path + "\"";
    // One byte more than the limit is requested, so a file of exactly kMaxFileBytes passes while a
    // longer one fills the extra byte and is refused without being read whole.
    std::string text(kMaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes)
        return "the pump curve \"" + path + "\" is longer than 1 MiB";
    const std::string message = ReadCsv(text);
    return message.empty() ? message : path + ": " + message;
}
