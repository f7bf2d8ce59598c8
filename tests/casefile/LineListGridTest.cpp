// The Line List as a grid, in the running program: a list of a thousand
// cases opened from the File menu, solved, sorted by pressure drop,
// filtered, added to by a paste from a spreadsheet, and one of its rows
// opened in the calculator, all by real key and mouse events.
#include "CaseFixture.h"

#include "calc/PipeDoc.h"
#include "casefile/ui/CaseListFilter.h"
#include "casefile/ui/CaseListModel.h"
#include "casefile/ui/LineListDlg.h"
#include "support/GridDriver.h"
#include "support/ReferenceFriction.h"
#include "support/ScriptedFileNames.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Water-like fluid (998 kg/m3, 1 mPa s) through 50 mm of round pipe, rough
// 0.05 mm: row i is 5 + (i * 37 % 100) m long at 0.5 + (i % 7) * 0.25 m/s,
// turbulent everywhere (Re from 25 000). Row 500 names a unit that does not
// exist, so it cannot be read.
struct SRowCase {
    double length, velocity;
};
SRowCase RowCase(int i) {
    return {5.0 + (i * 37 % 100), 0.5 + (i % 7) * 0.25};
}
constexpr int kRows = 1000, kBadRow = 500;

std::string ThousandRows() {
    std::string text = "line,length [m],diameter [mm],roughness [mm],density,viscosity [cP],"
                       "velocity [m/s]\n";
    for (int i = 0; i < kRows; ++i) {
        const SRowCase c = RowCase(i);
        text += "L-" + std::to_string(i + 1) + "," + CQuantityText::FormatNumber(c.length) +
                (i == kBadRow ? " zorks" : "") + ",50,0.05,998,1," +
                CQuantityText::FormatNumber(c.velocity) + "\n";
    }
    return text;
}

// The drop of a row by Darcy-Weisbach: f L/D rho V^2 / 2.
double HandDrop(const SRowCase& c) {
    const double rho = 998, mu = 1e-3, d = 0.05, e = 5e-5;
    const double re = rho * c.velocity * d / mu;
    return ColebrookDarcy(re, e / d) * c.length / d * rho * c.velocity * c.velocity / 2;
}

double Number(const std::string& text) {
    double v = 0;
    EXPECT_TRUE(CQuantityText::ParseNumber(text, v)) << text;
    return v;
}

class LineListGrid : public CCaseFixture {
  protected:
    void OpenList(const std::function<void(CLineListDlg&)>& fn) {
        const std::string list = m_dir.File("thousand.csv");
        CTempDir::Write(list, ThousandRows());
        m_files.Expect(CFileNameService::OpenCase, list);
        ui::RunModal<CLineListDlg>([this] { Key(Qt::Key_O, Qt::ControlModifier); }, fn);
    }
    CScriptedFileNames m_files;
};

