// The System Curve window opened from the calculator: its series are the
// calculator's own results at those flows, it follows new calculations, its
// range, axes, pointer line, exports and help.
#include "plots/SystemCurveWnd.h"
#include "GraphsFixture.h"
#include "calc/PipeDoc.h"
#include "plots/PngSizeBox.h"

#include <QAreaSeries>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QValueAxis>
#include <fstream>
#include <sstream>

namespace {

// A newline at the end of the text adds no empty entry, because getline fails once nothing is
// left. A CSV file with a header and 15 rows therefore gives 16 lines, which the export test
// relies on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

class SystemCurveWindow : public CGraphsFixture {
  protected:
    CSystemCurveWnd* Open() { return OpenWithKey<CSystemCurveWnd>(Qt::Key_F7); }
    // The pressure drop of the document in the window's pressure unit.
    double DropShown(const CSystemCurveWnd* w, double pa) const {
        // The unit is read from the window at each call, so the value stays comparable after the
        // window has changed its pressure unit.
        return CUnits::FromSI(CUnits::Pressure, w->Units().nPressureDrop, pa);
    }
    // The unit is fixed to litres per second, so this holds just while the calculator shows flows
    // in L/s. The test that switches to gpm converts by hand instead.
    double FlowShown(double si) const {
        return CUnits::FromSI(CUnits::VolumeFlow, kLitresPerSecond, si);
    }
};

TEST_F(SystemCurveWindow, OpensFromTheGraphsMenuOfTheCalculatorOnly) {
    SetWaterCase();
    ChooseMenuItem("&Graphs", ID_GRAPHS_SYSTEMCURVE);
    CSystemCurveWnd* w = Shown<CSystemCurveWnd>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().contains("System Curve"));
    QTest::keyClick(w, Qt::Key_Escape);
    // Pending events are handled before the window is looked for, so that the check sees the state
    // after the key press has taken full effect.
    QApplication::processEvents();
    EXPECT_EQ(Shown<CSystemCurveWnd>(), nullptr) << "Escape closes it";

    // Elsewhere the items are grey and the keys do nothing.
    ChooseBarCommand(ID_VIEW_PIPES);
    QMenu* m = OpenMenu("&Graphs");
    EXPECT_FALSE(Frame()->FindMenuItem(ID_GRAPHS_SYSTEMCURVE)->isEnabled());
    EXPECT_FALSE(Frame()->FindMenuItem(ID_GRAPHS_MOODYCHART)->isEnabled());
    CloseMenu(m);
    ActivateFrame();
    // The keys are tried as well as the menu, since a grey item alone does not show that its
    // shortcut is blocked.
    Key(Qt::Key_F7);
    Key(Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(Shown<CSystemCurveWnd>(), nullptr);
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    m = OpenMenu("&Graphs");
    EXPECT_TRUE(Frame()->FindMenuItem(ID_GRAPHS_SYSTEMCURVE)->isEnabled());
    CloseMenu(m);

    // F7 again: one window, brought back.
    CSystemCurveWnd* again = Open();
    ASSERT_NE(again, nullptr);
    // Comparing the pointers shows that the second F7 returned the existing window and not a new
    // one with the same contents.
    EXPECT_EQ(Open(), again);
}

TEST_F(SystemCurveWindow, SeriesPassThroughWhatCalculateGivesAndFollowNewCalculations) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The default range: a tenth to twice the flow, in the calculator's unit.
    EXPECT_EQ(Child<QLineEdit>(w, "From")->text(), "0.1");
    EXPECT_EQ(Child<QLineEdit>(w, "To")->text(), "2");
    // The count is that of a window whose range nobody has typed yet. ApplyRange replaces it
    // below.
    EXPECT_EQ(Points(w->Chart(), CSystemCurveWnd::kCurveName).size(), 201);

