/*
 * Turns the text of a comma-separated table into flow cases, and one case back into such a text.
 * The header comes first: ParseHeaderCells matches each header cell to a known column and stores
 * the match and its unit by cell position. CellsToCaseOf then walks a row's cells by those same
 * positions, converts each value and checks that the row as a whole makes one case. It is const
 * and changes just the case it is given, so rows can be converted on several threads while the
 * header stays as it is. CaseCells goes the other way and needs no table.
 */
#include "batch/CaseTable.h"

#include "batch/CaseTableColumns.h"
#include "batch/CsvText.h"
#include "batch/MessageQuote.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

using casetable::ColumnInfo;
using casetable::kColumns;
using casetable::kResults;
using csvtext::Trim;

namespace {

// The unit part of a "number unit" text ("" when there is none).
std::string_view UnitPart(std::string_view s) {
    s = Trim(s);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Skips digits and points without checking that they form a number; that is left to
    // CQuantityText. A text with no number at all comes back whole.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'))
        ++i;
    // An 'e' belongs to the number only when digits follow, with or without a sign. "5e-3 m" moves
    // i from 1 to 4 and leaves "m", while in "2 ell" or "2ell" the 'e' stays part of the unit.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    return Trim(s.substr(i));
}

// Folds ASCII letters only, so the result does not depend on the locale. Hyphens and blanks become
// underscores, which lets "Volume Flow" and "volume-flow" both match "volume_flow".
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c == '-' || c == ' ')
            c = '_';
    }
    return r;
}

// Leaves value untouched when it returns false, so the caller has to test the result before using
// it.
bool ParseFlag(std::string_view text, std::int16_t& value) {
    const std::string t = Lower(Trim(text));
    if (t == "1" || t == "yes" || t == "true" || t == "on") {
        value = 1;
        return true;
    }
    if (t == "0" || t == "no" || t == "false" || t == "off") {
        value = 0;
        return true;
    }
    return false;
}

} // namespace

CCaseTable::CCaseTable()
    : m_pIn(nullptr), m_nLine(0), m_nRows(0), m_nDigits(0), m_abResultSI{}, m_nBufferPos(0),
      m_bEof(true) {
    // The result unit arrays are indexed in step with kResults, so a result column added there
    // without raising kResultColumns must not compile.
    static_assert(std::size(kResults) == kResultColumns);
    // Gives the result columns their units before any header has been read.
    ChooseResultUnits();
}

const char* CCaseTable::ColumnName(Column c) {
    return c >= 0 && c < ColumnCount ? kColumns[c].name : "";
}

CQuantityText::Kind CCaseTable::ColumnKind(Column c) {
    return c >= 0 && c < ColumnCount ? kColumns[c].kind : CQuantityText::Dimensionless;
}

// The index found is used as a Column value, so the entries of kColumns must stand in the order of
// the enum.
int CCaseTable::FindColumn(std::string_view name) {
    const std::string n = Lower(Trim(name));
    for (int i = 0; i < ColumnCount; ++i)
        if (n == kColumns[i].name)
            return i;
    return -1;
}

const std::string& CCaseTable::ColumnUnit(Column c) const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return c >= 0 && c < ColumnCount ? m_astrColumnUnit[c] : none;
}