TEST_F(LineListGrid, AThousandRowsSolveSortByPressureDropAndTheSmallestOpensInTheCalculator) {
    CopyShippedData();
    Start();
    double shownDrop = 0;
    std::string shownTag;
    OpenList([&](CLineListDlg& dlg) {
        QTableView* grid = dlg.Table();
        ASSERT_EQ(grid->model()->rowCount(), kRows);
        // The row that cannot be read is marked at once, with its message.
        EXPECT_TRUE(dlg.Model().RowFailed(kBadRow));
        EXPECT_NE(dlg.Model().RowMessage(kBadRow).find("zorks"), std::string::npos);
        EXPECT_EQ(dlg.Status()->text().toStdString(), "1000 cases; 1 cannot be read.");

        ui::Press(dlg.SolveAllButton());
        EXPECT_EQ(dlg.Status()->text().toStdString(), "1000 cases, solved; 1 failed.");
        const int drop = dlg.Model().FindColumn("out_pressure_drop");
        const int status = dlg.Model().FindColumn("status");
        ASSERT_GE(drop, dlg.Model().FirstResultColumn());
        EXPECT_EQ(grid->model()->headerData(drop, Qt::Horizontal).toString().toStdString(),
                  "out_pressure_drop [Pa]");
        // Every row solved as Darcy-Weisbach with Colebrook says, to 2 %.
        for (int i = 0; i < kRows; i += 97) {
            if (i == kBadRow)
                continue;
            const double hand = HandDrop(RowCase(i));
            EXPECT_NEAR(Number(ui::Cell(grid, i, drop)), hand, 0.02 * hand) << i;
            EXPECT_EQ(ui::Cell(grid, i, status), "0");
        }
        EXPECT_EQ(ui::Cell(grid, kBadRow, status), "-1");

        // Ascending by a click on the header: numbers in order, the failed
        // row (no number) last.
        ui::ClickHeader(grid, drop);
        EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), drop);
        double last = -1;
        for (int r = 0; r + 1 < kRows; ++r) {
            const double v = Number(ui::Cell(grid, r, drop));
            EXPECT_LE(last, v) << r;
            last = v;
        }
        EXPECT_EQ(dlg.ListRow(kRows - 1), kBadRow);
        // The smallest by hand: the shortest row at the lowest velocity.
        int smallest = -1;
        for (int i = 0; i < kRows; ++i)
            if (i != kBadRow &&
                (smallest < 0 || HandDrop(RowCase(i)) < HandDrop(RowCase(smallest))))
                smallest = i;
        EXPECT_EQ(dlg.ListRow(0), smallest);
        // A second click sorts descending, the failed row still last.
        ui::ClickHeader(grid, drop);
        EXPECT_GE(Number(ui::Cell(grid, 0, drop)), Number(ui::Cell(grid, 1, drop)));
        EXPECT_GT(Number(ui::Cell(grid, 0, drop)), Number(ui::Cell(grid, kRows - 2, drop)));
        EXPECT_EQ(dlg.ListRow(kRows - 1), kBadRow);
        ui::ClickHeader(grid, drop);
        ASSERT_EQ(dlg.ListRow(0), smallest);

        // Six digits shown; every digit of the results file in the tip.
        shownDrop =
            Number(grid->model()->index(0, drop).data(Qt::ToolTipRole).toString().toStdString());
        EXPECT_NEAR(Number(ui::Cell(grid, 0, drop)), shownDrop, 5e-6 * shownDrop);
        shownTag = ui::Cell(grid, 0, 0);
        ui::DoubleClickCell(grid, 0, 2);
    });
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts().front();
    // The calculator holds the row, solved to the number the grid showed.
    int smallest = -1;
    for (int i = 0; i < kRows; ++i)
        if (i != kBadRow && (smallest < 0 || HandDrop(RowCase(i)) < HandDrop(RowCase(smallest))))
            smallest = i;
    EXPECT_EQ(shownTag, "L-" + std::to_string(smallest + 1));
    EXPECT_EQ(Doc()->m_dLength, RowCase(smallest).length);
    EXPECT_NEAR(Doc()->m_dVelocity, RowCase(smallest).velocity, 1e-12);
    EXPECT_NEAR(Doc()->m_dPressureDrop, shownDrop, 1e-9 * shownDrop);
    EXPECT_NE(Frame()->windowTitle().toStdString().find("thousand.csv, row " +
                                                        std::to_string(smallest + 1)),
              std::string::npos);
}

