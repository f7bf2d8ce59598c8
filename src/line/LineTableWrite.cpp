// Writing the line file (CLineTable): every column in SI units, so the file
// reads back to the same lines.
#include "line/LineTable.h"

#include "batch/CaseTable.h"
#include "batch/QuantityText.h"
#include "framework/SafeFile.h"

#include <unordered_set>

namespace {

// The columns written, in order.
constexpr const char* kHeader[] = {"line",
                                   "segment",
                                   "length [m]",
                                   "pipe",
                                   "diameter [m]",
                                   "duct [m]",
                                   "annulus [m]",
                                   "part_full [m]",
                                   "trough [m]",
                                   "hydraulic_diameter [m]",
                                   "flow_area [m2]",
                                   "conduit_name",
                                   "material",
                                   "roughness [m]",
                                   "elevation [m]",
                                   "fittings",
                                   "fixed_loss",
                                   "fluid",
                                   "density [kg/m3]",
                                   "viscosity [Pa*s]",
                                   "temperature [K]",
                                   "pressure [Pa]",
                                   "volume_flow [m3/s]",
                                   "mass_flow [kg/s]",
                                   "outlet_pressure [Pa]",
                                   "velocity_limit [m/s]",
                                   "vapour_pressure [Pa]",
                                   "test_state",
                                   "disable_jst"};
constexpr std::size_t kCount = std::size(kHeader);

// Finds a column by its bare name. A longer heading matches only if a space follows the name, so
// "length" finds "length [m]" while "flow" does not match "flow_area [m2]". An unknown name gives
// kCount, one past the last cell, so a caller must test the result unless the name is known to
// stand in kHeader.
std::size_t Index(std::string_view name) {
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string_view h = kHeader[i];
        if (h == name ||
            (h.size() > name.size() && h.substr(0, name.size()) == name && h[name.size()] == ' '))
            return i;
    }
    return kCount;
}

std::string Num(double v) {
    return CQuantityText::FormatNumber(v);
}

} // namespace

std::string CLineTable::WriteText(const std::vector<CLine>& lines) {
    std::string out;
    for (std::size_t i = 0; i < kCount; ++i)
        out += (i ? "," : "") + CCaseTable::QuoteCell(kHeader[i]);
    out += '\n';
    std::vector<std::string> header, cells, row;
    // Holds the tags of the whole file before the first row is written, so a made-up name also
    // steers clear of a tag that only appears further down.
    std::unordered_set<std::string> tags;
    for (const CLine& line : lines)
        tags.insert(line.m_strTag);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const CLine& line = lines[l];
        std::string tag = line.m_strTag;
        if (tag.empty()) {
            // A blank tag would continue the line before; the line's place
            // names it instead, unless another line already has that name
            // (the file could then not tell the two apart).
            tag = "line " + std::to_string(l + 1);
            for (int k = 2; tags.count(tag); ++k)
                tag = "line " + std::to_string(l + 1) + " (" + std::to_string(k) + ")";
            tags.insert(tag);
        }
        for (std::size_t s = 0; s < line.m_aSegments.size(); ++s) {
            const CLineSegment& seg = line.m_aSegments[s];
            // Starts each segment with kCount blank cells, so nothing carries over from the
            // previous row and whatever is not set below stays blank.
            row.assign(kCount, std::string());
            row[0] = tag;
            row[1] = seg.m_strLabel;
            // Conduit, wall and length as the case table writes them.
            CCaseTable::CaseCells(seg.m_Conduit, header, cells);
            // The case table's columns are matched by name, not by position. Its bracketed unit is
            // cut off for the match and the cell is copied as it is, so the cell must already be
            // in the unit that kHeader states for that column.
            for (std::size_t k = 0; k < header.size(); ++k) {
                const std::string name = header[k].substr(0, header[k].find(" ["));
                const std::size_t at = Index(name);
                // Takes only columns 2 to 13, length to roughness. The tag and label set above are
                // kept, line columns such as pressure are not filled from the conduit's case, and
                // a name unknown here (kCount, 29) falls out as well.
                if (at < Index("elevation") && at > 1)
                    row[at] = cells[k];
            }
            row[Index("elevation")] = Num(seg.m_dElevation);
            row[Index("fittings")] = CFittingUse::ListText(seg.m_aFittings);
            row[Index("fixed_loss")] = CFixedLoss::ListText(seg.m_aFixedLosses);
            // The line's own values go on its first row only; the later rows leave these columns
            // blank.
            if (s == 0) {
                // A named fluid wins: density and viscosity are then left blank, even if the line
                // holds numbers for them.
                if (!line.m_strFluid.empty()) {
                    row[Index("fluid")] = line.m_strFluid;
                } else {
                    row[Index("density")] = Num(line.m_dDensity);
                    row[Index("viscosity")] = Num(line.m_dViscosity);
                }
                row[Index("temperature")] = Num(line.m_dTemperature);
                row[Index("pressure")] = Num(line.m_dPressure);
                // At most one of the three columns is filled, the one that m_nGiven selects. Any
                // other mode leaves the pointer null and all three blank.
                const char* given = line.m_nGiven == CLine::GivenVolumeFlow ? "volume_flow"
                                    : line.m_nGiven == CLine::GivenMassFlow ? "mass_flow"
                                    : line.m_nGiven == CLine::GivenOutletPressure
                                        ? "outlet_pressure"
                                        : nullptr;
                if (given)
                    row[Index(given)] = Num(line.m_dGiven);
                // Zero stands for no limit and is written as a blank cell; the vapour pressure
                // below follows the same rule.
                if (line.m_dVelocityLimit > 0)
                    row[Index("velocity_limit")] = Num(line.m_dVelocityLimit);
                if (line.m_dVapourPressure > 0)
                    row[Index("vapour_pressure")] = Num(line.m_dVapourPressure);
                row[Index("test_state")] = line.m_bTestState ? "1" : "0";
                row[Index("disable_jst")] = line.m_bDisableJst ? "1" : "0";
            }
            // Walks the whole row, blanks included, so each row has the same 28 separators as the
            // header.
            for (std::size_t i = 0; i < kCount; ++i)
                out += (i ? "," : "") + CCaseTable::QuoteCell(row[i]);
            out += '\n';
        }
    }
    return out;
}

// The full text is built in memory before the file is touched. An empty reason means success and
// is returned as it is; otherwise the path is worked into the message.
std::string CLineTable::WriteFile(const std::string& path, const std::vector<CLine>& lines) {
    const std::string reason = CSafeFile::WriteFile(path, WriteText(lines));
    return reason.empty() ? reason : CSafeFile::Message(path, reason);
}
