/*
 * Keeps a line file as text cells and converts between that table and the file's text. Read()
 * splits records into cells, moves the first row's line values into m_astrLine and leaves what
 * follows the first line unparsed in m_strRest; Text() joins these parts again. Each row and
 * m_astrLine have as many cells as the header, which is why AddColumn() widens them together and
 * InsertRow() and Read() resize what they take in. Callers address cells by column name, so the
 * file's column order does not matter to them.
 */
#include "line/ui/LineSheet.h"

#include "batch/CaseTable.h"
#include "batch/FlowCase.h"
#include "batch/HeaderCell.h"
#include "batch/QuantityText.h"

#include <algorithm>

namespace {

// A number in a unit, written shortest.
std::string In(double si, CQuantityText::Kind kind, const char* unit) {
    return CQuantityText::FormatNumber(CQuantityText::FromSI(kind, unit, si));
}

// The next record of text from pos (quotes may hold line ends); false at
// the end. eol takes the record's line end.
bool NextRecord(std::string_view text, std::size_t& pos, std::string_view& record,
                std::string& eol) {
    // For "a,b\r\n1,2" and pos 0 the scan stops at index 4, the record is "a,b", eol is "\r\n" and
    // pos becomes 5. A doubled quote inside a quoted cell flips the flag twice and so changes
    // nothing; a quote that is never closed takes the rest of the text into one record.
    if (pos >= text.size())
        return false;
    bool quoted = false;
    std::size_t i = pos;
    for (; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == '\n' && !quoted)
            break;
    }
    std::size_t end = i;
    eol = i < text.size() ? "\n" : "";
    // The test on pos keeps an empty record from looking at the character before it. A carriage
    // return at the very end of the text, with no line feed after it, stays in the record.
    if (end > pos && text[end - 1] == '\r' && i < text.size()) {
        --end;
        eol = "\r\n";
    }
    record = text.substr(pos, end - pos);
    pos = i < text.size() ? i + 1 : i;
    return true;
}

void AppendRecord(std::string& out, const std::vector<std::string>& cells, const std::string& eol) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += ',';
        out += CCaseTable::QuoteCell(cells[i]);
    }
    out += eol;
}

} // namespace

CLineSheet::CLineSheet() : m_strEol("\n") {}

// The columns come before the row, so that InsertRow(0) makes it full width and the units are in
// the header before any value is set; SetCell() and SetLineValue() would add a missing column
// without a unit.
CLineSheet CLineSheet::FromCase(const CFlowCase& c) {
    CLineSheet s;
    s.AddColumn("line");
    s.AddColumn("segment");
    s.AddColumn("pipe");
    s.AddColumn("diameter", "mm");
    s.AddColumn("material");
    s.AddColumn("roughness", "mm");
    s.AddColumn("length", "m");
    s.AddColumn("elevation", "m");
    s.AddColumn("fittings");
    s.AddColumn("fixed_loss");
    s.AddColumn("fluid");
    s.AddColumn("density", "kg/m3");
    s.AddColumn("viscosity", "cP");
    s.AddColumn("temperature", "degC");
    s.AddColumn("pressure", "bar");
    s.InsertRow(0);
    s.SetLineValue("line", "L-1");
    s.SetCell(0, "segment", "1");
    // Only one description of the conduit is filled, and the other cell stays blank. The same
    // holds below for material or roughness, and for fluid or density and viscosity.
    if (c.m_nConduit == CFlowCase::CataloguePipe && !c.m_strPipe.empty())
        s.SetCell(0, "pipe", c.m_strPipe);
    else if (c.m_dDiameter > 0)
        s.SetCell(0, "diameter", In(c.m_dDiameter, CQuantityText::Length, "mm"));
    if (c.HasMaterial())
        s.SetCell(0, "material", c.m_strMaterial);
    else
        s.SetCell(0, "roughness", In(c.m_dRoughness, CQuantityText::Length, "mm"));
    // A case without a positive length starts at 10 m.
    s.SetCell(0, "length", In(c.m_dLength > 0 ? c.m_dLength : 10.0, CQuantityText::Length, "m"));
    s.SetCell(0, "elevation", "0");
    if (c.HasFluidRecord()) {
        s.SetLineValue("fluid", c.m_strFluid);
    } else {
        s.SetLineValue("density", In(c.m_dDensity, CQuantityText::Density, "kg/m3"));
        s.SetLineValue("viscosity", In(c.m_dViscosity, CQuantityText::Viscosity, "cP"));
    }
    s.SetLineValue("temperature", In(c.m_dTemperature, CQuantityText::Temperature, "degC"));
    s.SetLineValue("pressure", In(c.m_dPressure, CQuantityText::Pressure, "bar"));
    if (c.m_nInputMode == CFlowCase::GivenMassFlow && c.m_dGiven > 0) {
        s.AddColumn("mass_flow", "kg/s");
        s.SetLineValue("mass_flow", In(c.m_dGiven, CQuantityText::MassFlow, "kg/s"));
    } else {
        s.AddColumn("volume_flow", "L/s");
        // 1e-3 m3/s is the 1 L/s used when the case gives no positive flow.
        const double q =
            c.m_nInputMode == CFlowCase::GivenVolumeFlow && c.m_dGiven > 0 ? c.m_dGiven : 1e-3;
        s.SetLineValue("volume_flow", In(q, CQuantityText::VolumeFlow, "L/s"));
    }
    return s;
}

