// The Line window's pump and sizing pages by real events: a pump's three
// points typed in, its operating point read from the readout and checked
// against the core's; a size applied from the sizing page and undone.
#include "LineDriver.h"

#include "line/FittingLibrary.h"
#include "line/LinePump.h"
#include "line/LineSolver.h"
#include "line/LineTable.h"
#include "line/ui/PumpPage.h"
#include "line/ui/SizingPage.h"

#include <QChartView>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Water from a tank open to the air through a suction, a riser with 12 m of
// rise and a run with 8 m more and a heat exchanger, to a tank open to the
// air: the example line shipped with the program.
std::string ExampleLine() {
    return CTempDir::Read(CAppFixture::SourceDir() + "/data/examples/pump-line.csv");
}

class PumpAndSizing : public CLineFixture {
  protected:
    void ClickTab(CLineWnd* w, int tab) {
        QTabBar* bar = w->Pages()->tabBar();
        Activate(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(w->Pages()->currentIndex(), tab);
    }
};

TEST_F(PumpAndSizing, ThreePumpPointsTypedGiveTheCoresOperatingPointInTheReadout) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    const std::string path = m_dir.File("pump-line.csv");
    CTempDir::Write(path, ExampleLine());
    ASSERT_EQ(w->OpenFile(path), "");
    ClickTab(w, 1);
    CPumpPage* page = w->PumpPage();
    // Three points of a centrifugal pump: m3/h and m.
    const double points[3][2] = {{0, 42}, {36, 36}, {72, 19}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            TypeCell(page->Points(), r, c, CQuantityText::FormatNumber(points[r][c]));
    ASSERT_TRUE(page->HasPump()) << page->PointsMessage();
    ASSERT_TRUE(page->Result().Solved()) << page->Result().m_strMessage;

    // The core on the same file and pump.
    CFittingLibrary library;
    ASSERT_EQ(library.Load(SourceDir() + "/data/fittings.csv"), "");
    std::vector<CLineTable::SLineRead> lines;
    ASSERT_EQ(CLineTable::ReadText(ExampleLine(), library, lines), "");
    ASSERT_EQ(lines[0].strError, "");
    CPumpCurve pump;
    std::vector<CPumpCurve::SPoint> p(3);
    for (int r = 0; r < 3; ++r) {
        p[static_cast<std::size_t>(r)].m_dFlow = points[r][0] / 3600;
        p[static_cast<std::size_t>(r)].m_dHead = points[r][1];
    }
    ASSERT_EQ(pump.SetPoints(p, false, false), "");
    CLineSolver solver(*w->Solver());
    const CPumpOperation::SResult core = CLinePump::Solve(solver, lines[0].line, pump, 0);
    ASSERT_TRUE(core.Solved()) << core.m_strMessage;
    EXPECT_EQ(page->Result().m_dFlow, core.m_dFlow);
    EXPECT_EQ(page->Result().m_dHead, core.m_dHead);
    // The readout says it, in L/s and m.
    const QString text = page->Readout()->text();
    const QRegularExpression flow(
        QStringLiteral("Operating point: ([0-9.]+) L/s .* at ([0-9.]+) m"));
    const auto m = flow.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), core.m_dFlow * 1e3, 5e-4 * core.m_dFlow * 1e3);
    EXPECT_NEAR(m.captured(2).toDouble(), core.m_dHead, 5e-4 * core.m_dHead);
    // There the pump's head is the head the line needs: the line solved at
    // that flow loses, from tank to tank, the pump's head less the lift.
    const double rho = core.m_dDensity, g = 9.80665;
    SLineResult at;
    solver.SolveVolumeFlow(lines[0].line, core.m_dFlow, at);
    ASSERT_TRUE(at.Solved());
    EXPECT_NEAR(at.dOutletPressure + rho * g * core.m_dHead, 101325.0, 1.0);
    // The static head is the lift: -2 + 12 + 8 m between two open tanks.
    EXPECT_NEAR(page->Result().m_dStaticHead, 18.0, 1e-9);
    // A weaker pump never meets the line: no number, its own message.
    TypeCell(page->Points(), 0, 1, "15");
    TypeCell(page->Points(), 1, 1, "12");
    TypeCell(page->Points(), 2, 1, "5");
    EXPECT_FALSE(page->Result().Solved());
    EXPECT_TRUE(page->Readout()->text().startsWith(QStringLiteral("No operating point")));

    // Points pasted from a spreadsheet, a row of names first.
    QApplication::clipboard()->setText(QStringLiteral("flow\thead\n0\t42\n36\t36\n72\t19\n"));
    ui::ClickCell(page->Points(), 0, 0);
    KeyIn(page->Points(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page->Result().m_dFlow, core.m_dFlow);
    // Exports: a picture of the chosen size and the curves' table.
    const std::string png = m_dir.File("pump.png"), csv = m_dir.File("pump.csv");
    EXPECT_EQ(page->ExportPng(png, 900, 600), "");
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(900, 600));
    EXPECT_EQ(page->ExportCsv(csv), "");
    EXPECT_EQ(
        CTempDir::Read(csv).rfind("volume_flow [m3/h],pump_head [m],system_head [m]\n0,42,", 0),
        0u);
}