TEST_F(LineListGrid, FilterByColumnKeepsTheRowsThatMatchAndTheStatusSaysHowMany) {
    CopyShippedData();
    Start();
    OpenList([&](CLineListDlg& dlg) {
        QTableView* grid = dlg.Table();
        ui::Press(dlg.SolveAllButton());
        const int drop = dlg.Model().FindColumn("out_pressure_drop");
        const int length = dlg.Model().FindColumn("length");
        // The column by keyboard in its list, then the limit typed.
        QComboBox* column = dlg.FilterColumn();
        column->setFocus(Qt::TabFocusReason);
        QTest::keyClick(column, Qt::Key_Home);
        for (int i = 0; i <= drop; ++i)
            QTest::keyClick(column, Qt::Key_Down);
        ASSERT_EQ(column->currentData().toInt(), drop);
        QTest::mouseClick(dlg.FilterText(), Qt::LeftButton);
        QTest::keyClicks(dlg.FilterText(), "> 2000");
        int expected = 0;
        for (int i = 0; i < kRows; ++i)
            expected += i != kBadRow && HandDrop(RowCase(i)) > 2000 * 1.02 ? 1 : 0;
        const int shown = grid->model()->rowCount();
        EXPECT_GE(shown, expected);
        EXPECT_LT(shown, kRows);
        for (int r = 0; r < shown; ++r)
            EXPECT_GT(Number(ui::Cell(grid, r, drop)), 2000.0) << r;
        EXPECT_EQ(dlg.Status()->text().toStdString(),
                  "1000 cases, solved; 1 failed; " + std::to_string(shown) + " shown.");
        // Text in any column: the tags of rows 10 and 100..109 hold "L-10".
        QTest::keyClick(column, Qt::Key_Home);
        QTest::keyClick(dlg.FilterText(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg.FilterText(), "l-10");
        EXPECT_EQ(grid->model()->rowCount(), 1 + 10 + 1); // L-10, L-100..L-109, L-1000
        // A length filter on its own column.
        for (int i = 0; i <= length; ++i)
            QTest::keyClick(column, Qt::Key_Down);
        QTest::keyClick(dlg.FilterText(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg.FilterText(), "<= 5");
        int five = 0;
        for (int i = 0; i < kRows; ++i)
            five += i != kBadRow && RowCase(i).length <= 5 ? 1 : 0;
        EXPECT_EQ(grid->model()->rowCount(), five);
        ui::Press(dlg.CloseButton());
    });
}

TEST_F(LineListGrid, RowsPastedFromASpreadsheetComeInUnsolvedAndSolveWithTheRest) {
    CopyShippedData();
    Start();
    OpenList([&](CLineListDlg& dlg) {
        QTableView* grid = dlg.Table();
        ui::Press(dlg.SolveAllButton());
        // Cells in the list's columns, in the spreadsheet's own order and
        // units: the length in feet.
        QApplication::clipboard()->setText(
            "velocity [m/s]\tlength [ft]\tdiameter [mm]\troughness [mm]\tdensity\tviscosity [cP]"
            "\tline\n"
            "1.5\t100\t50\t0.05\t998\t1\tP-1\n"
            "2\t\t50\t0.05\t998\t1\tP-2\n");
        ui::ClickCell(grid, 0);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(grid->model()->rowCount(), kRows + 2);
        EXPECT_FALSE(dlg.Model().Solved());
        const int drop = dlg.Model().FindColumn("out_pressure_drop");
        EXPECT_EQ(ui::Cell(grid, kRows, drop), "");
        ui::Press(dlg.SolveAllButton());
        // The row without a length fails as the calculator fails it.
        EXPECT_TRUE(dlg.Model().RowFailed(kRows + 1));
        EXPECT_NE(dlg.Model().RowMessage(kRows + 1).find("length is"), std::string::npos)
            << dlg.Model().RowMessage(kRows + 1);
        EXPECT_EQ(ui::Cell(grid, kRows, 0), "P-1");
        const double hand = HandDrop({100 * 0.3048, 1.5});
        EXPECT_NEAR(Number(ui::Cell(grid, kRows, drop)), hand, 0.02 * hand);
        EXPECT_EQ(dlg.Status()->text().toStdString(), "1002 cases, solved; 2 failed.");

        // A column the list does not have is refused with its name.
        m_boxes.Expect(IDOK);
        QApplication::clipboard()->setText("length [m]\tcolour\n10\tred\n");
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(m_boxes.Boxes().size(), 1u);
        EXPECT_NE(m_boxes.Boxes()[0].text.find("\"colour\""), std::string::npos);
        EXPECT_EQ(grid->model()->rowCount(), kRows + 2);
        ui::Press(dlg.CloseButton());
    });
}

} // namespace
