/*
 * Prints the fittings library that CLineFiles loads with the context's settings, as a JSON array
 * or as padded text columns. AddTo registers the subcommand, Chosen tells whether the user picked
 * it, and Run loads the solver, then the library, and writes to the context's output stream. Both
 * forms walk the same list in the same order.
 */
#include "cli/FittingsCommand.h"

#include "batch/QuantityText.h"
#include "cli/CliContext.h"
#include "cli/LineFiles.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>

CFittingsCommand::CFittingsCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_bJson(false) {}

void CFittingsCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand(
        "fittings", "List the fittings library (Crane K = n f_T with f_T the Darcy factor, "
                    "Darby 3-K, plain K, contraction, expansion)");
    m_pApp->add_flag("--json", m_bJson, "Print a JSON array");
}

bool CFittingsCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

namespace {
std::string Constants(const CFitting& f) {
    std::string s;
    // The method decides how many entries of m_dC count; the JSON branch uses the same bound.
    for (int i = 0; i < CFitting::ConstantCount(f.m_nMethod); ++i)
        s += (i ? " " : "") + CQuantityText::FormatNumber(f.m_dC[i]);
    return s;
}
// The width is a minimum: longer text is kept whole and shifts the rest of its row. The extra
// space keeps columns apart even then, so "3k" padded to 12 takes 13 characters.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s + " ";
}
} // namespace

int CFittingsCommand::Run() {
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    CFittingLibrary library;
    if (!CLineFiles::LoadFittings(m_context, library))
        return CCliContext::kExitUsage;
    std::ostream& out = m_context.m_out;
    if (m_bJson) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const CFitting& f : library.Fittings()) {
            nlohmann::ordered_json j;
            j["name"] = f.m_strName;
            j["method"] = CFitting::MethodName(f.m_nMethod);
            nlohmann::ordered_json c = nlohmann::ordered_json::array();
            for (int i = 0; i < CFitting::ConstantCount(f.m_nMethod); ++i)
                c.push_back(f.m_dC[i]);
            j["constants"] = c;
            j["source"] = f.m_strSource;
            j["note"] = f.m_strNote;
            j["user"] = f.m_bUser;
            list.push_back(j);
        }
        // With the replace handler, bytes that are not valid UTF-8 become a replacement character;
        // the default handler would throw and end the listing.
        out << list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return CCliContext::kExitOk;
    }
    out << "# crane: K = n x f_T (f_T the fully turbulent Darcy factor = 4 x Fanning); "
           "3k: K = K1/Re + Kinf (1 + Kd/D[in]^0.3)\n";
    out << Pad("name", 24) << Pad("method", 12) << Pad("constants", 18) << Pad("source", 32)
        << "note\n";
    for (const CFitting& f : library.Fittings())
        out << Pad(f.m_strName, 24) << Pad(CFitting::MethodName(f.m_nMethod), 12)
            << Pad(Constants(f), 18) << Pad(f.m_strSource + (f.m_bUser ? " (user)" : ""), 32)
            << f.m_strNote << '\n';
    return CCliContext::kExitOk;
}