// Replaces what an earlier header left. m_anColumn and m_astrUnit run parallel to the header
// cells, and -1 marks a cell that is no known column. Returns at the first bad cell with its
// message.
std::string CCaseTable::ParseHeaderCells(const std::vector<std::string>& cells) {
    m_astrHeader = cells;
    m_anColumn.assign(cells.size(), -1);
    m_astrUnit.assign(cells.size(), {});
    for (std::string& u : m_astrColumnUnit)
        u.clear();
    // The column units have just been cleared, so an early return below does not leave result
    // units that came from the previous header.
    ChooseResultUnits();
    bool seen[ColumnCount] = {};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string_view cell = Trim(cells[i]);
        std::string_view name = cell, unit;
        const std::size_t open = cell.find('[');
        if (open != std::string_view::npos) {
            // The '[' was found, so the cell is not empty and back() is valid. Ending in ']' also
            // means at least two characters from open on, so the length below cannot wrap: "length
            // [m]" has open 7 and size 10, which gives one character from position 8.
            if (cell.back() != ']')
                return "header cell " + MessageQuote(cell) +
                       ": a unit is written as \"name [unit]\"";
            name = Trim(cell.substr(0, open));
            unit = Trim(cell.substr(open + 1, cell.size() - open - 2));
            // The search took the first '[' and the last ']', so "length [m] [ft]" yields "m] [ft"
            // and is caught here.
            if (unit.find_first_of("[]") != std::string_view::npos)
                return "header cell " + MessageQuote(cell) +
                       ": a unit is written as \"name [unit]\"";
        }
        // The brackets are checked before the name is looked up, so a malformed unit is refused in
        // a user's own column too.
        const int col = FindColumn(name);
        if (col < 0)
            continue; // a column of the user's own (service, notes, tag): carried through
        // Only known columns are tracked, so names of the user's own may repeat.
        if (seen[col])
            return "column \"" + std::string(kColumns[col].name) + "\" appears twice";
        seen[col] = true;
        if (!unit.empty()) {
            if (kColumns[col].text)
                return "column \"" + std::string(kColumns[col].name) + "\" takes no unit, not " +
                       MessageQuote(unit);
            const std::string message = CQuantityText::CheckUnit(kColumns[col].kind, unit);
            if (!message.empty())
                return "column \"" + std::string(kColumns[col].name) + "\": " + message;
        }
        m_anColumn[i] = col;
        // The unit is kept twice: by cell position for converting rows, and by column for
        // ColumnUnit, whatever the order of the header.
        m_astrUnit[i] = std::string(unit);
        m_astrColumnUnit[col] = std::string(unit);
    }
    ChooseResultUnits();
    return {};
}

std::string CCaseTable::SetHeader(const std::vector<std::string>& cells) {
    if (cells.size() > static_cast<std::size_t>(kMaxColumns))
        return "the header has more than " + std::to_string(kMaxColumns) + " columns";
    return ParseHeaderCells(cells);
}

std::string CCaseTable::ReadHeader() {
    std::string record, error;
    std::int64_t line = 0;
    // Blank lines before the header are skipped.
    do {
        if (!NextRecord(record, line, error))
            return "the input is empty: no header row";
        if (!error.empty())
            return "header: " + error;
    } while (Trim(record).empty());
    // A byte-order mark, as spreadsheet programs write it, is no part of
    // the first name.
    if (record.rfind("\xEF\xBB\xBF", 0) == 0)
        record.erase(0, 3);
    // Without this test a semicolon-separated header would pass as one long unknown name. A header
    // that also holds a comma goes on to the splitter.
    if (record.find(',') == std::string::npos && record.find(';') != std::string::npos)
        return "header: the columns are separated by commas, not semicolons";
    std::vector<std::string> cells;
    const std::string message = SplitRecord(record, cells, kMaxColumns);
    // The cell limit is recognised by the opening words of SplitRecord's message, so a change of
    // that wording has to be made here as well.
    if (!message.empty())
        return message.rfind("more than", 0) == 0
                   ? "the header has more than " + std::to_string(kMaxColumns) + " columns"
                   : "header: " + message;
    return ParseHeaderCells(cells);
}

// Both overloads share one template, so cells held as views are converted without first being
// copied into strings.
std::string CCaseTable::CellsToCase(const std::vector<std::string>& cells, CFlowCase& c) const {
    return CellsToCaseOf(cells, c);
}

std::string CCaseTable::CellsToCase(const std::vector<std::string_view>& cells,
                                    CFlowCase& c) const {
    return CellsToCaseOf(cells, c);
}

