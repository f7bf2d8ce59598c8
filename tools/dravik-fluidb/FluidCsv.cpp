/*
 * Turns a fluids database into comma-separated text and back. Write walks the stored records and
 * quotes their texts, while Read cuts its input with Lines and SplitLine, parses each record into
 * a local vector and hands it to the database only when the whole table has passed. Both sides
 * depend on one column order: Columns gives the names, Write emits the fields in that sequence and
 * Read picks them by fixed index, so a new column means changing all three.
 */
#include "FluidCsv.h"

#include "fluids/FluPropArray.h"
#include "framework/Win1252.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>

namespace fluidcsv {

namespace {

// The plain to_chars overload gives the shortest round-trip form and ignores the locale, so the
// decimal sign is a point and cannot clash with the comma separator. It writes no terminating
// zero, hence the end pointer in the result.
std::string Float(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Texts without a comma, quote or line-break character pass unchanged. Otherwise the text is
// wrapped and inner quotes are doubled, so a"b becomes "a""b", which SplitLine undoes.
std::string Quote(const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

bool ParseFloat(const std::string& s, float& v) {
    if (s.empty())
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole field must be consumed: "12.5x" stops at the x and is refused.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseShort(const std::string& s, std::int16_t& v) {
    int n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    // Parsing into an int first lets the range test see values such as 40000 before they are
    // narrowed. "12.5" fails because parsing stops at the point. On failure v keeps its old value.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() ||
        n < std::numeric_limits<std::int16_t>::min() ||
        n > std::numeric_limits<std::int16_t>::max())
        return false;
    v = static_cast<std::int16_t>(n);
    return true;
}

bool ToFile(const std::string& utf8, std::string& bytes) {
    return Utf8ToWin1252(utf8, bytes);
}

} // namespace

const std::vector<std::string>& Columns() {
    static const std::vector<std::string> cols = {
        "name",   "symbol", "reference",  "state",    "mol_wt",     "tc_K",  "pc_bar", "vc_cm3mol",
        "tmin_K", "tmax_K", "pmin_kPa",   "pmax_kPa", "den_method", "den_A", "den_B",  "den_C",
        "den_D",  "den_E",  "vis_method", "vis_A",    "vis_B",      "vis_C", "vis_D",  "vis_E"};
    return cols;
}

std::string Write(const CFluPropArray& db) {
    std::string out;
    const auto& cols = Columns();
    for (std::size_t i = 0; i < cols.size(); ++i)
        out += (i ? "," : "") + cols[i];
    out += "\n";
    // Bounded by both the stored count and the array size, so a count larger than the array cannot
    // index past its end.
    for (int i = 0; i < db.m_nStored && i < db.GetSize(); ++i) {
        const CFluProp& r = db.GetFluid(i);
        std::string line =
            Quote(Win1252ToUtf8(r.m_strName)) + "," + Quote(Win1252ToUtf8(r.m_strSymbol)) + "," +
            Quote(Win1252ToUtf8(r.m_strReference)) + "," + std::to_string(r.m_nState);
        // The field order from here on must match Columns and the indices used in Read.
        for (float f : {r.m_fMolWt, r.m_fTc, r.m_fPc, r.m_fVc})
            line += "," + Float(f);
        for (int n : {r.m_nTMin, r.m_nTMax, r.m_nPMin, r.m_nPMax})
            line += "," + std::to_string(n);
        line += "," + std::to_string(r.m_nDenMethod);
        for (float f : r.m_fDenConst)
            line += "," + Float(f);
        line += "," + std::to_string(r.m_nVisMethod);
        for (float f : r.m_fVisConst)
            line += "," + Float(f);
        out += line + "\n";
    }
    return out;
}

// A one-pass state machine in which commas separate fields only outside quotes. The line
// a,"b,""c""" gives the two fields a and b,"c". An empty line gives one empty field, and a
// trailing comma gives an empty last field.
std::vector<std::string> SplitLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string cur;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote is tested before a single one, since otherwise its first half would
            // close the field. The extra increment skips the second half.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no comma after it, so it is added here.
    fields.push_back(cur);
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The carriage return goes first, so that a blank line with a CR LF ending still counts as
        // blank below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        lines.push_back(line);
    }
    return lines;
}

bool Read(const std::string& text, CFluPropArray& db, std::string& error) {
    const auto lines = Lines(text);
    const auto& cols = Columns();
    if (lines.empty() || SplitLine(lines[0]) != cols) {
        error = "line 1: the header must list the columns " + std::to_string(cols.size());
        return false;
    }
    std::vector<CFluProp> records;
    for (std::size_t ln = 1; ln < lines.size(); ++ln) {
        const auto f = SplitLine(lines[ln]);
        // Records count from 0, matching their index in the database. Blank and comment lines are
        // already gone, so this is not the line number seen in an editor.
        const std::string where = "record " + std::to_string(ln - 1) + ": ";
        // This check must precede the parsing, which indexes f up to 23 without further tests.
        if (f.size() != cols.size()) {
            error = where + "has " + std::to_string(f.size()) + " fields, not " +
                    std::to_string(cols.size());
            return false;
        }
        CFluProp r;
        bool ok = ToFile(f[0], r.m_strName) && ToFile(f[1], r.m_strSymbol) &&
                  ToFile(f[2], r.m_strReference);
        if (!ok) {
            error = where + "a text has a character that Windows-1252 cannot hold";
            return false;
        }
        ok = ParseShort(f[3], r.m_nState) && ParseFloat(f[4], r.m_fMolWt) &&
             ParseFloat(f[5], r.m_fTc) && ParseFloat(f[6], r.m_fPc) && ParseFloat(f[7], r.m_fVc) &&
             ParseShort(f[8], r.m_nTMin) && ParseShort(f[9], r.m_nTMax) &&
             ParseShort(f[10], r.m_nPMin) && ParseShort(f[11], r.m_nPMax) &&
             ParseShort(f[12], r.m_nDenMethod) && ParseShort(f[18], r.m_nVisMethod);
        // The constants sit at 13 to 17 for density and 19 to 23 for viscosity, with the viscosity
        // method between them at 18.
        for (int k = 0; k < 5 && ok; ++k)
            ok = ParseFloat(f[13 + static_cast<std::size_t>(k)], r.m_fDenConst[k]) &&
                 ParseFloat(f[19 + static_cast<std::size_t>(k)], r.m_fVisConst[k]);
        if (!ok) {
            error = where + "a number cannot be read (" + f[0] + ")";
            return false;
        }
        // The state tag has no column of its own, so it is refreshed once the state number has
        // been parsed.
        r.UpdateStateTag();
        records.push_back(r);
    }
    // The upper limit is the largest value the 16-bit m_nStored can hold.
    if (records.empty() || records.size() > 32767) {
        error = "the table must hold 1 to 32767 records";
        return false;
    }
    // First change to db; every failing return lies above this point, which is what keeps the old
    // content intact on error.
    db.Resize(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        db.GetFluid(static_cast<int>(i)) = records[i];
    db.m_nStored = static_cast<std::int16_t>(records.size());
    return true;
}

} // namespace fluidcsv
