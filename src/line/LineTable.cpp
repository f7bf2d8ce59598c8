/*
 * Turns a text table into lines of pipe segments, one row to a segment. The header sorts each
 * column into one of two groups: those read here and those handed to the case table. Rows then go
 * through one of two case readers, because a line's first row also carries the fluid, the inlet
 * pressure and the given flow or outlet pressure, while later rows must leave these blank. A row's
 * tag decides whether it continues the current line or starts a new one. A fault in the header
 * ends the reading with a message, while a fault in a row is kept with its line and reading goes
 * on with the next.
 */
#include "line/LineTable.h"
#include "batch/HeaderCell.h"

#include "batch/CaseTable.h"
#include "batch/MessageQuote.h"
#include "batch/QuantityText.h"
#include "line/FittingLibrary.h"

#include <array>
#include <fstream>
#include <iterator>
#include <unordered_set>

namespace {

// The columns the line file reads itself; the conduit, wall, length and
// fluid columns go through the case table's own reading.
enum OwnColumn {
    // The values index both kOwn and SHeader::anOwnAt, so a new column needs its entry at the same
    // place in kOwn.
    OwnLine = 0,
    OwnSegment,
    OwnElevation,
    OwnFittings,
    OwnFixedLoss,
    OwnVolumeFlow,
    OwnMassFlow,
    OwnOutletPressure,
    OwnVelocityLimit,
    OwnVapourPressure,
    OwnCount
};

// A text column takes no unit in its header cell, and its kind is not used. The other columns are
// parsed as numbers of their kind, in the header's unit if one is given.
struct SOwnInfo {
    const char* name;
    CQuantityText::Kind kind;
    bool text;
    bool lineLevel; // on the line's first row only
};

// The tag column is not marked lineLevel although it names the line, since each row of a line may
// repeat it.
constexpr SOwnInfo kOwn[OwnCount] = {
    {"line", CQuantityText::Dimensionless, true, false},
    {"segment", CQuantityText::Dimensionless, true, false},
    {"elevation", CQuantityText::Length, false, false},
    {"fittings", CQuantityText::Dimensionless, true, false},
    {"fixed_loss", CQuantityText::Dimensionless, true, false},
    {"volume_flow", CQuantityText::VolumeFlow, false, true},
    {"mass_flow", CQuantityText::MassFlow, false, true},
    {"outlet_pressure", CQuantityText::Pressure, false, true},
    {"velocity_limit", CQuantityText::Velocity, false, true},
    {"vapour_pressure", CQuantityText::Pressure, false, true},
};

// Case-table columns a segment row takes, and those of the line's first row.
constexpr CCaseTable::Column kSegmentCase[] = {
    CCaseTable::ColLength,   CCaseTable::ColPipe,
    CCaseTable::ColDiameter, CCaseTable::ColRoughness,
    CCaseTable::ColMaterial, CCaseTable::ColDuct,
    CCaseTable::ColAnnulus,  CCaseTable::ColPartFull,
    CCaseTable::ColTrough,   CCaseTable::ColHydraulicDiameter,
    CCaseTable::ColFlowArea, CCaseTable::ColConduitName};
// These columns are fed to the first-row reader alone; a filled cell in one of them on a later row
// is refused in ReadRow.
constexpr CCaseTable::Column kLineCase[] = {CCaseTable::ColFluid,     CCaseTable::ColDensity,
                                            CCaseTable::ColViscosity, CCaseTable::ColTemperature,
                                            CCaseTable::ColPressure,  CCaseTable::ColTestState,
                                            CCaseTable::ColDisableJst};

bool IsIn(CCaseTable::Column c, const CCaseTable::Column* list, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (list[i] == c)
            return true;
    return false;
}

// The next record (quoted cells may hold line ends). False at the end.
bool NextRecord(std::string_view text, std::size_t& pos, std::int64_t& lineNo,
                std::string_view& record, std::int64_t& firstLine) {
    // pos can stand one past the end of the text after a last record without a line end, hence >=
    // and not ==. A text that ends in a line end gives no extra blank record.
    if (pos >= text.size())
        return false;
    firstLine = lineNo + 1;
    // A doubled quote inside a quoted cell flips this twice and so leaves it unchanged. A quote
    // that is never closed makes the record run to the end of the text.
    bool quoted = false;
    std::size_t i = pos;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\n') {
            ++lineNo;
            if (!quoted)
                break;
        }
    }
    if (i == text.size())
        ++lineNo;
    std::size_t end = i;
    // Drops the CR of a CRLF line end, which would otherwise stay on the last cell.
    if (end > pos && text[end - 1] == '\r')
        --end;
    record = text.substr(pos, end - pos);
    pos = i + 1;
    return true;
}

