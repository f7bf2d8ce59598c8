/*
 * Lists the pipe catalogue and the materials from the loaded solver, narrowed by one filter word.
 * Run checks the options, then takes one of three branches: JSON with lengths in metres, CSV, or
 * an aligned text table, the last two in the unit chosen. All three use the same name test, and a
 * word that matches nothing still ends with the success code and an empty list.
 */
#include "cli/PipesCommand.h"

#include "batch/CaseTable.h"
#include "batch/QuantityText.h"
#include "cli/CliContext.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>

CPipesCommand::CPipesCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_strUnit("mm"), m_bJson(false), m_bCsv(false) {}

void CPipesCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("pipes", "List the pipe catalogue and the materials");
    m_pApp->add_option("--unit", m_strUnit, "Unit of the diameters and roughness (default mm)");
    m_pApp->add_option("filter", m_strFilter,
                       "Only the pipes and materials whose name holds this word (any case)");
    m_pApp->add_flag("--json", m_bJson, "Print a JSON object, lengths in m");
    m_pApp->add_flag("--csv", m_bCsv, "Print a CSV table (kind, name, length in --unit)");
}

namespace {
// Changes only A to Z, whatever the locale, so the bytes of multi-byte characters pass through
// untouched and accented letters must match exactly.
std::string Lower(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return t;
}
} // namespace

bool CPipesCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

int CPipesCommand::Run() {
    // Checked before anything is loaded or printed, and for JSON too, although its lengths stay in
    // metres.
    const std::string unitError = CQuantityText::CheckUnit(CQuantityText::Length, m_strUnit);
    if (!unitError.empty()) {
        m_context.Error("--unit: " + unitError);
        return CCliContext::kExitUsage;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    if (m_bJson && m_bCsv) {
        m_context.Error("give --json or --csv, not both");
        return CCliContext::kExitUsage;
    }
    const CCaseSolver& s = m_context.m_solver;
    std::ostream& out = m_context.m_out;
    const std::string word = Lower(m_strFilter);
    // Both sides are lowered, so \"STEEL\" finds \"Steel\"; an empty word shows every name.
    auto shown = [&word](const std::string& name) {
        return word.empty() || Lower(name).find(word) != std::string::npos;
    };
    if (m_bJson) {
        // The catalogue's single-precision values as the shortest text of their float.
        nlohmann::ordered_json j;
        j["pipes"] = nlohmann::ordered_json::array();
        // Pipes run from 1 to PipeCount() - 1: entry 0 is left out of the list here and in the
        // branches below.
        for (int i = 1; i < s.PipeCount(); ++i)
            if (shown(s.PipeName(i)))
                j["pipes"].push_back({{"name", s.PipeName(i)},
                                      {"diameter", CQuantityText::CleanSingle(s.PipeDiameter(i))}});
        j["materials"] = nlohmann::ordered_json::array();
        // Materials are numbered from 1 up to and including MaterialCount(), but their names are
        // stored from 0, so material 1 has name 0. The loop bounds differ from those of the pipes
        // for this reason.
        for (int m = 1; m <= s.MaterialCount(); ++m)
            if (shown(CCaseSolver::kMaterialNames[m - 1]))
                j["materials"].push_back(
                    {{"name", CCaseSolver::kMaterialNames[m - 1]},
                     {"roughness", CQuantityText::CleanSingle(s.MaterialRoughness(m))}});
        out << j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return CCliContext::kExitOk;
    }
    // Takes metres and gives the text in the unit chosen, which was checked above.
    auto length = [&](double m) {
        std::string t;
        CQuantityText::AppendResult(t, CQuantityText::Length, m_strUnit, m);
        return t;
    };
    if (m_bCsv) {
        // The unit stands in the column title, so the cells hold bare numbers.
        std::string text = "kind,name,length [" + m_strUnit + "]\n";
        for (int i = 1; i < s.PipeCount(); ++i)
            if (shown(s.PipeName(i)))
                text += "pipe," + CCaseTable::QuoteCell(s.PipeName(i)) + "," +
                        length(s.PipeDiameter(i)) + "\n";
        for (int m = 1; m <= s.MaterialCount(); ++m)
            if (shown(CCaseSolver::kMaterialNames[m - 1]))
                text += std::string("material,") + CCaseSolver::kMaterialNames[m - 1] + "," +
                        length(s.MaterialRoughness(m)) + "\n";
        out << text;
        return CCliContext::kExitOk;
    }
    std::string name = "pipe";
    // The title is padded to 30 like the names below, and one space follows, so the lengths start
    // in the same column.
    name.resize(30, ' ');
    out << name << " inside diameter [" << m_strUnit << "]\n";
    for (int i = 1; i < s.PipeCount(); ++i) {
        if (!shown(s.PipeName(i)))
            continue;
        std::string n = s.PipeName(i);
        // Only shorter names are padded; a longer one is kept whole and pushes its length to the
        // right.
        if (n.size() < 30)
            n.resize(30, ' ');
        out << n << ' ' << length(s.PipeDiameter(i)) << '\n';
    }
    out << "\nmaterial  roughness [" << m_strUnit << "]\n";
    for (int m = 1; m <= s.MaterialCount(); ++m) {
        if (!shown(CCaseSolver::kMaterialNames[m - 1]))
            continue;
        std::string n = CCaseSolver::kMaterialNames[m - 1];
        // 9 characters and a space match the title, where \"material\" and two spaces also take
        // 10. The resize would cut a longer name.
        n.resize(9, ' ');
        out << n << ' ' << length(s.MaterialRoughness(m)) << '\n';
    }
    return CCliContext::kExitOk;
}
