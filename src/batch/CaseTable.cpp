#include "batch/CaseTable.h"

#include "batch/MessageQuote.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

struct ColumnInfo {
    const char* name;
    CQuantityText::Kind kind;
    bool text; // a name, not a number
};

const ColumnInfo kColumns[CCaseTable::ColumnCount] = {
    {"length", CQuantityText::Length, false},
    {"pipe", CQuantityText::Dimensionless, true},
    {"diameter", CQuantityText::Length, false},
    {"roughness", CQuantityText::Length, false},
    {"material", CQuantityText::Dimensionless, true},
    {"fluid", CQuantityText::Dimensionless, true},
    {"density", CQuantityText::Density, false},
    {"viscosity", CQuantityText::Viscosity, false},
    {"temperature", CQuantityText::Temperature, false},
    {"pressure", CQuantityText::Pressure, false},
    {"k", CQuantityText::Dimensionless, false},
    {"duct", CQuantityText::Length, false},
    {"annulus", CQuantityText::Length, false},
    {"part_full", CQuantityText::Length, false},
    {"trough", CQuantityText::Length, false},
    {"hydraulic_diameter", CQuantityText::Length, false},
    {"flow_area", CQuantityText::Area, false},
    {"conduit_name", CQuantityText::Dimensionless, true},
    {"test_state", CQuantityText::Dimensionless, true},
    {"disable_jst", CQuantityText::Dimensionless, true},
    {"volume_flow", CQuantityText::VolumeFlow, false},
    {"mass_flow", CQuantityText::MassFlow, false},
    {"velocity", CQuantityText::Velocity, false},
    {"pressure_drop", CQuantityText::Pressure, false},
    {"line", CQuantityText::Dimensionless, true},
};

// The results, after the input columns: name, kind, the input column whose
// unit they take by default (-1: none).
struct ResultColumn {
    const char* name;
    CQuantityText::Kind kind;
    int input;
};
const ResultColumn kResults[] = {
    {"out_volume_flow", CQuantityText::VolumeFlow, CCaseTable::ColVolumeFlow},
    {"out_mass_flow", CQuantityText::MassFlow, CCaseTable::ColMassFlow},
    {"out_velocity", CQuantityText::Velocity, CCaseTable::ColVelocity},
    {"out_pressure_drop", CQuantityText::Pressure, CCaseTable::ColPressureDrop},
    {"reynolds", CQuantityText::KindCount, -1},
    {"regime", CQuantityText::KindCount, -1},
    {"fanning", CQuantityText::KindCount, -1},
    {"out_density", CQuantityText::Density, CCaseTable::ColDensity},
    {"out_viscosity", CQuantityText::Viscosity, CCaseTable::ColViscosity},
    {"out_temperature", CQuantityText::Temperature, CCaseTable::ColTemperature},
    {"out_pressure", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"out_hydraulic_diameter", CQuantityText::Length, CCaseTable::ColDiameter},
    {"out_flow_area", CQuantityText::Area, CCaseTable::ColFlowArea},
    {"status", CQuantityText::KindCount, -1},
    {"message", CQuantityText::KindCount, -1},
    {"warning", CQuantityText::KindCount, -1},
    {"warning_code", CQuantityText::KindCount, -1},
    {"note", CQuantityText::KindCount, -1},
    {"note_code", CQuantityText::KindCount, -1},
    {"range_reset", CQuantityText::KindCount, -1},
    {"given_temperature", CQuantityText::Temperature, CCaseTable::ColTemperature},
    {"given_pressure", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"compressibility", CQuantityText::KindCount, -1},
    {"compressibility_ratio", CQuantityText::KindCount, -1},
    // The phase at the given state and a gas line's compressible solution.
    {"phase", CQuantityText::KindCount, -1},
    {"saturation_pressure", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"out_mass_flow_compressible", CQuantityText::MassFlow, CCaseTable::ColMassFlow},
    {"out_pressure_drop_compressible", CQuantityText::Pressure, CCaseTable::ColPressureDrop},
    {"outlet_pressure_compressible", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"outlet_velocity_compressible", CQuantityText::Velocity, CCaseTable::ColVelocity},
    {"choked_mass_flow", CQuantityText::MassFlow, CCaseTable::ColMassFlow},
};
// Where the columns of the phase and the compressible solution start.
constexpr std::size_t kPhaseColumn = 24;
// Where the columns after the warning start in kResults.
constexpr std::size_t kGivenTemperatureColumn = 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// True when bytes form valid UTF-8 without NUL.
bool IsText(std::string_view s, std::string& why) {
    for (std::size_t i = 0; i < s.size();) {
        // Eight plain ASCII bytes without a NUL at a time, as most text is.
        if (i + 8 <= s.size()) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, sizeof w);
            constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            if (((w | ((w - kLow) & ~w)) & kHigh) == 0) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) {
            why = "a NUL byte";
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n = -1;
        if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3;
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) {
            why = "bytes that are not UTF-8";
            return false;
        }
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) {
                why = "bytes that are not UTF-8";
                return false;
            }
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

