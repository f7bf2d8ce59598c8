#pragma once
#include "flowcheck/GasLine.h"

#include <cstdint>
#include <string>

class CPipeDoc;

// The line of a calculated document solved again as a gas line (CGasLine)
// from the temperature and pressure the user gave, for a gas or vapour record
// and for the user's own fluid when it is light enough to be a gas (see
// CCompressibilityCheck::IsGasLike). The given quantity is the document's
// (a volume flow or velocity at the inlet). The density at each pressure is
// the record's own method at the given temperature; outside the record's
// range, and for a method that does not use the pressure or the user's own
// fluid, the ideal-gas law carries it on from the nearest state the record
// holds (m_bIdealGas says when the line's inlet is so treated). The verdict
// on the document's incompressible answer is judged on this solution. The
// document is not changed.
class CCompressibleLine {
  public:
    enum Verdict { NotJudged = 0, Fine, UseCompressible, NotValid };
    // A loss below this fraction of the given pressure leaves the
    // incompressible answer fine (Crane TP-410's rule, here on the true loss).
    static constexpr double kFineLimit = 0.10;

    // 0 when solved or not a gas line (NotJudged), CGasLine::kChoked, or a
    // negative status of the gas-line solve.
    std::int16_t Solve(const CPipeDoc& doc, int model = CGasLine::Isothermal,
                       double heatCapacityRatio = 1.4);

    // The machine-readable verdict: nullptr (not judged), "fine",
    // "use_compressible" or "not_valid".
    const char* Key() const { return KeyOf(m_nVerdict); }
    static const char* KeyOf(int verdict);
    // The verdict in words, "" when Fine or NotJudged; e.g. "Pressure drop
    // 18.2 % of the pressure (compressible flow): use the compressible
    // result." or "choked: the flow cannot pass this line at these pressures
    // (largest mass flow 1.23 kg/s)".
    std::string Text() const;

    // Inputs and results of the solve; its density and friction callables
    // are cleared afterwards (they point into the solve's own state).
    CGasLine m_Line;
    std::int16_t m_nStatus = 0;
    Verdict m_nVerdict = NotJudged;
    double m_dLossRatio = 0; // the compressible pressure drop / the given pressure
    bool m_bIdealGas = false;
};