template <class Cells>
std::string CCaseTable::CellsToCaseOf(const Cells& cells, CFlowCase& c) const {
    // Starts from a fresh case, so nothing of an earlier row survives. After an error the case may
    // be partly filled and counts for nothing.
    c = CFlowCase();
    // The name of the first conduit column and of the first given quantity met, null until then. A
    // second one is refused with both names in the message.
    const char* conduit = nullptr;
    const char* given = nullptr;
    bool hasFlowArea = false, hasHydraulic = false, hasDensity = false, hasViscosity = false,
         hasRoughness = false, hasLength = false;
    // A short row is treated as if its remaining cells were blank; cells beyond the header have no
    // column and are not looked at.
    const std::size_t n = std::min(cells.size(), m_anColumn.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view cell = Trim(cells[i]);
        // A blank cell counts as not given, so a table may have both a pipe and a diameter column
        // as long as each row fills one of them.
        if (cell.empty())
            continue;
        const int col = m_anColumn[i];
        if (col < 0)
            continue;
        const ColumnInfo& info = kColumns[col];
        const std::string& unit = m_astrUnit[i];
        const auto where = [&info] { return std::string(info.name) + ": "; };
        // Shared by the helpers below: number() writes v and setGiven() stores it, so number() has
        // to run first.
        double v = 0;
        auto number = [&](CQuantityText::Kind kind) -> std::string {
            // "nan" reads as a value that is not a number: the solver refuses
            // it with its own status, naming the column.
            if (cell.size() == 3 && (cell[0] | 0x20) == 'n' && (cell[1] | 0x20) == 'a' &&
                (cell[2] | 0x20) == 'n') {
                v = std::numeric_limits<double>::quiet_NaN();
                return {};
            }
            // A bare number in a column without a unit, as most are, is
            // read here without the unit rules (the same value Parse gives).
            if (unit.empty() && cell.size() <= CQuantityText::kMaxTextLength &&
                CQuantityText::ParseNumber(cell, v))
                return {};
            const std::string m = CQuantityText::Parse(cell, kind, v, unit);
            return m.empty() ? m : where() + m;
        };
        auto setConduit = [&](std::int16_t kind) -> std::string {
            if (conduit)
                return std::string("two conduits given: ") + conduit + " and " + info.name;
            conduit = info.name;
            c.m_nConduit = kind;
            return {};
        };
        auto setGiven = [&](CFlowCase::Given mode) -> std::string {
            if (given)
                return std::string("two given quantities: ") + given + " and " + info.name;
            given = info.name;
            c.SetGiven(mode, v);
            return {};
        };
        std::string m;
        switch (col) {
        case ColLength:
            if ((m = number(info.kind)).empty()) {
                c.m_dLength = v;
                hasLength = true;
            }
            break;
        case ColPipe:
            // The conduit is claimed before the name is stored, so a second conduit in the row
            // does not overwrite anything.
            if ((m = setConduit(CFlowCase::CataloguePipe)).empty())
                c.m_strPipe.assign(cell);
            break;
        case ColDiameter:
            // The number is checked before the conduit is claimed, so a bad value is reported
            // ahead of a conflict with another conduit.
            if ((m = number(info.kind)).empty() && (m = setConduit(CFlowCase::RoundPipe)).empty())
                c.m_dDiameter = v;
            break;
        case ColRoughness:
            if ((m = number(info.kind)).empty()) {
                c.m_dRoughness = v;
                hasRoughness = true;
            }
            break;
        case ColMaterial:
            c.m_strMaterial.assign(cell);
            break;
        case ColFluid:
            c.m_strFluid.assign(cell);
            break;
        case ColDensity:
            if ((m = number(info.kind)).empty()) {
                c.m_dDensity = v;
                hasDensity = true;
            }
            break;
        case ColViscosity:
            if ((m = number(info.kind)).empty()) {
                c.m_dViscosity = v;
                hasViscosity = true;
            }
            break;
        case ColTemperature:
            if ((m = number(info.kind)).empty())
                c.m_dTemperature = v;
            break;
        case ColPressure:
            if ((m = number(info.kind)).empty())
                c.m_dPressure = v;
            break;
        case ColK:
            if ((m = number(info.kind)).empty())
                c.m_dKFactor = v;
            break;
        case ColDuct:
        case ColAnnulus:
        case ColPartFull:
        case ColTrough: {
            const std::size_t want = col == ColTrough ? 3 : 2;
            std::vector<std::string_view> parts;
            std::size_t start = 0;
            // Stops one part past the wanted count, enough to know there are too many: "1,2,3,4"
            // for a duct ends with three parts. At the last part comma is npos, and substr cuts
            // the length to what is left.
            for (;;) {
                const std::size_t comma = cell.find(',', start);
                parts.push_back(Trim(cell.substr(start, comma - start)));
                if (comma == std::string_view::npos || parts.size() > want)
                    break;
                start = comma + 1;
            }
            if (parts.size() != want) {
                m = where() + "give " +
                    (col == ColTrough     ? std::string("width, height and angle")
                     : col == ColAnnulus  ? std::string("outer and inner diameter")
                     : col == ColPartFull ? std::string("diameter and liquid height")
                                          : std::string("width and height")) +
                    " separated by commas, not " + MessageQuote(cell);
                break;
            }
            // A unit written after the last length applies to all lengths.
            std::string shared = unit;
            // The third part of a trough is an angle, and its unit must not be taken for that of
            // the width and height.
            const std::size_t lengths = col == ColTrough ? 2 : want;
            for (std::size_t k = 0; k < lengths; ++k)
                if (!UnitPart(parts[k]).empty())
                    shared = std::string(UnitPart(parts[k]));
            for (std::size_t k = 0; k < want && m.empty(); ++k) {
                const bool angle = k == 2;
                // The angle is parsed without a default unit, because the header's unit applies to
                // the lengths.
                const std::string pm = CQuantityText::Parse(
                    parts[k], angle ? CQuantityText::Angle : CQuantityText::Length, v,
                    angle ? std::string_view() : std::string_view(shared));
                if (!pm.empty())
                    m = where() + pm;
                else
                    c.m_dDim[k] = v;
            }
            if (m.empty())
                m = setConduit(col == ColDuct       ? CFlowCase::Duct
                               : col == ColAnnulus  ? CFlowCase::Annulus
                               : col == ColPartFull ? CFlowCase::PartFull
                                                    : CFlowCase::Trough);
            break;
        }
        case ColHydraulicDiameter:
            if ((m = number(info.kind)).empty() &&
                (m = setConduit(CFlowCase::HydraulicArea)).empty()) {
                // Shares m_dDiameter with the round pipe; the conduit kind tells which diameter it
                // is. The flow area claims no conduit and is paired with this column after the
                // loop.
                c.m_dDiameter = v;
                hasHydraulic = true;
            }
            break;
        case ColFlowArea:
            if ((m = number(info.kind)).empty()) {
                c.m_dFlowArea = v;
                hasFlowArea = true;
            }
            break;
        case ColConduitName:
            c.m_strConduitName.assign(cell);
            break;
        case ColTestState:
        case ColDisableJst: {
            std::int16_t flag = 0;
            if (!ParseFlag(cell, flag))
                m = where() + "give 1 or 0 (yes or no), not " + MessageQuote(cell);
            else if (col == ColTestState)
                c.m_bTestState = flag;
            else
                c.m_bDisableJst = flag;
            break;
        }
        case ColVolumeFlow:
        case ColMassFlow:
        case ColVelocity:
        case ColPressureDrop:
            // The cell's own unit is looked at first and the header's only when the cell has none,
            // the same precedence as for its value.
            if (col == ColPressureDrop &&
                CQuantityText::IsGaugeUnit(UnitPart(cell).empty() ? std::string_view(unit)
                                                                  : UnitPart(cell))) {
                m = where() +
                    "a pressure drop is a difference and has no gauge: give bar, kPa "
                    "or psi, not " +
                    MessageQuote(UnitPart(cell).empty() ? std::string_view(unit) : UnitPart(cell));
                break;
            }
            if ((m = number(info.kind)).empty())
                m = setGiven(static_cast<CFlowCase::Given>(CFlowCase::GivenVolumeFlow +
                                                           (col - ColVolumeFlow)));
            break;
        // The row label lands here: it stays in the row's cells and does not touch the case.
        default:
            break;
        }
        // The first problem ends the row, so one message is given per row, for the leftmost bad
        // cell.
        if (!m.empty())
            return m;
    }
    // These checks wait for the end of the loop because the columns may come in any order.
    if (!conduit)
        return "no conduit: give one of pipe, diameter, duct, annulus, part_full, trough, "
               "hydraulic_diameter";
    // Either both or neither. A flow_area beside a plain diameter is refused here as well.
    if (hasHydraulic != hasFlowArea)
        return "hydraulic_diameter and flow_area go together";
    if (hasRoughness && c.HasMaterial())
        return "give roughness or material, not both";
    if (c.HasFluidRecord() && (hasDensity || hasViscosity))
        return "give fluid or density and viscosity, not both";
    if (!given)
        return "no given quantity: give one of volume_flow, mass_flow, velocity, pressure_drop";
    // A missing length, roughness, density or viscosity is no error at this point; it is recorded
    // as a bit and the row still succeeds. A material covers the roughness, and a fluid record
    // covers density and viscosity, so a row with a fluid but no roughness or material and no
    // length gets two bits.
    c.m_nMissing = static_cast<std::int16_t>(
        (hasLength ? 0 : CFlowCase::MissingLength) |
        (hasRoughness || c.HasMaterial() ? 0 : CFlowCase::MissingRoughness) |
        (hasDensity || c.HasFluidRecord() ? 0 : CFlowCase::MissingDensity) |
        (hasViscosity || c.HasFluidRecord() ? 0 : CFlowCase::MissingViscosity));
    return {};
}