// The first three vectors run parallel to the file's columns. For the header
// "line,length,elevation", anOwn is {OwnLine, -1, OwnElevation}, anCase is {-1, ColLength, -1},
// and anFirstCols and anLaterCols are both {1}. Entry k of those last two names the file column
// that feeds cell k of the reader.
struct SHeader {
    std::vector<int> anOwn;  // per file column: OwnColumn, or -1
    std::vector<int> anCase; // per file column: CCaseTable::Column, or -1
    std::vector<std::string> astrUnit;
    std::array<int, OwnCount> anOwnAt{};       // file column of each own column, -1 none
    CCaseTable first, later;                   // readers of the line's first row and of the others
    std::vector<int> anFirstCols, anLaterCols; // file columns fed to each
    std::size_t nFirstExtra = 0, nLaterExtra = 0;
};

std::string ReadHeader(const std::vector<std::string>& cells, SHeader& h) {
    if (cells.size() > static_cast<std::size_t>(CLineTable::kMaxColumns))
        return "more than 64 columns";
    // The array starts out zeroed, and 0 is a valid file column, so absent columns must be set to
    // -1 before anything is looked up.
    h.anOwnAt.fill(-1);
    std::vector<std::string> firstHeader, laterHeader;
    std::vector<bool> seenCase(CCaseTable::ColumnCount, false);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string name, unit;
        if (!CHeaderCell::Split(cells[i], name, unit))
            return "header cell " + MessageQuote(cells[i]) + ": a bad unit bracket";
        int own = -1;
        for (int k = 0; k < OwnCount; ++k)
            if (name == kOwn[k].name)
                own = k;
        h.anOwn.push_back(own);
        // One entry is pushed to each vector for every column to keep them the same length; a case
        // column overwrites its -1 further down.
        h.anCase.push_back(-1);
        h.astrUnit.push_back(unit);
        if (own >= 0) {
            if (h.anOwnAt[static_cast<std::size_t>(own)] >= 0)
                return "column \"" + name + "\" appears twice";
            h.anOwnAt[static_cast<std::size_t>(own)] = static_cast<int>(i);
            if (!kOwn[own].text && !unit.empty()) {
                const std::string m = CQuantityText::CheckUnit(kOwn[own].kind, unit);
                if (!m.empty())
                    return "column \"" + name + "\": " + m;
            } else if (kOwn[own].text && !unit.empty()) {
                return "column \"" + name + "\" takes no unit";
            }
            continue;
        }
        // FindColumn may give a negative number, so the cast value is used only behind the col >=
        // 0 tests. A column that the case table knows but neither list holds is refused as
        // unknown.
        const int col = CCaseTable::FindColumn(name);
        const auto c = static_cast<CCaseTable::Column>(col);
        const bool segment = col >= 0 && IsIn(c, kSegmentCase, std::size(kSegmentCase));
        const bool line = col >= 0 && IsIn(c, kLineCase, std::size(kLineCase));
        if (!segment && !line) {
            if (name == "k")
                return "column \"k\": a line names its fittings in \"fittings\" (\"1 k=0.8\")";
            return "unknown column " + MessageQuote(name) +
                   "; a line file takes line, segment, length, pipe, diameter, duct, annulus, "
                   "part_full, trough, hydraulic_diameter, flow_area, conduit_name, material, "
                   "roughness, elevation, fittings, fixed_loss, fluid, density, viscosity, "
                   "temperature, pressure, volume_flow, mass_flow, outlet_pressure, "
                   "velocity_limit, vapour_pressure, test_state, disable_jst";
        }
        if (seenCase[static_cast<std::size_t>(col)])
            return "column \"" + name + "\" appears twice";
        seenCase[static_cast<std::size_t>(col)] = true;
        const CQuantityText::Kind kind = CCaseTable::ColumnKind(c);
        if (!unit.empty()) {
            const std::string um = kind == CQuantityText::Dimensionless
                                       ? std::string("takes no unit")
                                       : CQuantityText::CheckUnit(kind, unit);
            if (!um.empty())
                return "column \"" + name + "\": " + um;
        }
        h.anCase.back() = col;
        // The whole header cell is passed on, unit bracket included, so that the case reader
        // converts the values itself.
        firstHeader.push_back(cells[i]);
        h.anFirstCols.push_back(static_cast<int>(i));
        if (segment) {
            laterHeader.push_back(cells[i]);
            h.anLaterCols.push_back(static_cast<int>(i));
        }
    }
    // The tag column may be left out when there are at least two columns; the rows then all have a
    // blank tag and form one line.
    if (h.anOwnAt[OwnLine] < 0 && cells.size() < 2)
        return "a line file needs a header of its columns (line, length, pipe, ...)";
    // The case reader needs a given flow to make a case; the line's own is
    // read apart, so a placeholder stands in.
    firstHeader.push_back("volume_flow");
    h.nFirstExtra = 1;
    // Later rows carry no fluid values, so the reader gets density and viscosity placeholders as
    // well as a flow. Their order must match the values that ReadRow appends. No name can clash
    // with a user's column: volume_flow is read apart, and density and viscosity are kept out of
    // laterHeader.
    laterHeader.insert(laterHeader.end(), {"density", "viscosity", "volume_flow"});
    h.nLaterExtra = 3;
    std::string m = h.first.SetHeader(firstHeader);
    if (m.empty())
        m = h.later.SetHeader(laterHeader);
    return m;
}