// The unit part of a "number unit" text ("" when there is none).
std::string_view UnitPart(std::string_view s) {
    s = Trim(s);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'))
        ++i;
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

// True when s holds a or b: one pass, where find_first_of would look every
// byte up in its set.
bool Holds(std::string_view s, char a, char b) {
    return !s.empty() && (std::memchr(s.data(), a, s.size()) || std::memchr(s.data(), b, s.size()));
}

// A one-line form of a message for a table cell.
std::string OneLine(const std::string& s) {
    if (!Holds(s, '\r', '\n'))
        return s;
    std::string r;
    for (char c : s) {
        if (c == '\n' || c == '\r') {
            if (!r.empty() && r.back() != ' ')
                r += ' ';
        } else {
            r += c;
        }
    }
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

} // namespace

CCaseTable::CCaseTable()
    : m_pIn(nullptr), m_nLine(0), m_nRows(0), m_nDigits(0), m_abResultSI{}, m_nBufferPos(0),
      m_bEof(true) {
    static_assert(std::size(kResults) == kResultColumns);
    ChooseResultUnits();
}

const char* CCaseTable::ColumnName(Column c) {
    return c >= 0 && c < ColumnCount ? kColumns[c].name : "";
}

CQuantityText::Kind CCaseTable::ColumnKind(Column c) {
    return c >= 0 && c < ColumnCount ? kColumns[c].kind : CQuantityText::Dimensionless;
}

int CCaseTable::FindColumn(std::string_view name) {
    const std::string n = Lower(Trim(name));
    for (int i = 0; i < ColumnCount; ++i)
        if (n == kColumns[i].name)
            return i;
    return -1;
}

const std::string& CCaseTable::ColumnUnit(Column c) const {
    static const std::string none;
    return c >= 0 && c < ColumnCount ? m_astrColumnUnit[c] : none;
}

void CCaseTable::Attach(std::istream& in) {
    m_pIn = &in;
    m_nLine = 0;
    m_nRows = 0;
    m_strBuffer.clear();
    m_nBufferPos = 0;
    m_bEof = false;
}

bool CCaseTable::NextRecord(std::string& record, std::int64_t& line, std::string& error,
                            bool checkText) {
    record.clear();
    error.clear();
    // Where the scan is within the record: only a quote that opens a cell
    // starts a quoted cell, so a stray quote never swallows the next lines.
    enum { CellStart, Unquoted, Quoted, QuoteInQuoted } state = CellStart;
    bool tooLong = false, any = false;
    line = m_nLine + 1;
    // The last quote that opened a cell: where in the record, on which line,
    // in which cell. A quote never closed would take every line after it
    // into one cell; it is found at the limit or at the end of the input.
    std::size_t quoteAt = 0, cell = 1, quoteCell = 0;
    std::int64_t quoteLine = 0;
    for (;;) {
        if (m_nBufferPos >= m_strBuffer.size()) {
            if (m_bEof || !m_pIn)
                break;
            m_strBuffer.resize(64 * 1024);
            m_pIn->read(m_strBuffer.data(), static_cast<std::streamsize>(m_strBuffer.size()));
            m_strBuffer.resize(static_cast<std::size_t>(m_pIn->gcount()));
            m_nBufferPos = 0;
            if (m_strBuffer.empty()) {
                m_bEof = true;
                break;
            }
        }
        any = true;
        const char* p = m_strBuffer.data() + m_nBufferPos;
        const char* end = m_strBuffer.data() + m_strBuffer.size();
        // Most rows hold no quote: the line end alone decides, found at once.
        if (state == CellStart && record.empty()) {
            const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (nl) {
                const char* e = static_cast<const char*>(nl);
                const auto len = static_cast<std::size_t>(e - p);
                if (len <= kMaxLineBytes && !std::memchr(p, '"', len)) {
                    record.assign(p, len);
                    m_nBufferPos += len + 1;
                    ++m_nLine;
                    break;
                }
            }
        }
        const char* q = p;
        bool ended = false;
        for (; q < end; ++q) {
            const char ch = *q;
            if (ch == '\n') {
                if (state != Quoted || tooLong) {
                    ended = true;
                    break;
                }
                ++m_nLine;
                continue;
            }
            switch (state) {
            case CellStart:
                state = ch == '"'                              ? Quoted
                        : ch == ',' || ch == ' ' || ch == '\t' ? CellStart
                                                               : Unquoted;
                if (state == Quoted) {
                    quoteAt = record.size() + static_cast<std::size_t>(q - p);
                    quoteLine = m_nLine + 1;
                    quoteCell = cell;
                }
                break;
            case Unquoted:
                if (ch == ',')
                    state = CellStart;
                break;
            case Quoted:
                if (ch == '"')
                    state = QuoteInQuoted;
                break;
            case QuoteInQuoted:
                state = ch == '"' ? Quoted : ch == ',' ? CellStart : Unquoted;
                break;
            }
            if (ch == ',' && state == CellStart)
                ++cell;
        }
        if (!tooLong) {
            record.append(p, static_cast<std::size_t>(q - p));
            m_nBufferPos = static_cast<std::size_t>(q - m_strBuffer.data());
            if (record.size() > kMaxLineBytes && state == Quoted &&
                UnclosedQuote(record, quoteAt, quoteLine, quoteCell, error))
                return true;
            if (record.size() > kMaxLineBytes) {
                tooLong = true;
                record.clear();
                record.shrink_to_fit();
            }
        }
        m_nBufferPos = static_cast<std::size_t>(q - m_strBuffer.data());
        if (ended) {
            ++m_nBufferPos; // the line end
            ++m_nLine;
            break;
        }
    }
    if (!any)
        return false;
    if (state == Quoted && !tooLong && UnclosedQuote(record, quoteAt, quoteLine, quoteCell, error))
        return true;
    if (tooLong) {
        error = "line " + std::to_string(line) + " is longer than " +
                std::to_string(kMaxLineBytes) + " bytes";
        return true;
    }
    if (!record.empty() && record.back() == '\r')
        record.pop_back();
    std::string why;
    if (checkText && !IsText(record, why))
        error = "line " + std::to_string(line) + " is not text (" + why + ")";
    return true;
}

bool CCaseTable::UnclosedQuote(std::string& record, std::size_t quoteAt, std::int64_t quoteLine,
                               std::size_t quoteCell, std::string& error) {
    const std::size_t nl = record.find('\n', quoteAt);
    if (nl == std::string::npos)
        return false; // on the last line: the cell splitter says so
    // The record ends with the line the quote opened on; the lines after it
    // go back to be read again as rows of their own.
    std::string_view open = std::string_view(record).substr(quoteAt, nl - quoteAt);
    if (!open.empty() && open.back() == '\r')
        open.remove_suffix(1);
    const bool cut = open.size() > 24;
    if (cut)
        open = open.substr(0, 24);
    error = "line " + std::to_string(quoteLine) + ": the quote that opens cell " +
            std::to_string(quoteCell) + " (" + std::string(open) + (cut ? "..." : "") +
            ") is never closed";
    std::string rest = record.substr(nl + 1);
    rest.append(m_strBuffer, m_nBufferPos, std::string::npos);
    m_strBuffer.swap(rest);
    m_nBufferPos = 0;
    m_nLine = quoteLine;
    record.erase(nl);
    return true;
}

std::string CCaseTable::SplitRecord(std::string_view record, std::vector<std::string>& cells,
                                    std::size_t maxCells) {
    // The cells' strings are kept from record to record (cells.size() is
    // the count in use), so a row of short or repeated cells allocates
    // nothing.
    std::size_t count = 0;
    const auto done = [&cells, &count](std::string msg) {
        cells.resize(count);
        return msg;
    };
    std::size_t i = 0;
    const std::size_t n = record.size();
    for (;;) {
        if (count >= maxCells)
            return done("more than " + std::to_string(maxCells) + " cells");
        if (count == cells.size())
            cells.emplace_back();
        std::string& cell = cells[count];
        cell.clear();
        // Blanks before an opening quote do not count.
        std::size_t j = i;
        while (j < n && (record[j] == ' ' || record[j] == '\t'))
            ++j;
        if (j < n && record[j] == '"') {
            i = j + 1;
            for (;;) {
                if (i >= n)
                    return done("a quoted cell is not closed");
                if (record[i] == '"') {
                    if (i + 1 < n && record[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += record[i++];
            }
            while (i < n && (record[i] == ' ' || record[i] == '\t'))
                ++i;
            if (i < n && record[i] != ',')
                return done("text after the closing quote of cell " + std::to_string(count + 1));
        } else {
            // One pass to the cell's end: a comma, or a quote that has no
            // place in an unquoted cell.
            std::size_t end = i;
            while (end < n && record[end] != ',' && record[end] != '"')
                ++end;
            if (end < n && record[end] == '"')
                return done("a quote inside the unquoted cell " + std::to_string(count + 1));
            cell.assign(record.data() + i, end - i);
            i = end;
        }
        ++count;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return done({});
}

namespace {
void AppendQuoted(std::string& out, std::string_view cell) {
    bool needs = !cell.empty() && (cell.front() == ' ' || cell.back() == ' ' ||
                                   cell.front() == '\t' || cell.back() == '\t');
    for (std::size_t i = 0; i < cell.size() && !needs; ++i) {
        const char c = cell[i];
        needs = c == ',' || c == '"' || c == '\r' || c == '\n';
    }
    if (!needs) {
        out.append(cell);
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}
} // namespace

std::string CCaseTable::QuoteCell(std::string_view cell) {
    bool needs = !cell.empty() && (cell.front() == ' ' || cell.back() == ' ' ||
                                   cell.front() == '\t' || cell.back() == '\t');
    for (std::size_t i = 0; i < cell.size() && !needs; ++i) {
        const char c = cell[i];
        needs = c == ',' || c == '"' || c == '\r' || c == '\n';
    }
    if (!needs)
        return std::string(cell);
    std::string q = "\"";
    for (char c : cell) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string CCaseTable::ParseHeaderCells(const std::vector<std::string>& cells) {
    m_astrHeader = cells;
    m_anColumn.assign(cells.size(), -1);
    m_astrUnit.assign(cells.size(), {});
    for (std::string& u : m_astrColumnUnit)
        u.clear();
    ChooseResultUnits();
    bool seen[ColumnCount] = {};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string_view cell = Trim(cells[i]);
        std::string_view name = cell, unit;
        const std::size_t open = cell.find('[');
        if (open != std::string_view::npos) {
            if (cell.back() != ']')
                return "header cell " + MessageQuote(cell) +
                       ": a unit is written as \"name [unit]\"";
            name = Trim(cell.substr(0, open));
            unit = Trim(cell.substr(open + 1, cell.size() - open - 2));
            if (unit.find_first_of("[]") != std::string_view::npos)
                return "header cell " + MessageQuote(cell) +
                       ": a unit is written as \"name [unit]\"";
        }
        const int col = FindColumn(name);
        if (col < 0)
            continue; // a column of the user's own (service, notes, tag): carried through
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
    if (record.find(',') == std::string::npos && record.find(';') != std::string::npos)
        return "header: the columns are separated by commas, not semicolons";
    std::vector<std::string> cells;
    const std::string message = SplitRecord(record, cells, kMaxColumns);
    if (!message.empty())
        return message.rfind("more than", 0) == 0
                   ? "the header has more than " + std::to_string(kMaxColumns) + " columns"
                   : "header: " + message;
    return ParseHeaderCells(cells);
}

bool CCaseTable::ReadRecord(SRow& row) {
    std::string error;
    std::int64_t line = 0;
    for (;;) {
        if (!NextRecord(row.strRecord, line, error, false))
            return false;
        if (error.empty() && Trim(row.strRecord).empty())
            continue; // blank line
        break;
    }
    ++m_nRows;
    row.nLine = line;
    row.bPlain = false;
    row.strError = error;
    return true;
}

bool CCaseTable::ReadRecordText(std::string& bytes, SRecordRef& ref) {
    for (;;) {
        // A whole line without a quote in the buffer is a record as it
        // stands (NextRecord's own first step), copied once, into bytes.
        if (m_nBufferPos < m_strBuffer.size()) {
            const char* p = m_strBuffer.data() + m_nBufferPos;
            const auto left = m_strBuffer.size() - m_nBufferPos;
            const void* nl = std::memchr(p, '\n', left);
            const auto len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - p) : 0;
            if (nl && len <= kMaxLineBytes && !std::memchr(p, '"', len)) {
                std::string_view record(p, len);
                m_nBufferPos += len + 1;
                ++m_nLine;
                if (!record.empty() && record.back() == '\r')
                    record.remove_suffix(1);
                if (Trim(record).empty())
                    continue; // blank line
                ++m_nRows;
                ref.nOffset = bytes.size();
                ref.nLength = record.size();
                ref.nLine = m_nLine;
                ref.strError.clear();
                bytes.append(record);
                return true;
            }
        }
        std::int64_t line = 0;
        if (!NextRecord(m_strRecord, line, ref.strError, false))
            return false;
        if (ref.strError.empty() && Trim(m_strRecord).empty())
            continue; // blank line
        ++m_nRows;
        ref.nOffset = bytes.size();
        ref.nLength = m_strRecord.size();
        ref.nLine = line;
        bytes.append(m_strRecord);
        return true;
    }
}

void CCaseTable::TakeRecord(std::string_view bytes, const SRecordRef& ref, SRow& row) {
    row.strRecord.assign(bytes.substr(ref.nOffset, ref.nLength));
    row.nLine = ref.nLine;
    row.bPlain = false;
    row.strError = ref.strError;
}

bool CCaseTable::SplitPlain(std::string_view record, std::vector<std::string_view>& cells,
                            std::size_t maxCells) {
    cells.clear();
    for (std::size_t i = 0;;) {
        if (cells.size() >= maxCells)
            return false;
        const std::size_t comma = record.find(',', i);
        if (comma == std::string_view::npos) {
            cells.push_back(record.substr(i));
            return true;
        }
        cells.push_back(record.substr(i, comma - i));
        i = comma + 1;
    }
}

void CCaseTable::ParseRow(SRow& row, bool keepCells) const {
    // (CellsToCase starts the case afresh; a row that does not get there
    // has its case reset here.)
    row.bPlain = false;
    std::string why;
    if (row.strError.empty() && !IsText(row.strRecord, why))
        row.strError = "line " + std::to_string(row.nLine) + " is not text (" + why + ")";
    if (!row.strError.empty()) {
        row.flowCase = CFlowCase();
        row.astrCells.clear();
        row.strRecord.clear();
        return;
    }
    // A record without quotes (most) is split into views of its own text:
    // its cells are kept as strings only when asked or needed to write them
    // back quoted.
    if (!Holds(row.strRecord, '"', '\r')) {
        thread_local std::vector<std::string_view> views;
        if (SplitPlain(row.strRecord, views, m_astrHeader.size())) {
            bool plain = true;
            for (std::size_t i = 0; i < views.size() && plain; ++i) {
                const std::string_view cell = views[i];
                plain = cell.empty() || (cell.front() != ' ' && cell.front() != '\t' &&
                                         cell.back() != ' ' && cell.back() != '\t');
            }
            row.astrCells.clear();
            if (!plain || keepCells)
                row.astrCells.assign(views.begin(), views.end());
            row.bPlain = plain;
            row.nCells = views.size();
            const std::string caseError = CellsToCase(views, row.flowCase);
            if (!plain)
                row.strRecord.clear();
            if (!caseError.empty())
                row.strError = "line " + std::to_string(row.nLine) + ": " + caseError;
            return;
        }
    }
    const std::string message = SplitRecord(row.strRecord, row.astrCells, m_astrHeader.size());
    if (!message.empty()) {
        row.flowCase = CFlowCase();
        if (message.rfind("more than", 0) == 0) {
            // Count the cells for the message, without keeping them.
            std::vector<std::string> all;
            SplitRecord(row.strRecord, all, static_cast<std::size_t>(kMaxLineBytes) + 1);
            row.strError = "line " + std::to_string(row.nLine) + " has " +
                           std::to_string(all.size()) + " cells, the header " +
                           std::to_string(m_astrHeader.size());
        } else {
            row.strError = "line " + std::to_string(row.nLine) + ": " + message;
        }
        row.astrCells.resize(std::min(row.astrCells.size(), m_astrHeader.size()));
        row.strRecord.clear();
        return;
    }
    // Cells that need no quotes when written back are the record's own
    // bytes between its commas: the record is kept to be written as it is.
    row.bPlain = !Holds(row.strRecord, '"', '\r');
    for (std::size_t i = 0; i < row.astrCells.size() && row.bPlain; ++i) {
        const std::string& cell = row.astrCells[i];
        row.bPlain = cell.empty() || (cell.front() != ' ' && cell.front() != '\t' &&
                                      cell.back() != ' ' && cell.back() != '\t');
    }
    row.nCells = row.astrCells.size();
    if (!row.bPlain)
        row.strRecord.clear();
    const std::string caseError = CellsToCase(row.astrCells, row.flowCase);
    if (!caseError.empty())
        row.strError = "line " + std::to_string(row.nLine) + ": " + caseError;
}

bool CCaseTable::ReadRow(SRow& row) {
    if (!ReadRecord(row))
        return false;
    ParseRow(row);
    return true;
}

std::string CCaseTable::ReadText(std::string_view text, std::vector<SRow>& rows) {
    std::istringstream in{std::string(text)};
    Attach(in);
    rows.clear();
    std::string message = ReadHeader();
    if (message.empty()) {
        SRow row;
        while (ReadRow(row))
            rows.push_back(row);
        if (rows.empty())
            message = "no rows: the table holds a header only";
    }
    m_pIn = nullptr;
    return message;
}

std::string CCaseTable::CellsToCase(const std::vector<std::string>& cells, CFlowCase& c) const {
    return CellsToCaseOf(cells, c);
}

std::string CCaseTable::CellsToCase(const std::vector<std::string_view>& cells,
                                    CFlowCase& c) const {
    return CellsToCaseOf(cells, c);
}

template <class Cells>
std::string CCaseTable::CellsToCaseOf(const Cells& cells, CFlowCase& c) const {
    c = CFlowCase();
    const char* conduit = nullptr;
    const char* given = nullptr;
    bool hasFlowArea = false, hasHydraulic = false, hasDensity = false, hasViscosity = false,
         hasRoughness = false, hasLength = false;
    const std::size_t n = std::min(cells.size(), m_anColumn.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view cell = Trim(cells[i]);
        if (cell.empty())
            continue;
        const int col = m_anColumn[i];
        if (col < 0)
            continue;
        const ColumnInfo& info = kColumns[col];
        const std::string& unit = m_astrUnit[i];
        const auto where = [&info] { return std::string(info.name) + ": "; };
        double v = 0;
        auto number = [&](CQuantityText::Kind kind) -> std::string {
            // "nan" reads as a value that is not a number: the solver refuses
            // it with its own status, naming the column.
            if (cell.size() == 3 && (cell[0] | 0x20) == 'n' && (cell[1] | 0x20) == 'a' &&
                (cell[2] | 0x20) == 'n') {
                v = std::numeric_limits<double>::quiet_NaN();
                return {};
            }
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
            if ((m = setConduit(CFlowCase::CataloguePipe)).empty())
                c.m_strPipe.assign(cell);
            break;
        case ColDiameter:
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
            const std::size_t lengths = col == ColTrough ? 2 : want;
            for (std::size_t k = 0; k < lengths; ++k)
                if (!UnitPart(parts[k]).empty())
                    shared = std::string(UnitPart(parts[k]));
            for (std::size_t k = 0; k < want && m.empty(); ++k) {
                const bool angle = k == 2;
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
        default:
            break;
        }
        if (!m.empty())
            return m;
    }
    if (!conduit)
        return "no conduit: give one of pipe, diameter, duct, annulus, part_full, trough, "
               "hydraulic_diameter";
    if (hasHydraulic != hasFlowArea)
        return "hydraulic_diameter and flow_area go together";
    if (hasRoughness && c.HasMaterial())
        return "give roughness or material, not both";
    if (c.HasFluidRecord() && (hasDensity || hasViscosity))
        return "give fluid or density and viscosity, not both";
    if (!given)
        return "no given quantity: give one of volume_flow, mass_flow, velocity, pressure_drop";
    c.m_nMissing = static_cast<std::int16_t>(
        (hasLength ? 0 : CFlowCase::MissingLength) |
        (hasRoughness || c.HasMaterial() ? 0 : CFlowCase::MissingRoughness) |
        (hasDensity || c.HasFluidRecord() ? 0 : CFlowCase::MissingDensity) |
        (hasViscosity || c.HasFluidRecord() ? 0 : CFlowCase::MissingViscosity));
    return {};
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
    // The columns in kResults' order: the numbers (the regime among them),
    // then status, message and warning.
    constexpr std::size_t kRegime = 5;
    for (std::size_t k = 0; k < std::size(numbers); ++k) {
        if (k)
            out += ',';
        if (!values)
            continue;
        if (k == kRegime) {
            out += result.m_strRegime;
            continue;
        }
        const ResultColumn& r = kResults[k];
        if (r.kind >= CQuantityText::KindCount) {
            CQuantityText::AppendNumber(out, numbers[k], m_nDigits);
            continue;
        }
        // The SI unit is the first of its list, of factor 1 and no offset:
        // no unit name needs looking up.
        CQuantityText::AppendResult(out, r.kind,
                                    m_abResultSI[k] ? std::string_view() : m_astrResultUnit[k],
                                    numbers[k], m_nDigits);
    }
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
    const double given[] = {result.m_dGivenTemperature, result.m_dGivenPressure};
    for (std::size_t k = 0; k < 2; ++k) {
        out += ',';
        const std::size_t col = kGivenTemperatureColumn + k;
        // Echoed as given: exact in SI; fifteen digits in another unit, so
        // the conversion's last bits do not show ("20", not "19.999999999999977").
        if (judged && result.m_nStatus != CCaseResult::kInputError)
            CQuantityText::AppendNumber(
                out,
                m_abResultSI[col]
                    ? given[k]
                    : CQuantityText::FromSI(kResults[col].kind, m_astrResultUnit[col], given[k]),
                m_nDigits > 0 || m_abResultSI[col] ? m_nDigits : 15);
    }
    out += ',';
    if (values && result.CompressibilityName())
        out += result.CompressibilityName();
    out += ',';
    if (values && std::isfinite(result.m_dCompressibilityRatio))
        CQuantityText::AppendNumber(out, result.m_dCompressibilityRatio, m_nDigits);
    out += ',';
    if (values && result.PhaseName())
        out += result.PhaseName();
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
        out += ',';
        const std::size_t col = kPhaseColumn + 1 + k;
        if (gas[k].shown && std::isfinite(gas[k].v))
            CQuantityText::AppendNumber(
                out,
                m_abResultSI[col]
                    ? gas[k].v
                    : CQuantityText::FromSI(kResults[col].kind, m_astrResultUnit[col], gas[k].v),
                m_nDigits);
    }
    out += '\n';
}

void CCaseTable::CaseCells(const CFlowCase& c, std::vector<std::string>& header,
                           std::vector<std::string>& cells) {
    header.clear();
    cells.clear();
    auto add = [&](Column col, const std::string& value) {
        std::string h = kColumns[col].name;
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
    if (c.m_nInputMode >= CFlowCase::GivenVolumeFlow &&
        c.m_nInputMode <= CFlowCase::GivenPressureDrop)
        add(static_cast<Column>(ColVolumeFlow + (c.m_nInputMode - CFlowCase::GivenVolumeFlow)),
            num(c.m_dGiven));
    add(ColTestState, c.m_bTestState ? "1" : "0");
    add(ColDisableJst, c.m_bDisableJst ? "1" : "0");
}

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

std::string CCaseTable::ReadCaseText(std::string_view text, CFlowCase& c) {
    CCaseTable table;
    std::vector<SRow> rows;
    const std::string message = table.ReadText(text, rows);
    if (!message.empty())
        return message;
    if (rows.size() != 1)
        return "a case file holds one row, this one " + std::to_string(rows.size());
    if (!rows[0].strError.empty())
        return rows[0].strError;
    c = rows[0].flowCase;
    return {};
}