bool CLineSheet::IsLineColumn(std::string_view name) {
    return std::any_of(std::begin(kLineColumns), std::end(kLineColumns),
                       [name](const char* c) { return name == c; });
}

// Names are compared without the unit, so "length [m]" and "length [ft]" are the same column. If a
// name occurs twice, the first one is found.
int CLineSheet::Column(std::string_view name) const {
    for (std::size_t i = 0; i < m_astrHeader.size(); ++i)
        if (CHeaderCell::NameOf(m_astrHeader[i]) == name)
            return static_cast<int>(i);
    return -1;
}

std::string CLineSheet::Unit(std::string_view name) const {
    const int c = Column(name);
    return c < 0 ? std::string() : CHeaderCell::UnitOf(m_astrHeader[static_cast<std::size_t>(c)]);
}

// A column that is already there keeps its own unit and the one passed in is ignored, so a caller
// may add before setting a value without changing how existing cells read.
int CLineSheet::AddColumn(std::string_view name, std::string_view unit) {
    const int c = Column(name);
    if (c >= 0)
        return c;
    std::string head(name);
    if (!unit.empty())
        head += " [" + std::string(unit) + "]";
    m_astrHeader.push_back(head);
    for (auto& row : m_aastrRows)
        row.resize(m_astrHeader.size());
    m_astrLine.resize(m_astrHeader.size());
    return static_cast<int>(m_astrHeader.size()) - 1;
}

void CLineSheet::SetUnit(std::string_view name, std::string_view unit) {
    const int c = Column(name);
    if (c < 0)
        return;
    std::string head(name);
    if (!unit.empty())
        head += " [" + std::string(unit) + "]";
    m_astrHeader[static_cast<std::size_t>(c)] = head;
}

std::string CLineSheet::Cell(int segment, std::string_view name) const {
    const int c = Column(name);
    if (c < 0 || segment < 0 || segment >= Segments())
        return {};
    return m_aastrRows[static_cast<std::size_t>(segment)][static_cast<std::size_t>(c)];
}

void CLineSheet::SetCell(int segment, std::string_view name, const std::string& text) {
    if (segment < 0 || segment >= Segments())
        return;
    // Blank text does not create a column, so clearing a value the file never had leaves its
    // header unchanged.
    const int c = text.empty() ? Column(name) : AddColumn(name);
    if (c >= 0)
        m_aastrRows[static_cast<std::size_t>(segment)][static_cast<std::size_t>(c)] = text;
}

void CLineSheet::InsertRow(int at, const std::vector<std::string>& row) {
    at = std::clamp(at, 0, Segments());
    // The cells are copied before the insert, so row may refer to a row of this sheet, as Row()
    // returns it. A longer row is cut to the header's width and a shorter one filled with blanks.
    std::vector<std::string> cells = row;
    cells.resize(m_astrHeader.size());
    m_aastrRows.insert(m_aastrRows.begin() + at, std::move(cells));
}

void CLineSheet::RemoveRow(int at) {
    if (at >= 0 && at < Segments())
        m_aastrRows.erase(m_aastrRows.begin() + at);
}

void CLineSheet::MoveRow(int from, int to) {
    if (from < 0 || from >= Segments() || to < 0 || to >= Segments() || from == to)
        return;
    // to is the position in the finished order: moving row 0 of A, B, C to 2 leaves B, C after the
    // erase, and inserting at 2 gives B, C, A.
    std::vector<std::string> row = std::move(m_aastrRows[static_cast<std::size_t>(from)]);
    m_aastrRows.erase(m_aastrRows.begin() + from);
    m_aastrRows.insert(m_aastrRows.begin() + to, std::move(row));
}