    // Four points from 0.5 to 2 L/s lie 0.5 apart, so the flows 0.5, 1.5 and 2 calculated below
    // fall on points of the curve and can be compared without interpolation.
    ApplyRange(w, "0.5", "2", "4");
    ASSERT_EQ(Points(w->Chart(), CSystemCurveWnd::kCurveName).size(), 4);
    QPointF lastOperating;
    double lastDropPa = 0;
    const struct {
        const char* text;
        double value;
    } flows[] = {{"0.5", 0.5}, {"1.5", 1.5}, {"2", 2.0}};
    for (const auto [flow, value] : flows) {
        // The series are fetched again after this call, because the lists returned by Points are
        // copies that do not follow a redraw.
        CalculateFlow(flow);
        const QList<QPointF> curve = Points(w->Chart(), CSystemCurveWnd::kCurveName);
        ASSERT_EQ(curve.size(), 4) << "the range typed stays through calculations";
        const double q = FlowShown(Doc()->m_dVolumeFlow);
        EXPECT_NEAR(q, value, 1e-6);
        const QPointF p = PointAt(curve, q);
        EXPECT_NEAR(p.y() / DropShown(w, Doc()->m_dPressureDrop), 1.0, 1e-9) << flow;
        // The operating point is the calculation just made.
        const QList<QPointF> op = Points(w->Chart(), CSystemCurveWnd::kOperatingName);
        // The operating point is a series of one point, and its values are compared exactly, where
        // the curve is allowed a relative difference of 1e-9.
        ASSERT_EQ(op.size(), 1);
        EXPECT_EQ(op[0].x(), q);
        EXPECT_EQ(op[0].y(), DropShown(w, Doc()->m_dPressureDrop));
        // The first comparison is with a default QPointF at (0, 0), so the first pass shows that
        // the point is not left at the origin and the later ones that it moved.
        EXPECT_NE(op[0], lastOperating);
        lastOperating = op[0];
        // Kept in pascals for the change of length below. After the loop it is the drop at 2 L/s,
        // the flow that is calculated again there.
        lastDropPa = Doc()->m_dPressureDrop;
    }

    // Other inputs: twice the length gives a new curve through the new result.
    const double before =
        CUnits::ToSI(CUnits::Pressure, w->Units().nPressureDrop,
                     PointAt(Points(w->Chart(), CSystemCurveWnd::kCurveName), 2.0).y());
    ActivateFrame();
    TypeAndLeave(CFlowView::IDC_LENGTH, "60");
    CalculateFlow("2");
    const QList<QPointF> op = Points(w->Chart(), CSystemCurveWnd::kOperatingName);
    ASSERT_EQ(op.size(), 1);
    EXPECT_EQ(op[0].y(), DropShown(w, Doc()->m_dPressureDrop));
    // Twice the length doubles the friction along the wall, but a loss that does not depend on
    // length would stay the same, so a factor of 1.5 is asked for and not 2.
    EXPECT_GT(Doc()->m_dPressureDrop, lastDropPa * 1.5) << "the operating point moved up";
    const double after = PointAt(Points(w->Chart(), CSystemCurveWnd::kCurveName), 2.0).y();
    EXPECT_NEAR(after / DropShown(w, Doc()->m_dPressureDrop), 1.0, 1e-9);
    // Both sides are converted to pascals, so the rise cannot come from a different display unit.
    EXPECT_GT(CUnits::ToSI(CUnits::Pressure, w->Units().nPressureDrop, after), before * 1.5);

    // Default Range follows the flow again.
    QTest::mouseClick(Child<QPushButton>(w, "DefaultRange"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(w, "From")->text(), "0.2");
    EXPECT_EQ(Child<QLineEdit>(w, "To")->text(), "4");
    // After the button the range follows the flow again: at 1 L/s the upper end goes back from 4
    // to 2. A typed range would have stayed, as the loop above showed.
    CalculateFlow("1");
    EXPECT_EQ(Child<QLineEdit>(w, "To")->text(), "2");
}

TEST_F(SystemCurveWindow, BandsShadeTheFlowsOfEachRegime) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The range has to contain both regime bounds, or one of the three bands would have no width
    // to shade.
    ApplyRange(w, "0.01", "1", "100");
    const CSystemCurve& c = w->Curve();
    // Finds a band by its series name and returns its upper edge. A missing band fails the check
    // and gives an empty list, so the size assertions below end the test before a point is
    // indexed.
    auto band = [&](const char* name) {
        auto* area = qobject_cast<QAreaSeries*>([&]() -> QAbstractSeries* {
            for (QAbstractSeries* s : w->Chart()->series())
                if (s->name() == QString::fromUtf8(name))
                    return s;
            return nullptr;
        }());
        EXPECT_NE(area, nullptr) << name;
        return area ? area->upperSeries()->points() : QList<QPointF>();
    };
    const QList<QPointF> lam = band(CSystemCurveWnd::kLaminarName);
    const QList<QPointF> tra = band(CSystemCurveWnd::kTransitionName);
    const QList<QPointF> tur = band(CSystemCurveWnd::kTurbulentName);
    ASSERT_EQ(lam.size(), 2);
    ASSERT_EQ(tra.size(), 2);
    ASSERT_EQ(tur.size(), 2);
    // The bands have to meet without gap or overlap: laminar from the start of the range to the
    // first bound, transition up to the second, turbulent from there to the end.
    EXPECT_DOUBLE_EQ(lam[0].x(), 0.01);
    EXPECT_DOUBLE_EQ(lam[1].x(), FlowShown(c.m_dLaminarFlow));
    EXPECT_DOUBLE_EQ(tra[0].x(), FlowShown(c.m_dLaminarFlow));
    EXPECT_DOUBLE_EQ(tra[1].x(), FlowShown(c.m_dTurbulentFlow));
    EXPECT_DOUBLE_EQ(tur[1].x(), 1.0);
    // Reynolds number rho V D / mu = 2000 at Q = 2000 mu pi D / (4 rho), in L/s.
    const double q2000 = 2000 * 0.001002 * 3.14159265358979 * 0.05 / (4 * 998.2) * 1000;
    // The edges above were compared with the window's own curve, which would share an error in the
    // bounds. This value is worked out apart from it, about 0.0788 L/s.
    EXPECT_NEAR(lam[1].x() / q2000, 1.0, 1e-6);
}

