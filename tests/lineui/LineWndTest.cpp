// The Line window: a line built in its table by real key and mouse events,
// read against a hand calculation; undo and redo; rows added, duplicated,
// moved and removed; save and open again.
#include "LineDriver.h"

#include "line/FittingLibrary.h"
#include "line/LineSolver.h"
#include "line/LineTable.h"
#include "line/ui/FittingsDlg.h"
#include "line/ui/ProfileChart.h"
#include "support/ModalDriver.h"
#include "support/ScriptedFileNames.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

constexpr double kG = 9.80665;

// Water-like fluid (998 kg/m3, 1 mPa s) at 10 L/s from 5 bar abs through
//   1: 40 m of 102.3 mm, level;
//   2: 60 m of 102.3 mm, 10 m up;
//   3: 20 m of 77.9 mm, 2 m down, a fixed loss of 35 kPa;
// all of roughness 0.045 mm. By hand: Darcy-Weisbach with Colebrook, the
// static head rho g dz, the fixed loss as given.
struct SHandSegment {
    double d, l, dz, fixed;
};
const SHandSegment kHand[] = {{0.1023, 40, 0, 0}, {0.1023, 60, 10, 0}, {0.0779, 20, -2, 35e3}};

double HandDrop(const SHandSegment& s) {
    const double rho = 998, mu = 1e-3, q = 0.010, e = 4.5e-5;
    const double v = q / (M_PI * s.d * s.d / 4);
    const double re = rho * v * s.d / mu;
    return ColebrookDarcy(re, e / s.d) * s.l / s.d * rho * v * v / 2 + rho * kG * s.dz + s.fixed;
}

class LineWindow : public CLineFixture {
  protected:
    // The three-segment line typed in: the form's values, then the rows.
    void BuildThreeSegments(CLineWnd* w) {
        TypeField(w, "fluid", "");
        TypeField(w, "density", "998");
        TypeField(w, "viscosity", "1");
        TypeField(w, "temperature", "20");
        TypeField(w, "pressure", "5");
        TypeField(w, w->Form()->GivenColumn(), "10");
        QTableView* t = w->SegmentTable();
        TypeCell(t, 0, CSegmentModel::ColConduit, "102.3");
        TypeCell(t, 0, CSegmentModel::ColWall, "0.045");
        TypeCell(t, 0, CSegmentModel::ColLength, "40");
        TypeCell(t, 0, CSegmentModel::ColElevation, "0");
        // A second row by the Insert key continues the first one's conduit.
        ui::ClickCell(t, 0, CSegmentModel::ColLength);
        KeyIn(t, Qt::Key_Insert);
        ASSERT_EQ(t->model()->rowCount(), 2);
        EXPECT_EQ(ui::Cell(t, 1, CSegmentModel::ColConduit), "102.3");
        TypeCell(t, 1, CSegmentModel::ColLength, "60");
        TypeCell(t, 1, CSegmentModel::ColElevation, "10");
        // The third by the toolbar's button.
        ui::ClickCell(t, 1, CSegmentModel::ColLength);
        w->Action("addSegment")->trigger();
        ASSERT_EQ(t->model()->rowCount(), 3);
        TypeCell(t, 2, CSegmentModel::ColConduit, "77.9");
        TypeCell(t, 2, CSegmentModel::ColLength, "20");
        TypeCell(t, 2, CSegmentModel::ColElevation, "-2");
        TypeCell(t, 2, CSegmentModel::ColFixedLoss, "35kPa");
    }
};

