/*
 * Prints a table of the quantity kinds that have an SI unit, one line each with the name, that
 * unit and the accepted units. AddTo must run before the command line is parsed, since Chosen asks
 * the subcommand stored there. Run takes its texts from CQuantityText and succeeds whatever they
 * hold.
 */
#include "cli/UnitsCommand.h"

#include "batch/QuantityText.h"
#include "cli/CliContext.h"

#include <CLI/CLI.hpp>
#include <ostream>

CUnitsCommand::CUnitsCommand(CCliContext& context) : m_context(context), m_pApp(nullptr) {}

void CUnitsCommand::AddTo(CLI::App& parent) {
    m_pApp = parent.add_subcommand(
        "units", "List the units of every quantity; a bare number is in the first (SI) unit");
}

bool CUnitsCommand::Chosen() const {
    return m_pApp && m_pApp->parsed();
}

int CUnitsCommand::Run() {
    std::ostream& out = m_context.m_out;
    out << "A number without a unit is in SI: the unit named first for its quantity.\n"
           "Pressures are absolute; barg, kPag and psig are gauge pressures taken against\n"
           "1 atm (101.325 kPa).\n\n";
    for (int k = 0; k < CQuantityText::KindCount; ++k) {
        const auto kind = static_cast<CQuantityText::Kind>(k);
        const char* si = CQuantityText::SIUnit(kind);
        // A kind whose SI unit is an empty text gets no line.
        if (!*si)
            continue;
        out << CQuantityText::KindName(kind) << " [" << si
            << "]: " << CQuantityText::AcceptedUnits(kind) << '\n';
    }
    return CCliContext::kExitOk;
}