TEST_F(SystemCurveWindow, RangeAxesAndUnitsAreTheUsers) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The number of points before any refused range, with which the curve is compared after all
    // four refusals.
    const int before = static_cast<int>(Points(w->Chart(), CSystemCurveWnd::kCurveName).size());

    // Refused ranges leave the curve as it was and say why.
    ApplyRange(w, "abc", "2", "10");
    EXPECT_EQ(w->NoteText(), "Please enter a number.");
    ApplyRange(w, "3", "2", "10");
    EXPECT_EQ(w->NoteText().toStdString(), CSystemCurve::CheckRange(3, 2, 10));
    ApplyRange(w, "1", "2", "1");
    EXPECT_TRUE(w->NoteText().startsWith("The number of points"));
    // 2.5 is a number, so it passes the first check, but it is not a whole one. Cutting it down to
    // 2 would give a count that is allowed, and the user would not learn of the mistake.
    ApplyRange(w, "1", "2", "2.5");
    EXPECT_TRUE(w->NoteText().startsWith("The number of points"));
    EXPECT_EQ(Points(w->Chart(), CSystemCurveWnd::kCurveName).size(), before);

    // Logarithmic axes, and points evenly spaced in the logarithm of the flow.
    ApplyRange(w, "0.01", "10", "4");
    QTest::mouseClick(Child<QCheckBox>(w, "LogFlow"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>(w, "LogPressureDrop"), Qt::LeftButton);
    const QList<QPointF> curve = Points(w->Chart(), CSystemCurveWnd::kCurveName);
    ASSERT_EQ(curve.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(curve[i].x(), std::pow(10.0, i - 2), 1e-9 * std::pow(10.0, i - 2));
    const auto horizontal = w->Chart()->axes(Qt::Horizontal);
    const auto vertical = w->Chart()->axes(Qt::Vertical);
    // One axis in each direction: switching the scale must take the old axis off the chart, not
    // just add another.
    ASSERT_EQ(horizontal.size(), 1);
    ASSERT_EQ(vertical.size(), 1);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(horizontal[0]), nullptr);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(vertical[0]), nullptr);
    EXPECT_EQ(horizontal[0]->titleText(), "Volume flow [L/s]");

    // Another flow unit in the calculator: the axis and the values follow.
    QTest::mouseClick(Child<QCheckBox>(w, "LogFlow"), Qt::LeftButton);
    // QLogValueAxis does not derive from QValueAxis, so this cast succeeds just for a linear axis.
    EXPECT_NE(qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Horizontal)[0]), nullptr);
    ActivateFrame();
    ChooseUnit(CFlowView::IDC_UNIT_VOLUMEFLOW, 10); // gpm
    // The window is checked after a calculation with the new unit, since that is the event it
    // follows.
    Calculate();
    EXPECT_EQ(w->Chart()->axes(Qt::Horizontal)[0]->titleText(), "Volume flow [gpm]");
    const QList<QPointF> op = Points(w->Chart(), CSystemCurveWnd::kOperatingName);
    ASSERT_EQ(op.size(), 1);
    // 1 gpm = 6.30902e-5 m3/s.
    EXPECT_NEAR(op[0].x(), Doc()->m_dVolumeFlow / 6.30902e-5, 1e-4);
    // The range typed in L/s is kept as a flow and shown in the new unit: 0.01 L/s is about 0.1585
    // gpm. The texts are compared, so the factor is written as the float 0.001f, whose value
    // differs slightly from the double 0.001.
    EXPECT_EQ(Child<QLineEdit>(w, "From")->text().toStdString(),
              FormatG(CUnits::FromSI(CUnits::VolumeFlow, 10, 0.01 * 0.001f)));
}