// Writes only the columns the case uses, since CellsToCaseOf refuses a row with two conduits, two
// given quantities, or both a record and the values it replaces.
void CCaseTable::CaseCells(const CFlowCase& c, std::vector<std::string>& header,
                           std::vector<std::string>& cells) {
    header.clear();
    cells.clear();
    auto add = [&](Column col, const std::string& value) {
        std::string h = kColumns[col].name;
        // The values are written bare, so the header has to name their SI unit. Text columns and
        // kinds whose SI unit is empty get no brackets.
        const char* si = CQuantityText::SIUnit(kColumns[col].kind);
        if (!kColumns[col].text && *si)
            h += std::string(" [") + si + "]";
        header.push_back(h);
        cells.push_back(value);
    };
    auto num = [](double v) { return CQuantityText::FormatNumber(v); };
    switch (c.m_nConduit) {
    case CFlowCase::CataloguePipe:
        add(ColPipe, c.m_strPipe);
        break;
    case CFlowCase::RoundPipe:
        add(ColDiameter, num(c.m_dDiameter));
        break;
    case CFlowCase::Duct:
        add(ColDuct, num(c.m_dDim[0]) + "," + num(c.m_dDim[1]));
        break;
    case CFlowCase::Annulus:
        add(ColAnnulus, num(c.m_dDim[0]) + "," + num(c.m_dDim[1]));
        break;
    case CFlowCase::PartFull:
        add(ColPartFull, num(c.m_dDim[0]) + "," + num(c.m_dDim[1]));
        break;
    case CFlowCase::Trough:
        // The header's unit covers the first two numbers; the angle is written bare and read back
        // without a default unit.
        add(ColTrough, num(c.m_dDim[0]) + "," + num(c.m_dDim[1]) + "," + num(c.m_dDim[2]));
        break;
    case CFlowCase::HydraulicArea:
        add(ColHydraulicDiameter, num(c.m_dDiameter));
        add(ColFlowArea, num(c.m_dFlowArea));
        if (!c.m_strConduitName.empty())
            add(ColConduitName, c.m_strConduitName);
        break;
    default:
        break;
    }
    if (c.HasMaterial())
        add(ColMaterial, c.m_strMaterial);
    else
        add(ColRoughness, num(c.m_dRoughness));
    if (c.HasFluidRecord()) {
        add(ColFluid, c.m_strFluid);
    } else {
        add(ColDensity, num(c.m_dDensity));
        add(ColViscosity, num(c.m_dViscosity));
    }
    add(ColTemperature, num(c.m_dTemperature));
    add(ColPressure, num(c.m_dPressure));
    add(ColLength, num(c.m_dLength));
    add(ColK, num(c.m_dKFactor));
    // A mode outside the four adds no given column, and a row without one is refused when it is
    // converted back.
    if (c.m_nInputMode >= CFlowCase::GivenVolumeFlow &&
        c.m_nInputMode <= CFlowCase::GivenPressureDrop)
        add(static_cast<Column>(ColVolumeFlow + (c.m_nInputMode - CFlowCase::GivenVolumeFlow)),
            num(c.m_dGiven));
    add(ColTestState, c.m_bTestState ? "1" : "0");
    add(ColDisableJst, c.m_bDisableJst ? "1" : "0");
}

// Header and values go through QuoteCell because a duct, annulus, part_full or trough cell holds
// commas of its own: 0.3 by 0.2 is written as "0.3,0.2" in quotes and stays one cell.
std::string CCaseTable::CaseText(const CFlowCase& c) {
    std::vector<std::string> header, cells;
    CaseCells(c, header, cells);
    std::string out;
    for (std::size_t i = 0; i < header.size(); ++i)
        out += (i ? "," : "") + QuoteCell(header[i]);
    out += '\n';
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? "," : "") + QuoteCell(cells[i]);
    out += '\n';
    return out;
}

// Uses a table of its own and assigns c at the very end, so on any message the caller's case is
// unchanged.
std::string CCaseTable::ReadCaseText(std::string_view text, CFlowCase& c) {
    CCaseTable table;
    std::vector<SRow> rows;
    const std::string message = table.ReadText(text, rows);
    if (!message.empty())
        return message;
    // The row count is checked before the row's own error, so with two rows the count is reported
    // even if the first is faulty.
    if (rows.size() != 1)
        return "a case file holds one row, this one " + std::to_string(rows.size());
    if (!rows[0].strError.empty())
        return rows[0].strError;
    c = rows[0].flowCase;
    return {};
}
