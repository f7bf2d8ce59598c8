#pragma once
#include "batch/CaseTable.h"
#include "batch/QuantityText.h"

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

// The options that describe one case (--length, --pipe, --volume-flow,
// ...), one per column of the line-list format. They are read as a one-row
// table, so a case from the command line passes exactly the checks and
// messages of a table row.
class CCaseOptions {
  public:
    CCaseOptions();

    // Adds every case option to a subcommand.
    void AddTo(CLI::App& app);
    // The given options as table header and cells (column names, texts as
    // typed). Columns in skip are left out.
    void Cells(std::vector<std::string>& header, std::vector<std::string>& cells,
               const std::vector<int>& skip = {}) const;
    // Reads the options into a case; "" or the message.
    std::string ToCase(CCaseTable& table, CFlowCase& flowCase) const;
    // The unit each given quantity was typed in, as the default output unit
    // of its kind (the first one typed for a kind wins; the absolute
    // pressure's unit is left out, the pressure drop's counts).
    void TypedUnits(CQuantityText::UnitChoice& units) const;

    std::string m_astrValue[CCaseTable::ColumnCount];

    // --adiabatic [RATIO]: a gas line's compressible solution as Fanno flow
    // with that ratio of heat capacities (1.4 when none is given).
    static CLI::Option* AddAdiabatic(CLI::App& app, std::vector<std::string>& value);
    // The ratio for CFlowCase::m_dHeatCapacityRatio (0: isothermal); "" or
    // the message.
    static std::string HeatCapacityRatio(const CLI::Option* option,
                                         const std::vector<std::string>& value, double& ratio);

    // The ratio of this subcommand's --adiabatic; "" or the message.
    std::string HeatCapacityRatio(double& ratio) const {
        return HeatCapacityRatio(m_pAdiabatic, m_astrAdiabatic, ratio);
    }

  private:
    CLI::Option* m_pAdiabatic = nullptr;
    std::vector<std::string> m_astrAdiabatic;
};
