/*
 * Lists the records of the loaded fluids database, optionally narrowed by a word in the name, as
 * text, CSV or JSON. Run checks the options, loads the solver, then makes one pass over the
 * records, adding each match to a JSON array or to a text buffer. Nothing is printed until the
 * pass is over. The number shown is the record's index in the solver, and names are the solver's
 * tagged ones, so records with the same name can be told apart.
 */
#include "cli/FluidsCommand.h"

#include "batch/CaseReport.h"
#include "batch/CaseTable.h"
#include "cli/CliContext.h"
#include "fluids/FluProp.h"
#include "framework/Win1252.h"

#include <CLI/CLI.hpp>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>

CFluidsCommand::CFluidsCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_bJson(false), m_bCsv(false) {}

void CFluidsCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("fluids", "List the records of the fluids database");
    m_pApp->add_option("filter", m_strFilter,
                       "Only the records whose name holds this word (any case)");
    m_pApp->add_flag("--json", m_bJson, "Print a JSON array");
    m_pApp->add_flag("--csv", m_bCsv, "Print a CSV table");
}

bool CFluidsCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

namespace {
const char* StateName(int state) {
    static const char* const names[] = {"undefined", "gas", "liquid", "sat. vapour", "sat. liquid"};
    // The range is tested before indexing, so an unexpected state from the database reads as
    // "undefined" rather than reaching past the array.
    return state >= 0 && state < 5 ? names[state] : "undefined";
}
// A method's name without the number in front ("2, temperature polynomial").
std::string MethodName(std::string name) {
    // The prefix goes only when everything before the first comma is digits. In "2, temperature
    // polynomial" the comma and the first non-digit are both at 1, so three characters are erased;
    // in "ab, cd" they are at 2 and 0, and the name stays whole.
    const std::size_t comma = name.find(", ");
    if (comma != std::string::npos && comma > 0 && name.find_first_not_of("0123456789") == comma)
        name.erase(0, comma + 2);
    return name;
}
std::string Pad(std::string s, std::size_t width) {
    // Width in characters, not bytes, for names with accents.
    std::size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so an accented letter
    // stored in two bytes takes one column.
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80 ? 1 : 0;
    if (chars < width)
        s.append(width - chars, ' ');
    return s + " ";
}
} // namespace

bool CFluidsCommand::Matches(const std::string& name) const {
    if (m_strFilter.empty())
        return true;
    // Folds only A to Z. The bytes of accented letters stay as they are, so those have to be typed
    // in the same case as in the record.
    auto lower = [](std::string t) {
        for (char& c : t)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return t;
    };
    return lower(name).find(lower(m_strFilter)) != std::string::npos;
}

int CFluidsCommand::Run() {
    if (m_bJson && m_bCsv) {
        m_context.Error("give --json or --csv, not both");
        return CCliContext::kExitUsage;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    const CCaseSolver& s = m_context.m_solver;
    // The listing starts at record 1, so a count of 1 already means there is nothing to list.
    // LoadSolver can succeed with just a warning when the database is unreadable, which is why
    // this is tested again here.
    if (s.FluidCount() <= 1) {
        m_context.Error("no fluids database is loaded (" + s.DatabasePath() + ")");
        return CCliContext::kExitUsage;
    }
    std::ostream& out = m_context.m_out;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::string text;
    if (m_bCsv)
        text = "number,name,state,tag,t_min [K],t_max [K],p_min [Pa],p_max [Pa],density_method,"
               "density_method_name,viscosity_method,viscosity_method_name,source\n";
    else if (!m_bJson)
        text = Pad("#", 4) + Pad("name", 30) + Pad("state", 12) + Pad("T range [K]", 12) +
               Pad("P range [kPa]", 14) + "source\n";
    for (int i = 1; i < s.FluidCount(); ++i) {
        const CFluProp& f = s.Fluid(i);
        // The name that finds the record again: tagged where names repeat.
        const std::string name = s.TaggedFluidName(i);
        // The filter sees the tagged name, so a word from the tag matches too. Skipped records
        // leave gaps in the numbers, which stay valid as indexes.
        if (!Matches(name))
            continue;
        // The reference is held in Windows-1252, while the output is UTF-8; unconverted accents
        // would be invalid bytes there.
        const std::string source = Win1252ToUtf8(f.m_strReference);
        if (m_bJson) {
            nlohmann::ordered_json j;
            j["number"] = i;
            j["name"] = name;
            j["state"] = StateName(f.m_nState);
            j["tag"] = CFluProp::StateTagOf(f.m_nState);
            j["t_min"] = f.m_nTMin;
            j["t_max"] = f.m_nTMax;
            // Pressures are held in kPa and given in Pa here, so 200 becomes 200000.
            j["p_min"] = f.m_nPMin * 1000.0;
            j["p_max"] = f.m_nPMax * 1000.0;
            j["density_method"] = f.m_nDenMethod;
            j["density_method_name"] = MethodName(CCaseReport::DensityMethodName(f.m_nDenMethod));
            j["viscosity_method"] = f.m_nVisMethod;
            j["viscosity_method_name"] =
                MethodName(CCaseReport::ViscosityMethodName(f.m_nVisMethod));
            j["source"] = source;
            list.push_back(j);
        } else if (m_bCsv) {
            // The order has to follow the header line above, cell for cell. The LL factor makes
            // the pressure product 64 bits wide: 3000000 kPa is 3000000000 Pa, more than a 32-bit
            // int holds.
            const std::string cells[] = {
                std::to_string(i),
                name,
                StateName(f.m_nState),
                CFluProp::StateTagOf(f.m_nState),
                std::to_string(f.m_nTMin),
                std::to_string(f.m_nTMax),
                std::to_string(f.m_nPMin * 1000LL),
                std::to_string(f.m_nPMax * 1000LL),
                std::to_string(f.m_nDenMethod),
                MethodName(CCaseReport::DensityMethodName(f.m_nDenMethod)),
                std::to_string(f.m_nVisMethod),
                MethodName(CCaseReport::ViscosityMethodName(f.m_nVisMethod)),
                source};
            // Every cell goes through QuoteCell, since a name or a source may itself hold a comma.
            for (std::size_t k = 0; k < std::size(cells); ++k)
                text += (k ? "," : "") + CCaseTable::QuoteCell(cells[k]);
            text += '\n';
        } else {
            // The text table keeps the limits in kPa, as its heading says, unlike the other two
            // forms.
            text += Pad(std::to_string(i), 4) + Pad(name, 30) + Pad(StateName(f.m_nState), 12) +
                    Pad(std::to_string(f.m_nTMin) + "-" + std::to_string(f.m_nTMax), 12) +
                    Pad(std::to_string(f.m_nPMin) + "-" + std::to_string(f.m_nPMax), 14) + source +
                    '\n';
        }
    }
    // A filter that matches nothing is no error: JSON prints an empty array, the others just their
    // header, and the exit code is still kExitOk.
    if (m_bJson)
        out << list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    else
        out << text;
    return CCliContext::kExitOk;
}