// 12 L/s of water (998.2 kg/m3, 1.002 mPa s) through two segments of
// roughness 0.045 mm; the Sch 40 catalogue sizes, by hand: velocity Q/A,
// drop per 100 m by Darcy-Weisbach with Colebrook, against the default
// liquid criteria of 3 m/s and 45 kPa per 100 m.
const char* const kSizingLine =
    "line,segment,length [m],pipe,roughness [mm],elevation [m],density,viscosity [cP],"
    "temperature [degC],pressure [bar],volume_flow [L/s]\n"
    "W-1,a,50,2 in Sch 40,0.045,0,998.2,1.002,20,6,12\n"
    "W-1,b,80,2 in Sch 40,0.045,5,,,,,\n";

TEST_F(PumpAndSizing, TheSizingPageChoosesTheHandTablesSizeAndOneClickAppliesIt) {
    CLineWnd* w = OpenLineWindow();
    ASSERT_NE(w, nullptr);
    const std::string path = m_dir.File("sizing.csv");
    CTempDir::Write(path, kSizingLine);
    ASSERT_EQ(w->OpenFile(path), "");
    ClickTab(w, 2);
    CSizingPage* page = w->SizingPage();
    ASSERT_TRUE(page->Result().Solved()) << page->Result().m_strMessage;
    // By hand: the smallest inside diameter that meets both criteria.
    const struct {
        const char* name;
        double d;
    } sizes[] = {{"2 in Sch 40", 0.05248},
                 {"2-1/2 in Sch 40", 0.06268},
                 {"3 in Sch 40", 0.07792},
                 {"3-1/2 in Sch 40", 0.09012},
                 {"4 in Sch 40", 0.10226}};
    std::string hand;
    for (const auto& s : sizes) {
        const double a = M_PI * s.d * s.d / 4, v = 0.012 / a;
        const double re = 998.2 * v * s.d / 1.002e-3;
        const double drop = ColebrookDarcy(re, 4.5e-5 / s.d) * 100 / s.d * 998.2 * v * v / 2;
        if (v <= 3 && drop <= 45e3) {
            hand = s.name;
            break;
        }
    }
    ASSERT_EQ(hand, "3-1/2 in Sch 40");
    ui::ClickCell(page->SegmentTable(), 1, CSizingPage::SegLabel);
    EXPECT_EQ(ui::Cell(page->SegmentTable(), 1, CSizingPage::SegChosen), hand);
    // The candidate rows say the hand's velocities.
    QTableView* cands = page->CandidateTable();
    for (int r = 0; r < cands->model()->rowCount(); ++r) {
        const std::string name = ui::Cell(cands, r, CSizingPage::CandPipe);
        for (const auto& s : sizes)
            if (name == s.name) {
                const double v = 0.012 / (M_PI * s.d * s.d / 4);
                double shown = 0;
                ASSERT_TRUE(CQuantityText::ParseNumber(
                    ui::Cell(cands, r, CSizingPage::CandVelocity), shown));
                EXPECT_NEAR(shown, v, 1e-3 * v) << name;
            }
    }
    // One click: segment b takes the chosen size; the line is solved on it.
    ui::Press(page->ApplyButton());
    EXPECT_EQ(w->Segments().Sheet().Cell(1, "pipe"), hand);
    EXPECT_EQ(w->Segments().Sheet().Cell(0, "pipe"), "2 in Sch 40");
    EXPECT_TRUE(w->Shown().Solved());
    EXPECT_NEAR(w->Shown().aSegments[1].dVelocity, 0.012 / (M_PI * 0.09012 * 0.09012 / 4), 1e-6);
    // A candidate picked in the table goes in instead.
    ui::ClickCell(page->SegmentTable(), 0, CSizingPage::SegLabel);
    for (int r = 0; r < cands->model()->rowCount(); ++r)
        if (ui::Cell(cands, r, CSizingPage::CandPipe) == "4 in Sch 40")
            ui::ClickCell(cands, r, CSizingPage::CandPipe);
    ui::Press(page->ApplyButton());
    EXPECT_EQ(w->Segments().Sheet().Cell(0, "pipe"), "4 in Sch 40");
    // Undone like any edit.
    KeyIn(w->SegmentTable(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->Segments().Sheet().Cell(0, "pipe"), "2 in Sch 40");
    // A criterion no size meets says so, for the segment.
    QTest::mouseClick(page->MaxVelocity(), Qt::LeftButton);
    QTest::keyClicks(page->MaxVelocity(), "0.01");
    QTest::keyClick(page->MaxVelocity(), Qt::Key_Return);
    EXPECT_FALSE(page->Result().Solved());
    EXPECT_EQ(ui::Cell(page->SegmentTable(), 0, CSizingPage::SegChosen), "");
    EXPECT_TRUE(page->Status()->text().startsWith(QStringLiteral("Not sized")));
}

} // namespace
