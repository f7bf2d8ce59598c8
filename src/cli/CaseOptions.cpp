/*
 * Turns command-line options into one row of the line-list format, so that CCaseTable does the
 * checking and reading for single cases too. AddTo binds an option to each column except the row
 * label; after parsing, Cells gathers the texts that were given and ToCase passes them through the
 * table into a CFlowCase. The column number is the shared key: it indexes the typed texts, the
 * help texts and the column names alike. The adiabatic option has no column, so it is parsed here
 * and added to the case at the end.
 */
#include "cli/CaseOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace {

// Indexed by column number, so a column added or moved in CCaseTable needs its text at the same
// place here. Too few texts still compile, but leave null pointers at the end of the array.
const char* const kHelp[CCaseTable::ColumnCount] = {
    "Line length, e.g. 100m or 328ft (a bare number is m)",
    "Catalogue pipe by name, e.g. \"2 in Sch 40\" (dravik-cli pipes lists them)",
    "Inside diameter of a round pipe, e.g. 52.5mm (a bare number is m)",
    "Wall roughness, e.g. 0.045mm; 0 is a smooth wall (a bare number is m)",
    "Catalogue material: CS, CI, DT, GI, CM, User1, User2",
    "Fluid record by name, \"Name {state}\" or #number (dravik-cli fluids lists them)",
    "Density of your own fluid, e.g. 998kg/m3 (a bare number is kg/m3)",
    "Viscosity of your own fluid, e.g. 1cP (a bare number is Pa*s)",
    "Temperature, e.g. 20degC (a bare number is K; default 298.15 K)",
    "Absolute pressure, e.g. 2bar, or gauge against 1 atm, e.g. 1barg (a bare number is Pa; "
    "default 101325 Pa)",
    "Total fitting loss coefficient K (default 0)",
    "Rectangular duct W,H, e.g. 300,200mm",
    "Annulus Do,Di, e.g. 100,60mm",
    "Round pipe running part full D,h, e.g. 200,80mm",
    "Open trough W,H,angle (degrees), e.g. 1,0.5m,60",
    "Hydraulic diameter of another conduit (with --flow-area)",
    "Flow area of that conduit, e.g. 0.002m2 (a bare number is m2)",
    "Description of that conduit",
    "Test State: compare P with the estimated saturation pressure (1 or 0)",
    "Disable JST: no dense-fluid viscosity correction (1, the default, or 0)",
    "Given volume flow, e.g. 5L/s (a bare number is m3/s)",
    "Given mass flow, e.g. 2kg/s (a bare number is kg/s)",
    "Given velocity, e.g. 1.5m/s (a bare number is m/s)",
    "Given pressure drop, e.g. 20kPa (a bare number is Pa; no gauge)",
    "",
};

// Option names are derived from column names, so the two can't drift apart: flow_area becomes
// --flow-area.
std::string OptionName(int col) {
    std::string n = CCaseTable::ColumnName(static_cast<CCaseTable::Column>(col));
    for (char& c : n)
        if (c == '_')
            c = '-';
    return "--" + n;
}

} // namespace

CCaseOptions::CCaseOptions() = default;

// The parser keeps references to m_astrValue and m_astrAdiabatic, so this object must stay in
// place until parsing is done. An option given twice is no error: after --length 1m --length 2m
// the value is 2m.
void CCaseOptions::AddTo(CLI::App& app) {
    for (int col = 0; col < CCaseTable::ColumnCount; ++col)
        if (col != CCaseTable::ColLine) // a row label means nothing for one case
            app.add_option(OptionName(col), m_astrValue[col], kHelp[col])
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    m_pAdiabatic = AddAdiabatic(app, m_astrAdiabatic);
}

// The value is optional, so the vector alone can't tell a bare --adiabatic from none at all; the
// returned option is kept to ask for its count.
CLI::Option* CCaseOptions::AddAdiabatic(CLI::App& app, std::vector<std::string>& value) {
    return app
        .add_option("--adiabatic", value,
                    "Solve a gas line's compressible flow as adiabatic (Fanno flow of an ideal "
                    "gas) with this ratio of heat capacities cp/cv (default 1.4); isothermal "
                    "without it")
        ->expected(0, 1)
        ->type_name("[RATIO]");
}

