// A case saved by the desktop program and solved by "dravik-cli batch" in
// the same folder (its DRAVIK.INI and fluids database) gives the results
// the desktop shows.
#include "CaseFixture.h"

#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "casefile/ui/LineListDlg.h"
#include "support/ScriptedFileNames.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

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
        if (it != row.end()) {
            EXPECT_TRUE(CQuantityText::ParseNumber(it->second, v)) << col << " " << it->second;
        }
        return v;
    }
    // The results of the desktop's calculation, as its document holds them
    // right after Calculate and as its calculator shows them.
    struct SResults {
        double q, m, v, dp, re, f, rho, d;
        std::string fields[4];
    };
    SResults Results() {
        const CPipeDoc* d = Doc();
        SResults s{d->m_dVolumeFlow,   d->m_dMassFlow, d->m_dVelocity,
                   d->m_dPressureDrop, d->m_dReynolds, d->m_dFriction,
                   d->m_dDensity,      d->m_dDiameter, {}};
        auto* calc = dynamic_cast<CFlowView*>(Shown());
        int i = 0;
        for (int id : {CFlowView::IDC_VOLUMEFLOW, CFlowView::IDC_MASSFLOW, CFlowView::IDC_VELOCITY,
                       CFlowView::IDC_PRESSUREDROP})
            s.fields[i++] = ui::Text(*calc, id);
        return s;
    }
    void ExpectResults(const std::map<std::string, std::string>& row, const SResults& s) {
        EXPECT_EQ(row.at("status"), "0") << row.at("message");
        // The same inputs through the same document: the same doubles.
        // A value that passed through single precision is written as the
        // shortest text of its float: it reads back to that float exactly.
        auto same = [&](const char* column, double expected) {
            const double got = Number(row, column);
            if (static_cast<double>(static_cast<float>(expected)) == expected)
                EXPECT_EQ(static_cast<float>(got), static_cast<float>(expected)) << column;
            else
                EXPECT_DOUBLE_EQ(got, expected) << column;
        };
        same("out_volume_flow", s.q);
        same("out_mass_flow", s.m);
        same("out_velocity", s.v);
        same("out_pressure_drop", s.dp);
        same("reynolds", s.re);
        same("fanning", s.f);
        same("out_density", s.rho);
        same("out_hydraulic_diameter", s.d);
        // And the calculator's fields (SI units here, six digits) read the same.
        const char* const cols[] = {"out_volume_flow", "out_mass_flow", "out_velocity",
                                    "out_pressure_drop"};
        for (int i = 0; i < 4; ++i) {
            double shown = 0;
            ASSERT_TRUE(CQuantityText::ParseNumber(s.fields[i], shown)) << s.fields[i];
            const double cli = Number(row, cols[i]);
            EXPECT_NEAR(shown, cli, 5e-6 * std::fabs(cli)) << cols[i];
        }
    }

    CScriptedFileNames m_files;
};

TEST_F(DesktopAndCli, ACaseSavedByTheDesktopSolvesToTheResultsItShows) {
    CopyShippedData();
    Start();
    // Water through 2 in Sch 40 carbon steel at 40 degC, 5000 Pa given.
    ASSERT_NO_FATAL_FAILURE(WaterCase("40"));
    const SResults waterResults = Results();
    const std::string water = m_dir.File("water.csv");
    m_files.Expect(CFileNameService::SaveCase, water);
    Key(Qt::Key_S, Qt::ControlModifier);
    const auto rows = Batch(water);
    ASSERT_EQ(rows.size(), 1u);
    ExpectResults(rows[0], waterResults);

    // A 100 x 50 mm duct of the user's own fluid, volume flow given.
    AcceptDuctMillimetres("100", "50");
    CFluidsView* fluids = ShowFluids();
    ASSERT_NE(fluids, nullptr);
    ClickRow(qobject_cast<QListWidget*>(fluids->GetDlgItem(1010)), 0);
    CFlowView* calc = ShowCalculator();
    ClickRadio(calc, CFlowView::IDC_MODE_VOLUMEFLOW);
    Type(calc, CFlowView::IDC_DENSITY, "850");
    Type(calc, CFlowView::IDC_VISCOSITY, "0.02");
    Type(calc, CFlowView::IDC_VOLUMEFLOW, "0.004");
    Calculate();
    ASSERT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    ASSERT_GT(Doc()->m_dFlowArea, 0.0);
    const SResults ductResults = Results();
    const double area = Doc()->m_dFlowArea;
    const std::string duct = m_dir.File("duct.csv");
    m_files.Expect(CFileNameService::SaveCase, duct);
    ChooseMenuItem("&File", ID_FILE_SAVE_AS_CASE);
    const auto ductRows = Batch(duct);
    ASSERT_EQ(ductRows.size(), 1u);
    ExpectResults(ductRows[0], ductResults);
    // The shape's area is single precision: its text reads back to that float.
    EXPECT_EQ(static_cast<float>(Number(ductRows[0], "out_flow_area")), static_cast<float>(area));
}

TEST_F(DesktopAndCli, SolveAllWritesTheFileTheCommandLineProgramWrites) {
    CopyShippedData();
    // Rows of every kind: catalogue pipe and fluid record, a shape, the
    // user's fluid, units in headers and cells, and a row that cannot be
    // solved.
    const std::string list = m_dir.File("lines.csv");
    CTempDir::Write(list, "pipe,duct [mm],diameter [in],material,roughness [mm],fluid,density,"
                          "viscosity [cP],temperature [degC],pressure [bar],length [m],k,"
                          "volume_flow [L/s],velocity,pressure_drop [kPa]\n"
                          "2 in Sch 40,,,CS,,Water,,,20,1,50,1,5,,\n"
                          ",\"100,50\",,,0.05,,850,20,40,2,10,0,,1.5,\n"
                          ",,3,GI,,Propane {l},,,10,20,100,3,,,20\n"
                          "1 in Sch 40,,,CS,,Unobtainium,,,20,1,10,0,1,,\n");
    Start();
    const std::string desktop = m_dir.File("desktop-results.csv");
    m_files.Expect(CFileNameService::OpenCase, list);
    m_files.Expect(CFileNameService::SaveResults, desktop);
    ui::RunModal<CLineListDlg>([this] { Key(Qt::Key_O, Qt::ControlModifier); },
                               [](CLineListDlg& dlg) {
                                   ASSERT_EQ(dlg.GetCount(CLineListDlg::IDC_ROWS), 4);
                                   ui::Click(dlg, CLineListDlg::IDC_SOLVE_ALL);
                                   ui::Click(dlg, IDC_CANCEL);
                               });
    const std::string cli = m_dir.File("cli-results.csv");
    const std::string cmd = "\"" + Cli() + "\" batch \"" + list + "\" -o \"" + cli + "\"";
    // Exit status 3 or so: one row fails, as the table says.
    EXPECT_NE(std::system(cmd.c_str()), -1);
    const std::string a = CTempDir::Read(desktop), b = CTempDir::Read(cli);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("Unobtainium"), std::string::npos);
}

} // namespace
