#include "cli/FluidsCommand.h"

#include "batch/CaseReport.h"
#include "cli/CliContext.h"
#include "fluids/FluProp.h"
#include "framework/Win1252.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>

CFluidsCommand::CFluidsCommand(CCliContext& context)
    : m_context(context), m_pApp(nullptr), m_bJson(false) {}

void CFluidsCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand("fluids", "List the records of the fluids database");
    m_pApp->add_flag("--json", m_bJson, "Print a JSON array");
}

bool CFluidsCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

namespace {
const char* StateName(int state) {
    static const char* const names[] = {"undefined", "gas", "liquid", "sat. vapour", "sat. liquid"};
    return state >= 0 && state < 5 ? names[state] : "undefined";
}
std::string Pad(std::string s, std::size_t width) {
    // Width in characters, not bytes, for names with accents.
    std::size_t chars = 0;
    for (unsigned char c : s)
        chars += (c & 0xC0) != 0x80 ? 1 : 0;
    if (chars < width)
        s.append(width - chars, ' ');
    return s + " ";
}
} // namespace

int CFluidsCommand::Run() {
    if (!m_context.LoadSolver())
        return CCliContext::kExitUsage;
    const CCaseSolver& s = m_context.m_solver;
    if (s.FluidCount() <= 1) {
        m_context.Error("no fluids database is loaded (" + s.DatabasePath() + ")");
        return CCliContext::kExitUsage;
    }
    std::ostream& out = m_context.m_out;
    if (m_bJson) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int i = 1; i < s.FluidCount(); ++i) {
            const CFluProp& f = s.Fluid(i);
            nlohmann::ordered_json j;
            j["number"] = i;
            j["name"] = s.FluidName(i);
            j["state"] = StateName(f.m_nState);
            j["tag"] = CFluProp::StateTagOf(f.m_nState);
            j["t_min"] = f.m_nTMin;
            j["t_max"] = f.m_nTMax;
            j["p_min"] = f.m_nPMin * 1000.0;
            j["p_max"] = f.m_nPMax * 1000.0;
            j["density_method"] = CCaseReport::DensityMethodName(f.m_nDenMethod);
            j["viscosity_method"] = CCaseReport::ViscosityMethodName(f.m_nVisMethod);
            j["source"] = Win1252ToUtf8(f.m_strReference);
            list.push_back(j);
        }
        out << list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return CCliContext::kExitOk;
    }
    out << Pad("#", 4) << Pad("name", 30) << Pad("state", 12) << Pad("T range [K]", 12)
        << Pad("P range [kPa]", 14) << "source\n";
    for (int i = 1; i < s.FluidCount(); ++i) {
        const CFluProp& f = s.Fluid(i);
        out << Pad(std::to_string(i), 4) << Pad(s.FluidName(i), 30)
            << Pad(StateName(f.m_nState), 12)
            << Pad(std::to_string(f.m_nTMin) + "-" + std::to_string(f.m_nTMax), 12)
            << Pad(std::to_string(f.m_nPMin) + "-" + std::to_string(f.m_nPMax), 14)
            << Win1252ToUtf8(f.m_strReference) << '\n';
    }
    return CCliContext::kExitOk;
}