TEST_F(LineWindow, AThreeSegmentLineTypedInTheTableGivesTheHandCalculationsTotal) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    BuildThreeSegments(w);
    ASSERT_TRUE(w->Shown().Solved()) << w->Shown().strMessage;
    const int total = w->Results().TotalRow();
    ASSERT_EQ(total, 3);
    double hand = 0;
    for (int i = 0; i < 3; ++i) {
        const double h = HandDrop(kHand[i]);
        hand += h;
        EXPECT_NEAR(Shown(w, i, CResultModel::ColDrop) * 1e3, h, 0.01 * std::fabs(h)) << i;
    }
    EXPECT_NEAR(Shown(w, total, CResultModel::ColDrop) * 1e3, hand, 0.01 * hand);
    // The static heads: rho g dz, by hand.
    EXPECT_NEAR(Shown(w, 1, CResultModel::ColStatic) * 1e3, 998 * kG * 10, 1e-5 * 998 * kG * 10);
    EXPECT_NEAR(Shown(w, 2, CResultModel::ColStatic) * 1e3, -998 * kG * 2, 1e-5 * 998 * kG * 2);
    EXPECT_NEAR(Shown(w, 2, CResultModel::ColFixed), 35.0, 1e-9);
    EXPECT_NEAR(Shown(w, total, CResultModel::ColOutlet) * 1e3, 5e5 - hand, 0.01 * hand);
    // The header says which friction factor it is.
    EXPECT_NE(w->ResultTable()
                  ->model()
                  ->headerData(CResultModel::ColFanning, Qt::Horizontal)
                  .toString()
                  .toStdString()
                  .find("Fanning"),
              std::string::npos);
    // The very numbers the core gives for the window's line file.
    CFittingLibrary library;
    std::vector<CLineTable::SLineRead> lines;
    ASSERT_EQ(CLineTable::ReadText(w->Segments().Sheet().LineText(), library, lines), "");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].strError, "");
    CLineSolver solver(*w->Solver());
    const SLineResult core = solver.Solve(lines[0].line);
    EXPECT_EQ(w->Shown().dDrop, core.dPressureDrop);
    // The profile: four boundaries, from the inlet pressure at distance 0
    // to the outlet at 120 m.
    const QList<QPointF>& p = w->Chart()->Profile();
    ASSERT_EQ(p.size(), 4);
    EXPECT_DOUBLE_EQ(p.front().x(), 0.0);
    EXPECT_NEAR(p.front().y(), 500.0, 1e-9);
    EXPECT_NEAR(p.back().x(), 120.0, 1e-9);
    EXPECT_NEAR(p.back().y(), core.dOutletPressure / 1e3, 1e-9);
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(LineWindow, UndoAndRedoGiveBackTheLineAndItsNumbers) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    BuildThreeSegments(w);
    const int total = w->Results().TotalRow();
    const double before = w->Shown().dDrop;
    const std::string file = w->Segments().Sheet().Text();
    TypeCell(w->SegmentTable(), 1, CSegmentModel::ColLength, "160");
    const double longer = w->Shown().dDrop;
    EXPECT_GT(longer, before);
    EXPECT_EQ(ui::Cell(w->SegmentTable(), 1, CSegmentModel::ColLength), "160");
    // Ctrl+Z: the cell and the total as they were.
    KeyIn(w->SegmentTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui::Cell(w->SegmentTable(), 1, CSegmentModel::ColLength), "60");
    EXPECT_EQ(w->Shown().dDrop, before);
    EXPECT_EQ(w->Segments().Sheet().Text(), file);
    EXPECT_NEAR(Shown(w, total, CResultModel::ColDrop) * 1e3, before, 1e-5 * before);
    // Ctrl+Y: the edit again.
    KeyIn(w->SegmentTable(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ui::Cell(w->SegmentTable(), 1, CSegmentModel::ColLength), "160");
    EXPECT_EQ(w->Shown().dDrop, longer);
    // A row removed by key and given back by Undo.
    ui::ClickCell(w->SegmentTable(), 0, CSegmentModel::ColLength);
    KeyIn(w->SegmentTable(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w->Segments().rowCount(), 2);
    EXPECT_EQ(w->Results().TotalRow(), 2);
    KeyIn(w->SegmentTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->Segments().rowCount(), 3);
    EXPECT_EQ(w->Shown().dDrop, longer);
}

TEST_F(LineWindow, RowsAreDuplicatedAndMovedByKeyAndTheLineIsNeverShownStale) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    BuildThreeSegments(w);
    QTableView* t = w->SegmentTable();
    const double drop = w->Shown().dDrop;
    // Moving a segment changes nothing of a line's total (the same losses
    // in another order) but its profile.
    ui::ClickCell(t, 2, CSegmentModel::ColLength);
    KeyIn(t, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(ui::Cell(t, 1, CSegmentModel::ColConduit), "77.9");
    EXPECT_EQ(t->currentIndex().row(), 1);
    EXPECT_NEAR(w->Shown().dDrop, drop, 1e-9 * drop);
    KeyIn(t, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(ui::Cell(t, 2, CSegmentModel::ColConduit), "77.9");
    // Ctrl+D: a copy below, with the copy's losses added once more.
    KeyIn(t, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(t->model()->rowCount(), 4);
    EXPECT_NEAR(w->Shown().dDrop, drop + HandDrop(kHand[2]), 0.01 * drop);
    // A cell that is not a length is refused, and the line stays as it was.
    const int solves = w->Solves();
    TypeCell(t, 0, CSegmentModel::ColLength, "forty");
    EXPECT_EQ(ui::Cell(t, 0, CSegmentModel::ColLength), "40");
    EXPECT_EQ(w->Solves(), solves);
    // A line that cannot be solved shows no number at all.
    TypeField(w, "density", "-5");
    EXPECT_FALSE(w->Shown().Solved());
    EXPECT_EQ(ui::Cell(w->ResultTable(), 0, CResultModel::ColDrop), "");
    EXPECT_EQ(ui::Cell(w->ResultTable(), w->Results().TotalRow(), CResultModel::ColDrop), "");
    EXPECT_NE(w->findChild<QLabel*>("total")->text().toStdString().find("not solved"),
              std::string::npos);
}

TEST_F(LineWindow, SavedAndOpenedAgainTheLineIsTheSameFileWithTheSameNumbers) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    BuildThreeSegments(w);
    CScriptedFileNames files;
    const std::string path = m_dir.File("line.csv");
    files.Expect(CFileNameService::SaveLine, path);
    KeyIn(w->SegmentTable(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = CTempDir::Read(path);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, w->Segments().Sheet().Text());
    EXPECT_EQ(w->windowTitle().toStdString().find('*'), std::string::npos);
    const SLineShown before = w->Shown();
    // Changed, then the file opened again: the saved line and numbers.
    TypeCell(w->SegmentTable(), 0, CSegmentModel::ColLength, "400");
    EXPECT_NE(w->windowTitle().toStdString().find('*'), std::string::npos);
    files.Expect(CFileNameService::OpenLine, path);
    KeyIn(w->SegmentTable(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(w->Shown().dDrop, before.dDrop);
    EXPECT_EQ(w->Shown().dOutlet, before.dOutlet);
    EXPECT_EQ(ui::Cell(w->SegmentTable(), 0, CSegmentModel::ColLength), "40");
    // Written again unchanged: byte for byte the file.
    const std::string again = m_dir.File("again.csv");
    ASSERT_TRUE(w->SaveTo(again));
    EXPECT_EQ(CTempDir::Read(again), saved);
    // A file written by the core's own writer (another program's file) too.
    const std::string foreign = m_dir.File("foreign.csv");
    CTempDir::Write(foreign, "line,segment,diameter [in],roughness [mm],length [ft],elevation [ft],"
                             "fittings,fixed_loss,density,viscosity [cP],temperature [degC],"
                             "pressure [psi],volume_flow [gpm]\r\n"
                             "P-7,a,4,0.045,100,0,,,998,1,20,80,150\r\n"
                             "P-7,b,4,0.045,300,30,,5 psi,,,,,\r\n"
                             "P-8,a,3,0.045,10,0,,,998,1,20,80,50\r\n");
    EXPECT_EQ(w->OpenFile(foreign), "");
    EXPECT_TRUE(w->Shown().Solved()) << w->Shown().strMessage;
    CFittingLibrary library;
    std::vector<CLineTable::SLineRead> lines;
    ASSERT_EQ(CLineTable::ReadText(CTempDir::Read(foreign), library, lines), "");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].strError, "");
    ASSERT_TRUE(w->SaveTo(again));
    EXPECT_EQ(CTempDir::Read(again), CTempDir::Read(foreign));
    EXPECT_TRUE(m_boxes.Boxes().empty());
    // A file the core's own writer wrote (as the command line writes its
    // lines, in SI units): the window shows the core's numbers for it.
    const std::string written = m_dir.File("written.csv");
    ASSERT_EQ(CLineTable::WriteFile(written, {lines[0].line}), "");
    EXPECT_EQ(w->OpenFile(written), "");
    CLineSolver solver(*w->Solver());
    const SLineResult core = solver.Solve(lines[0].line);
    ASSERT_TRUE(core.Solved()) << core.strMessage;
    EXPECT_EQ(w->Shown().dDrop, core.dPressureDrop);
    EXPECT_EQ(w->Shown().dOutlet, core.dOutletPressure);
    ASSERT_TRUE(w->SaveTo(again));
    EXPECT_EQ(CTempDir::Read(again), CTempDir::Read(written));
    // A file that is no line is refused with a message naming it, and the
    // window keeps its line.
    const std::string bad = m_dir.File("header-only.csv");
    CTempDir::Write(bad, "line,segment,length [m]\n");
    const std::string kept = w->Segments().Sheet().Text();
    m_boxes.Expect(IDOK);
    EXPECT_NE(w->OpenFile(bad), "");
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_NE(m_boxes.Boxes()[0].text.find("header-only.csv"), std::string::npos);
    EXPECT_EQ(w->Segments().Sheet().Text(), kept);
    EXPECT_EQ(w->Path(), again);
}

} // namespace

namespace {

// Two long-radius elbows counted in the fittings' editor of a 4 in Sch 40
// segment (102.26 mm, roughness 0.0457 mm) at 10 L/s of water: by hand,
// K = 2 x 14 f_T with f_T the fully turbulent Darcy factor
// 1/sqrt(f_T) = -2 log10(e / (3.7 D)) (0.017 in Crane's table for 4 in),
// and the loss K rho V^2 / 2.
TEST_F(LineWindow, FittingsCountedInTheirEditorGiveTheCraneLoss) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    TypeField(w, "fluid", "");
    TypeField(w, "density", "998");
    TypeField(w, "viscosity", "1");
    TypeField(w, w->Form()->GivenColumn(), "10");
    QTableView* t = w->SegmentTable();
    TypeCell(t, 0, CSegmentModel::ColConduit, "102.26");
    TypeCell(t, 0, CSegmentModel::ColWall, "0.0457");
    ui::ClickCell(t, 0, CSegmentModel::ColFittings);
    ui::RunModal<CFittingsDlg>([&] { KeyIn(t, Qt::Key_F, Qt::ControlModifier); },
                               [](CFittingsDlg& dlg) {
                                   QSpinBox* elbows = dlg.Count("elbow-90-lr");
                                   ASSERT_NE(elbows, nullptr);
                                   dlg.Table()->scrollToItem(
                                       dlg.Table()->findItems("elbow-90-lr", Qt::MatchExactly)[0]);
                                   QTest::mouseClick(elbows, Qt::LeftButton);
                                   QTest::keyClick(elbows, Qt::Key_A, Qt::ControlModifier);
                                   QTest::keyClicks(elbows, "2");
                                   EXPECT_EQ(dlg.Cell(), "2 elbow-90-lr");
                                   QTest::keyClick(&dlg, Qt::Key_Return);
                               });
    EXPECT_EQ(ui::Cell(t, 0, CSegmentModel::ColFittings), "2 elbow-90-lr");
    ASSERT_TRUE(w->Shown().Solved()) << w->Shown().strMessage;
    const double d = 0.10226, e = 4.57e-5, v = 0.010 / (M_PI * d * d / 4);
    const double x = -2 * std::log10(e / (3.7 * d)), fT = 1 / (x * x);
    EXPECT_NEAR(fT, 0.017, 0.05 * 0.017);
    const double hand = 2 * 14 * fT * 998 * v * v / 2;
    EXPECT_NEAR(w->Shown().aSegments[0].dFittings, hand, 1e-6 * hand);
    EXPECT_NEAR(Shown(w, 0, CResultModel::ColFittings) * 1e3, hand, 1e-5 * hand);
    // Undo takes the fittings out again.
    KeyIn(t, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui::Cell(t, 0, CSegmentModel::ColFittings), "");
    EXPECT_EQ(w->Shown().aSegments[0].dFittings, 0.0);
}

} // namespace

namespace {

// The Line menu beside Graphs: Line Window starts from the calculator's
// case; Open Line File opens a file in the same window.
TEST_F(LineWindow, TheLineMenuOpensTheWindowOnTheCalculatorsCaseAndOpensLineFiles) {
    CopyShippedData();
    Start();
    ChooseMenuItem("L&ine", ID_LINE_WINDOW);
    CLineWnd* w = m_app->GetLineWnd();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The calculator's length and temperature, in the sheet's units.
    EXPECT_EQ(w->Segments().Sheet().Cell(0, "length"),
              CQuantityText::FormatNumber(Doc()->m_dLength));
    EXPECT_EQ(w->Segments().rowCount(), 1);
    CScriptedFileNames files;
    const std::string path = m_dir.File("pump-line.csv");
    CTempDir::Write(path, CTempDir::Read(SourceDir() + "/data/examples/pump-line.csv"));
    files.Expect(CFileNameService::OpenLine, path);
    ChooseMenuItem("L&ine", ID_LINE_OPEN);
    EXPECT_EQ(m_app->GetLineWnd(), w) << "one Line window";
    EXPECT_EQ(w->Path(), path);
    EXPECT_EQ(w->Segments().rowCount(), 3);
    EXPECT_EQ(w->windowTitle().toStdString(), "Line P-201 - pump-line.csv");
    // The file names its fluid; a density and viscosity typed instead come
    // in the calculator's units, named beside the fields.
    TypeField(w, "density", "850");
    TypeField(w, "viscosity", "12");
    EXPECT_EQ(w->Segments().Sheet().Unit("viscosity"), "cP");
    EXPECT_EQ(w->Segments().Sheet().LineValue("fluid"), "");
    // Between two open tanks no flow is given: the line says the static
    // head it cannot overcome, 850 kg/m3 x g x 18 m = 150042 Pa.
    EXPECT_FALSE(w->Shown().Solved());
    EXPECT_NE(w->Shown().strMessage.find("150042 Pa"), std::string::npos) << w->Shown().strMessage;
}

} // namespace

namespace {

// The shipped pump line at 12 L/s of water from 650 kPa abs: nothing is
// wrong with it, so no row is marked (that the density of water does not
// depend on the pressure is no warning for a line, whose every segment the
// line gives its inlet pressure). From 120 kPa abs the 20 m rise and about
// 370 kPa of losses take the pressure below zero at the end of the riser
// and at the outlet: those two rows are marked in their row headers, in
// view without scrolling, with the warning as the tip.
TEST_F(LineWindow, OnlyRowsWithARealWarningAreMarkedInTheirRowHeaders) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    std::string text = CTempDir::Read(SourceDir() + "/data/examples/pump-line.csv");
    const auto head = text.find("outlet_pressure [kPa]");
    ASSERT_NE(head, std::string::npos);
    text.replace(head, 21, "volume_flow [L/s]");
    const auto first = text.find("101.325,101.325");
    ASSERT_NE(first, std::string::npos);
    text.replace(first, 15, "650,12");
    const std::string path = m_dir.File("p201.csv");
    CTempDir::Write(path, text);
    ASSERT_EQ(w->OpenFile(path), "");
    ASSERT_TRUE(w->Shown().Solved()) << w->Shown().strMessage;
    const CResultModel& r = w->Results();
    auto header = [&](int row, int role = Qt::DisplayRole) {
        return r.headerData(row, Qt::Vertical, role).toString().toStdString();
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(w->Shown().aSegments[static_cast<std::size_t>(row)].astrWarnings.empty())
            << w->Shown().aSegments[static_cast<std::size_t>(row)].astrWarnings.front();
        EXPECT_EQ(header(row), std::to_string(row + 1));
    }
    EXPECT_EQ(header(3), "Total");

    TypeField(w, "pressure", "120");
    ASSERT_TRUE(w->Shown().Solved()) << w->Shown().strMessage;
    EXPECT_EQ(header(0), "1");
    for (int row : {1, 2}) {
        EXPECT_EQ(header(row), "\u26a0 " + std::to_string(row + 1));
        EXPECT_NE(header(row, Qt::ToolTipRole).find("at or below zero"), std::string::npos)
            << header(row, Qt::ToolTipRole);
    }
    EXPECT_EQ(header(3), "\u26a0 Total");
    // The mark is painted where the rows begin, whatever the scroll.
    QHeaderView* rows = w->ResultTable()->verticalHeader();
    EXPECT_TRUE(rows->isVisible());
    EXPECT_GE(rows->width(), rows->fontMetrics().horizontalAdvance(QStringLiteral("\u26a0 Total")));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

} // namespace