// Three outcomes without a message: option absent gives 0, a bare --adiabatic gives 1.4, and
// --adiabatic 1.3 gives 1.3. With a message, ratio holds 1.4, so callers test the message first.
std::string CCaseOptions::HeatCapacityRatio(const CLI::Option* option,
                                            const std::vector<std::string>& value, double& ratio) {
    ratio = 0;
    if (!option || option->count() == 0)
        return {};
    ratio = 1.4;
    if (value.empty() || value.back().empty())
        return {};
    const std::string& text = value.back();
    double k = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), k);
    // The number must fill the whole text, which refuses "1.4x". The range is written as a negated
    // "inside" test so that NaN, which fails every comparison, is refused as well.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(k > 1 && k < 10))
        return "--adiabatic: expected a ratio of heat capacities above 1, such as 1.4, not \"" +
               text + "\"";
    ratio = k;
    return {};
}

// header and cells come out with equal length and in column order, whatever the order on the
// command line. An option given as an empty text counts as not given.
void CCaseOptions::Cells(std::vector<std::string>& header, std::vector<std::string>& cells,
                         const std::vector<int>& skip) const {
    header.clear();
    cells.clear();
    for (int col = 0; col < CCaseTable::ColumnCount; ++col) {
        if (m_astrValue[col].empty())
            continue;
        bool skipped = false;
        for (int s : skip)
            skipped = skipped || s == col;
        if (skipped)
            continue;
        header.push_back(CCaseTable::ColumnName(static_cast<CCaseTable::Column>(col)));
        cells.push_back(m_astrValue[col]);
    }
}

std::string CCaseOptions::ToCase(CCaseTable& table, CFlowCase& flowCase) const {
    std::vector<std::string> header, cells;
    Cells(header, cells);
    if (header.empty())
        return "no case: give the line with --length, --pipe or --diameter, --fluid, and one of "
               "--volume-flow, --mass-flow, --velocity, --pressure-drop";
    // Each step runs only while message is empty, so the user gets the first problem found.
    std::string message = table.SetHeader(header);
    if (message.empty())
        message = table.CellsToCase(cells, flowCase);
    if (message.empty())
        message = HeatCapacityRatio(m_pAdiabatic, m_astrAdiabatic, flowCase.m_dHeatCapacityRatio);
    // The messages name columns; on the command line they are options.
    for (int col = CCaseTable::ColumnCount - 1; col >= 0; --col) {
        // The colon belongs to the comparison, so a column whose name merely begins another's
        // doesn't match. A message starting with "flow_area: " then starts with "--flow-area: ";
        // other messages pass unchanged.
        const std::string name = CCaseTable::ColumnName(static_cast<CCaseTable::Column>(col));
        if (message.rfind(name + ": ", 0) == 0) {
            message = OptionName(col) + message.substr(name.size());
            break;
        }
    }
    return message;
}

void CCaseOptions::TypedUnits(CQuantityText::UnitChoice& units) const {
    for (int col = 0; col < CCaseTable::ColumnCount; ++col) {
        const auto c = static_cast<CCaseTable::Column>(col);
        const std::string& v = m_astrValue[col];
        // The absolute pressure's unit says nothing about the pressure drop's.
        if (v.empty() || col == CCaseTable::ColK || col == CCaseTable::ColPressure ||
            CCaseTable::ColumnKind(c) == CQuantityText::Dimensionless)
            continue;
        // The unit is what follows the number (the last part of a list).
        std::string last = v.substr(v.rfind(',') == std::string::npos ? 0 : v.rfind(',') + 1);
        // Skips the number to find the unit: "300,200mm" has left "200mm", which stops at the
        // first m and gives "mm". The exponent letters and the space are in the set, so "1e-3 m"
        // gives "m".
        std::size_t i = 0;
        while (i < last.size() &&
               (std::string("+-.0123456789eE ").find(last[i]) != std::string::npos))
            ++i;
        const std::string unit = last.substr(i);
        const CQuantityText::Kind kind =
            col == CCaseTable::ColTrough ? CQuantityText::Length : CCaseTable::ColumnKind(c);
        auto& slot = units[static_cast<std::size_t>(kind)];
        // A filled slot is kept, including one the caller filled beforehand. Among the options
        // here, the first in column order wins. Text that is no unit of this kind is ignored.
        if (slot.empty() && !unit.empty() && CQuantityText::IsUnit(kind, unit))
            slot = unit;
    }
}