// A column missing from the header (-1) and a row shorter than the header both count as blank, so
// callers need not tell these cases apart.
bool Blank(const std::vector<std::string>& cells, int col) {
    return col < 0 || static_cast<std::size_t>(col) >= cells.size() ||
           CHeaderCell::Trim(cells[static_cast<std::size_t>(col)]).empty();
}

std::string_view Cell(const std::vector<std::string>& cells, int col) {
    return Blank(cells, col) ? std::string_view()
                             : CHeaderCell::Trim(cells[static_cast<std::size_t>(col)]);
}

// A number of an own column: "" or the message.
std::string OwnNumber(const SHeader& h, const std::vector<std::string>& cells, int own, double& v) {
    // The column must be in the header, because col indexes astrUnit unchecked and -1 would run
    // far outside it. Callers ensure this by testing Blank first.
    const int col = h.anOwnAt[static_cast<std::size_t>(own)];
    const std::string m = CQuantityText::Parse(Cell(cells, col), kOwn[own].kind, v,
                                               h.astrUnit[static_cast<std::size_t>(col)]);
    return m.empty() ? m : std::string(kOwn[own].name) + ": " + m;
}

// The line-level values of a line's first row into line; "" or the message.
std::string ReadLineValues(const SHeader& h, const std::vector<std::string>& cells,
                           const CFlowCase& c, CLine& line) {
    line.m_strFluid = c.m_strFluid;
    line.m_dDensity = c.m_dDensity;
    line.m_dViscosity = c.m_dViscosity;
    line.m_dTemperature = c.m_dTemperature;
    line.m_dPressure = c.m_dPressure;
    line.m_bTestState = c.m_bTestState;
    line.m_bDisableJst = c.m_bDisableJst;
    // The inlet pressure is judged by its cell and not by the value read, so a missing column and
    // an empty cell give the same message.
    int pressureCol = -1;
    for (std::size_t i = 0; i < h.anCase.size(); ++i)
        if (h.anCase[i] == CCaseTable::ColPressure)
            pressureCol = static_cast<int>(i);
    if (Blank(cells, pressureCol))
        return "pressure: the inlet pressure (absolute) is needed on the line's first row";
    // Exactly one of these must be filled. With volume_flow and outlet_pressure both filled, the
    // first is taken into found and the second ends the reading with a message naming both. The
    // sign of the value is not checked here.
    const int given[] = {OwnVolumeFlow, OwnMassFlow, OwnOutletPressure};
    int found = -1;
    for (const int g : given) {
        if (Blank(cells, h.anOwnAt[static_cast<std::size_t>(g)]))
            continue;
        if (found >= 0)
            return std::string("two given quantities: ") + kOwn[found].name + " and " +
                   kOwn[g].name;
        found = g;
        std::string m = OwnNumber(h, cells, g, line.m_dGiven);
        if (!m.empty())
            return m;
    }
    if (found < 0)
        return "no given quantity: one of volume_flow, mass_flow, outlet_pressure on the line's "
               "first row";
    line.m_nGiven = found == OwnVolumeFlow ? CLine::GivenVolumeFlow
                    : found == OwnMassFlow ? CLine::GivenMassFlow
                                           : CLine::GivenOutletPressure;
    for (const int o : {OwnVelocityLimit, OwnVapourPressure}) {
        if (Blank(cells, h.anOwnAt[static_cast<std::size_t>(o)]))
            continue;
        double v = 0;
        std::string m = OwnNumber(h, cells, o, v);
        // Written as !(v > 0) so that a NaN is refused along with zero and negative values.
        if (m.empty() && !(v > 0))
            m = std::string(kOwn[o].name) + ": must be above zero";
        if (!m.empty())
            return m;
        (o == OwnVelocityLimit ? line.m_dVelocityLimit : line.m_dVapourPressure) = v;
    }
    return {};
}