std::string CLineSheet::LineValue(std::string_view name) const {
    const int c = Column(name);
    return c < 0 ? std::string() : m_astrLine[static_cast<std::size_t>(c)];
}

void CLineSheet::SetLineValue(std::string_view name, const std::string& text) {
    const int c = text.empty() ? Column(name) : AddColumn(name);
    if (c >= 0)
        m_astrLine[static_cast<std::size_t>(c)] = text;
}

// The stored rows hold blanks in the line's columns, and the values are put back here: all of them
// on row 0, and on later rows just the tag, if the file repeated it.
std::string CLineSheet::LineText() const {
    std::string out;
    AppendRecord(out, m_astrHeader, m_strEol);
    for (int i = 0; i < Segments(); ++i) {
        std::vector<std::string> cells = Row(i);
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (IsLineColumn(CHeaderCell::NameOf(m_astrHeader[c])))
                cells[c] =
                    i == 0 || (m_bTagEveryRow && CHeaderCell::NameOf(m_astrHeader[c]) == "line")
                        ? m_astrLine[c]
                        : std::string();
        AppendRecord(out, cells, m_strEol);
    }
    return out;
}

std::string CLineSheet::Text() const {
    return LineText() + m_strRest;
}

std::string CLineSheet::Read(std::string_view text, CLineSheet& sheet) {
    // Everything is read into a local sheet and moved out at the end, so a file that is refused
    // leaves the caller's sheet untouched.
    CLineSheet s;
    std::size_t pos = 0;
    std::string_view record;
    std::string eol;
    if (!NextRecord(text, pos, record, eol))
        return "the file is empty";
    std::string message = CCaseTable::SplitRecord(record, s.m_astrHeader, CCaseTable::kMaxColumns);
    if (!message.empty())
        return "line 1: " + message;
    s.m_strEol = eol.empty() ? "\n" : eol;
    s.m_astrLine.assign(s.m_astrHeader.size(), std::string());
    const int tag = s.Column("line");
    std::string firstTag;
    std::int64_t line = 1;
    std::vector<std::string> cells;
    // start is where the current record begins, kept because NextRecord() moves pos past it. The
    // count in line goes up by one per record, blank ones included.
    for (std::size_t start = pos; NextRecord(text, pos, record, eol); start = pos) {
        ++line;
        if (record.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        message = CCaseTable::SplitRecord(record, cells, s.m_astrHeader.size());
        if (!message.empty())
            return "line " + std::to_string(line) + ": " + message;
        // A short row is filled up with blanks to the header's width.
        cells.resize(s.m_astrHeader.size());
        const std::string thisTag = tag >= 0 ? cells[static_cast<std::size_t>(tag)] : "";
        // A blank tag continues the line, and so does the first row's tag repeated. With tags A,
        // blank, A, B the sheet gets three rows, and m_strRest begins with the B record itself.
        if (s.Segments() > 0 && !thisTag.empty() && thisTag != firstTag) {
            s.m_strRest = std::string(text.substr(start));
            break;
        }
        // The second row decides whether the tag is written on each row; a line of one segment
        // leaves the flag false.
        if (s.Segments() == 1)
            s.m_bTagEveryRow = !thisTag.empty();
        if (s.Segments() == 0) {
            firstTag = thisTag;
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (IsLineColumn(CHeaderCell::NameOf(s.m_astrHeader[c])))
                    s.m_astrLine[c] = cells[c];
        }
        // Tested before the row is added, so exactly kMaxSegments rows are accepted and the next
        // one is refused.
        if (static_cast<std::size_t>(s.Segments()) >= kMaxSegments)
            return "line " + std::to_string(line) + ": more than " + std::to_string(kMaxSegments) +
                   " segments in one line";
        // The line's values now live in m_astrLine, so the row's copies are blanked; otherwise a
        // moved or duplicated row would carry them along.
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (IsLineColumn(CHeaderCell::NameOf(s.m_astrHeader[c])))
                cells[c].clear();
        s.m_aastrRows.push_back(cells);
    }
    if (s.Segments() == 0)
        return "no segments: the file holds a header only";
    sheet = std::move(s);
    return {};
}