TEST_F(SystemCurveWindow, PointerShowsTheNearestPointOfTheCurve) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    ApplyRange(w, "0.5", "2", "4");
    QXYSeries* curve = Series(w->Chart(), CSystemCurveWnd::kCurveName);
    ASSERT_NE(curve, nullptr);
    const QPointF p = curve->points()[2]; // 1.5 L/s
    // The pointer is put on a point of the curve, so the nearest point is that one and its numbers
    // are known.
    HoverOver(w->View(), curve, p);
    const std::string text = w->HoverText().toStdString();
    EXPECT_NE(text.find("Q = " + FormatG(p.x()) + " L/s"), std::string::npos) << text;
    EXPECT_NE(text.find("P = " + FormatG(p.y()) + " "), std::string::npos) << text;
    // At 1.5 L/s in the 50 mm pipe Re is about 38000, far above the bound of 3800.
    EXPECT_NE(text.find("Turbulent"), std::string::npos) << text;
    // Off the plot area: nothing.
    MoveMouse(w->View(), QPoint(2, 2));
    EXPECT_EQ(w->HoverText(), "");
}

TEST_F(SystemCurveWindow, ExportsLoadBack) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    ApplyRange(w, "0.2", "3", "15");
    const QString png = QString::fromStdString(m_dir.File("curve.png"));
    const QString csv = QString::fromStdString(m_dir.File("curve.csv"));
    ExportThrough(w, "ExportPng", png);
    ExportThrough(w, "ExportCsv", csv);

    // The picture is made at the size chosen in the window, not the screen's.
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), CPngSizeBox::kDefault);
    EXPECT_GE(image.width(), 1600);
    // Not a blank picture: the curve's blue is in it.
    int blue = 0;
    // Every second pixel in both directions is enough to find the line. The colour has to match
    // exactly, so pixels blended by smoothing do not count, and the number required is low.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            blue += image.pixelColor(x, y) == QColor(0, 60, 160);
    EXPECT_GT(blue, 20);

    const std::vector<std::string> lines = Lines(CTempDir::Read(csv.toStdString()));
    const QList<QPointF> curve = Points(w->Chart(), CSystemCurveWnd::kCurveName);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(curve.size()) + 1);
    // rfind from position 0 tests how the line begins. The text stops at the bracket because the
    // pressure unit is the window's own.
    EXPECT_EQ(lines[0].rfind("volume_flow [L/s],pressure_drop [", 0), 0u) << lines[0];
    for (int i = 0; i < curve.size(); ++i) {
        std::istringstream row(lines[static_cast<std::size_t>(i) + 1]);
        // The classic locale reads a point as the decimal mark, whatever locale the program has
        // set.
        row.imbue(std::locale::classic());
        double q = 0, dp = 0;
        char comma = 0;
        row >> q >> comma >> dp;
        // Exact equality requires the file to hold enough digits for a double to survive being
        // written and read back.
        EXPECT_EQ(q, curve[i].x());
        EXPECT_EQ(dp, curve[i].y());
    }
}

TEST_F(SystemCurveWindow, AFileThatCannotBeWrittenIsReported) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    const QString path = QString::fromStdString(m_dir.File("no-such-folder/curve.csv"));
    // One answer is queued for each of the two exports, and before they run, because the box
    // appears while the export call is still going on.
    m_boxes.Expect(IDOK);
    m_boxes.Expect(IDOK);
    EXPECT_FALSE(w->ExportCsv(path));
    EXPECT_FALSE(w->ExportPng(QString::fromStdString(m_dir.File("no-such-folder/curve.png"))));
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[0], "Could not write " + path.toStdString() + ".");
}

TEST_F(SystemCurveWindow, WithoutAFlowItSaysSo) {
    SetWaterCase();
    m_boxes.Expect(IDOK); // Calculation Error: 1010
    Type(CFlowView::IDC_VOLUMEFLOW, "0");
    Calculate();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->NoteText().startsWith("There is no flow"));
    EXPECT_TRUE(Points(w->Chart(), CSystemCurveWnd::kCurveName).isEmpty());
    // No default range exists for a flow of zero, so the field is left empty and shows no made-up
    // number.
    EXPECT_EQ(Child<QLineEdit>(w, "From")->text(), "");
}

TEST_F(SystemCurveWindow, HelpOpensItsOwnTopic) {
    SetWaterCase();
    CSystemCurveWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // The key goes to a field inside the window, not to the window itself, so the help has to find
    // the window's topic from its child.
    QTest::keyClick(Child<QLineEdit>(w, "From"), Qt::Key_F1);
    EXPECT_EQ(HelpContext(), kHelpCommandBase + ID_GRAPHS_SYSTEMCURVE);
    EXPECT_EQ(HelpTitle(), "System Curve");
}