// One row into segment (and, on the line's first row, the line's values).
std::string ReadRow(const SHeader& h, const std::vector<std::string>& cells, bool firstRow,
                    const CFittingLibrary& library, CLine& line, CLineSegment& seg) {
    // The cells must follow the order in which ReadHeader gave the columns to the reader, with the
    // placeholder values last.
    std::vector<std::string> sub;
    const std::vector<int>& cols = firstRow ? h.anFirstCols : h.anLaterCols;
    for (const int col : cols)
        sub.emplace_back(Cell(cells, col));
    if (firstRow) {
        // Fills the placeholder volume_flow. It does not reach the line, since ReadLineValues
        // takes no flow from the case.
        sub.push_back("1");
    } else {
        // Line values belong on the first row only.
        for (std::size_t i = 0; i < h.anCase.size(); ++i)
            if (h.anCase[i] >= 0 &&
                IsIn(static_cast<CCaseTable::Column>(h.anCase[i]), kLineCase,
                     std::size(kLineCase)) &&
                !Blank(cells, static_cast<int>(i)))
                return std::string(
                           CCaseTable::ColumnName(static_cast<CCaseTable::Column>(h.anCase[i]))) +
                       ": a line's value belongs on its first row only (blank here)";
        for (int o = 0; o < OwnCount; ++o)
            if (kOwn[o].lineLevel && !Blank(cells, h.anOwnAt[static_cast<std::size_t>(o)]))
                return std::string(kOwn[o].name) +
                       ": a line's value belongs on its first row only (blank here)";
        // Placeholder values for density, viscosity and volume_flow, in that order. They stay out
        // of the line because line values are copied from the case on the first row only.
        sub.insert(sub.end(), {"1000", "0.001", "1"});
    }
    CFlowCase c;
    std::string m = (firstRow ? h.first : h.later).CellsToCase(sub, c);
    if (!m.empty())
        return m;
    if (firstRow) {
        m = ReadLineValues(h, cells, c, line);
        if (!m.empty())
            return m;
    }
    seg.m_Conduit = CFlowCase();
    seg.m_Conduit.TakeConduit(c);
    seg.m_strLabel = std::string(Cell(cells, h.anOwnAt[OwnSegment]));
    seg.m_dElevation = 0;
    // A blank elevation leaves the segment at 0, and the test also guards OwnNumber against a
    // missing column.
    if (!Blank(cells, h.anOwnAt[OwnElevation])) {
        m = OwnNumber(h, cells, OwnElevation, seg.m_dElevation);
        if (!m.empty())
            return m;
    }
    m = CFittingUse::ParseList(Cell(cells, h.anOwnAt[OwnFittings]), library, seg.m_aFittings);
    if (!m.empty())
        return "fittings: " + m;
    m = CFixedLoss::ParseList(Cell(cells, h.anOwnAt[OwnFixedLoss]), seg.m_aFixedLosses);
    if (!m.empty())
        return "fixed_loss: " + m;
    return {};
}

} // namespace

namespace {

// The header: the first record that is not blank. "" or the message.
std::string ReadHeaderRecord(std::string_view text, std::size_t& pos, std::int64_t& lineNo,
                             SHeader& h) {
    std::string_view record;
    std::int64_t first = 0;
    do {
        if (!NextRecord(text, pos, lineNo, record, first))
            return "empty file: no header";
    } while (CHeaderCell::Trim(record).empty());
    const std::string where = "line " + std::to_string(first) + ": ";
    if (record.size() > CLineTable::kMaxLineBytes)
        return where + "header longer than 64 KiB";
    if (record.find('\0') != std::string_view::npos)
        return where + "not text";
    std::vector<std::string> cells;
    std::string m = CCaseTable::SplitRecord(record, cells, CLineTable::kMaxColumns + 1);
    if (m.empty())
        m = ReadHeader(cells, h);
    return m.empty() ? m : where + m;
}

// A row's cells, or what is wrong with it; split says whether the cells
// could be read at all (then its tag still says which line it is in, even
// when the row is refused).
std::string SplitRow(std::string_view record, const SHeader& h, std::vector<std::string>& cells,
                     bool& split) {
    cells.clear();
    split = false;
    if (record.size() > CLineTable::kMaxLineBytes)
        return "row longer than 64 KiB";
    std::string m = CCaseTable::SplitRecord(record, cells, CLineTable::kMaxColumns + 1);
    if (!m.empty())
        return m;
    // Set before the remaining checks, so that a row refused for a NUL byte or too many cells is
    // still charged to the line its own tag names.
    split = true;
    if (record.find('\0') != std::string_view::npos)
        return "not text";
    // Fewer cells than the header are accepted; the missing ones read as blank.
    if (cells.size() > h.anOwn.size())
        return std::to_string(cells.size()) + " cells, more than the header's " +
               std::to_string(h.anOwn.size());
    return {};
}

} // namespace

