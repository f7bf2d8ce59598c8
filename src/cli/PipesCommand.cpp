#include "cli/PipesCommand.h"

#include "batch/QuantityText.h"
#include "cli/CliContext.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>

CPipesCommand::CPipesCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_strUnit("mm"), m_bJson(false) {}

void CPipesCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("pipes", "List the pipe catalogue and the materials");
    m_pApp->add_option("--unit", m_strUnit, "Unit of the diameters and roughness (default mm)");
    m_pApp->add_flag("--json", m_bJson, "Print a JSON object, lengths in m");
}

bool CPipesCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

int CPipesCommand::Run() {
    const std::string unitError = CQuantityText::CheckUnit(CQuantityText::Length, m_strUnit);
    if (!unitError.empty()) {
        m_context.Error("--unit: " + unitError);
        return CCliContext::kExitUsage;
    }
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    const CCaseSolver& s = m_context.m_solver;
    std::ostream& out = m_context.m_out;
    if (m_bJson) {
        nlohmann::ordered_json j;
        j["pipes"] = nlohmann::ordered_json::array();
        for (int i = 1; i < s.PipeCount(); ++i)
            j["pipes"].push_back({{"name", s.PipeName(i)}, {"diameter", s.PipeDiameter(i)}});
        j["materials"] = nlohmann::ordered_json::array();
        for (int m = 1; m <= s.MaterialCount(); ++m)
            j["materials"].push_back({{"name", CCaseSolver::kMaterialNames[m - 1]},
                                      {"roughness", s.MaterialRoughness(m)}});
        out << j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return CCliContext::kExitOk;
    }
    auto length = [&](double m) {
        return CQuantityText::FormatNumber(
            CQuantityText::FromSI(CQuantityText::Length, m_strUnit, m), 6);
    };
    std::string name = "pipe";
    name.resize(30, ' ');
    out << name << " inside diameter [" << m_strUnit << "]\n";
    for (int i = 1; i < s.PipeCount(); ++i) {
        std::string n = s.PipeName(i);
        if (n.size() < 30)
            n.resize(30, ' ');
        out << n << ' ' << length(s.PipeDiameter(i)) << '\n';
    }
    out << "\nmaterial  roughness [" << m_strUnit << "]\n";
    for (int m = 1; m <= s.MaterialCount(); ++m) {
        std::string n = CCaseSolver::kMaterialNames[m - 1];
        n.resize(9, ' ');
        out << n << ' ' << length(s.MaterialRoughness(m)) << '\n';
    }
    return CCliContext::kExitOk;
}
