// A case saved by the desktop program and solved by "dravik-cli batch" in
// the same folder (its DRAVIK.INI and fluids database) gives the results
// the desktop shows.
#include "CaseFixture.h"

#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "support/ScriptedFileNames.h"

#include <cstdlib>
#include <sstream>

namespace {

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.push_back(cell), cell.clear();
        else if (c != '\r')
            cell += c;
    }
    cells.push_back(cell);
    return cells;
}

class DesktopAndCli : public CCaseFixture {
  protected:
    static std::string Cli() { return BinaryDir() + "/src/cli/dravik-cli"; }

    // Solves file with the command-line program; the results table by column
    // name (without its unit), one map per row.
    std::vector<std::map<std::string, std::string>> Batch(const std::string& file) {
        const std::string out = m_dir.File("results.csv");
        const std::string cmd = "\"" + Cli() + "\" batch \"" + file + "\" -o \"" + out + "\"";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::istringstream in(CTempDir::Read(out));
        std::string line;
        std::getline(in, line);
        std::vector<std::string> head = Cells(line);
        for (std::string& h : head)
            h = h.substr(0, h.find(" ["));
        std::vector<std::map<std::string, std::string>> rows;
        while (std::getline(in, line)) {
            const std::vector<std::string> cells = Cells(line);
            std::map<std::string, std::string> row;
            for (std::size_t i = 0; i < head.size() && i < cells.size(); ++i)
                row[head[i]] = cells[i];
            rows.push_back(row);
        }
        return rows;
    }
    static double Number(const std::map<std::string, std::string>& row, const std::string& col) {
        double v = 0;
        const auto it = row.find(col);
        EXPECT_NE(it, row.end()) << col;
        if (it != row.end())
            EXPECT_TRUE(CQuantityText::ParseNumber(it->second, v)) << col << " " << it->second;
        return v;
    }
    // The desktop's results against the table's row.
    void ExpectResults(const std::map<std::string, std::string>& row) {
        EXPECT_EQ(row.at("status"), "0") << row.at("message");
        EXPECT_DOUBLE_EQ(Number(row, "out_volume_flow"), Doc()->m_dVolumeFlow);
        EXPECT_DOUBLE_EQ(Number(row, "out_mass_flow"), Doc()->m_dMassFlow);
        EXPECT_DOUBLE_EQ(Number(row, "out_velocity"), Doc()->m_dVelocity);
        EXPECT_DOUBLE_EQ(Number(row, "out_pressure_drop"), Doc()->m_dPressureDrop);
        EXPECT_DOUBLE_EQ(Number(row, "reynolds"), Doc()->m_dReynolds);
        EXPECT_DOUBLE_EQ(Number(row, "fanning"), Doc()->m_dFriction);
        EXPECT_DOUBLE_EQ(Number(row, "out_density"), Doc()->m_dDensity);
        EXPECT_DOUBLE_EQ(Number(row, "out_hydraulic_diameter"), Doc()->m_dDiameter);
    }

    CScriptedFileNames m_files;
};

TEST_F(DesktopAndCli, ACaseSavedByTheDesktopSolvesToTheResultsItShows) {
    CopyShippedData();
    Start();
    // Water through 2 in Sch 40 carbon steel, 5000 Pa given.
    PickFluid("Water{l}");
    PickPipe("2 in Sch 40");
    ClickRadio(Shown(), CPipeView::IDC_MATERIAL_FIRST + 1);
    CFlowView* calc = ShowCalculator();
    ASSERT_NE(calc, nullptr);
    Type(calc, CFlowView::IDC_TEMPERATURE, "40");
    ClickRadio(calc, CFlowView::IDC_MODE_PRESSUREDROP);
    Type(calc, CFlowView::IDC_PRESSUREDROP, "5000");
    Calculate();
    ASSERT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    const std::string water = m_dir.File("water.csv");
    m_files.Expect(CFileNameService::SaveCase, water);
    Key(Qt::Key_S, Qt::ControlModifier);
    const auto rows = Batch(water);
    ASSERT_EQ(rows.size(), 1u);
    ExpectResults(rows[0]);

    // A 100 x 50 mm duct of the user's own fluid, volume flow given.
    AcceptDuctMillimetres("100", "50");
    CFluidsView* fluids = ShowFluids();
    ASSERT_NE(fluids, nullptr);
    ClickRow(qobject_cast<QListWidget*>(fluids->GetDlgItem(1010)), 0);
    calc = ShowCalculator();
    ClickRadio(calc, CFlowView::IDC_MODE_VOLUMEFLOW);
    Type(calc, CFlowView::IDC_DENSITY, "850");
    Type(calc, CFlowView::IDC_VISCOSITY, "0.02");
    Type(calc, CFlowView::IDC_VOLUMEFLOW, "0.004");
    Calculate();
    ASSERT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    ASSERT_GT(Doc()->m_dFlowArea, 0.0);
    const std::string duct = m_dir.File("duct.csv");
    m_files.Expect(CFileNameService::SaveCase, duct);
    ChooseMenuItem("&File", ID_FILE_SAVE_AS_CASE);
    const auto ductRows = Batch(duct);
    ASSERT_EQ(ductRows.size(), 1u);
    ExpectResults(ductRows[0]);
    EXPECT_DOUBLE_EQ(Number(ductRows[0], "out_flow_area"), Doc()->m_dFlowArea);
}

} // namespace