// An empty return means that the table could be read, not that every line is good: the caller must
// look at strError of each entry in lines. Entries keep the order in which the lines begin in the
// text.
std::string CLineTable::ReadText(std::string_view text, const CFittingLibrary& library,
                                 std::vector<SLineRead>& lines) {
    lines.clear();
    // A UTF-8 byte order mark would otherwise become part of the first column's name, which would
    // then not be recognised.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t pos = 0;
    std::int64_t lineNo = 0, first = 0;
    SHeader h;
    const std::string m = ReadHeaderRecord(text, pos, lineNo, h);
    if (!m.empty())
        return m;
    const int tagCol = h.anOwnAt[OwnLine];

    std::string_view record;
    std::vector<std::string> cells;
    SLineRead* current = nullptr;
    std::unordered_set<std::string> seen; // tags of the lines so far, for a repeated tag
    std::int64_t rows = 0;
    while (NextRecord(text, pos, lineNo, record, first)) {
        if (CHeaderCell::Trim(record).empty())
            continue;
        ++rows;
        const std::string where = "line " + std::to_string(first) + ": ";
        bool split = false;
        std::string error = SplitRow(record, h, cells, split);
        if (!error.empty())
            error = where + error;
        // Which line the row belongs to: a new tag starts one, a blank tag
        // continues the current one.
        const std::string tag = split ? std::string(Cell(cells, tagCol)) : std::string();
        // With the tags A, blank, A, B, A, the first three rows form one line, B starts the
        // second, and the last A starts a third entry that is refused as a repeat. A row whose
        // cells could not be split has no tag, so it counts against the current line, or opens an
        // untagged one if there is none yet.
        const bool starts = !current || (!tag.empty() && tag != current->line.m_strTag);
        if (starts) {
            lines.emplace_back();
            // Growing the vector may move its elements, so the pointer is taken anew after each
            // emplace_back.
            current = &lines.back();
            current->nFirstRow = first;
            current->line.m_strTag = tag;
            if (!tag.empty() && !seen.insert(tag).second)
                current->strError = where + "line \"" + tag +
                                    "\" appears again: the rows of one line must be consecutive";
        }
        // This comes after the tag test, so a new tag still opens its own line after a refused
        // one. It also keeps the first error of a line from being overwritten.
        if (!current->strError.empty())
            continue; // the line is refused already; its other rows are skipped
        if (error.empty() && current->line.m_aSegments.size() >= kMaxSegments)
            error = where + "more than 100000 segments in one line";
        CLineSegment seg;
        if (error.empty()) {
            // If the first row fails, the whole line is refused, so later rows are never added to
            // a line that lacks its fluid and given values.
            error = ReadRow(h, cells, starts, library, current->line, seg);
            if (!error.empty())
                error = where + error;
        }
        if (!error.empty()) {
            current->strError = error;
            // A refused line keeps its tag, first row and message but no segments, so a partly
            // read line cannot pass for a shorter one.
            current->line.m_aSegments.clear();
            continue;
        }
        current->line.m_aSegments.push_back(std::move(seg));
    }
    // Refused rows are counted too, so this message means that nothing but blank records followed
    // the header.
    if (rows == 0)
        return "no rows";
    return {};
}

// A file of exactly maxBytes is accepted. If the file cannot be opened or is too large, lines is
// left as it was, since ReadText is what clears it.
std::string CLineTable::ReadFile(const std::string& path, const CFittingLibrary& library,
                                 std::vector<SLineRead>& lines, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot read \"" + path + "\"";
    std::string text;
    char buf[65536];
    // The last, partial read sets the stream's fail state but still delivers bytes, which the
    // gcount test picks up. A file of 100000 bytes gives 65536, then 34464, then 0, which ends the
    // loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so an oversized file is given up at most one buffer past the
        // limit instead of being read whole.
        if (text.size() > maxBytes)
            return "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
    }
    return ReadText(text, library, lines);
}
