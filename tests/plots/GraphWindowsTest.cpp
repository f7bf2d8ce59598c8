// What both graph windows owe a user beyond their curves: the graph keys
// work from inside them, they keep their width as they follow the case,
// their pictures come at the size asked for with the case in the title,
// and a system curve drawn from zero flow.
#include "GraphsFixture.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "framework/Win1252.h"
#include "plots/LogAxis.h"
#include "plots/MoodyChartWnd.h"
#include "plots/PngSizeBox.h"
#include "plots/SystemCurveWnd.h"

#include <QImage>
#include <QLabel>
#include <QLogValueAxis>
#include <QSpinBox>
#include <QValueAxis>
#include <charconv>

// Drives the running program with simulated keys and clicks, then reads back what the two graph
// windows show: series points, axis types and limits, notes, labels, titles and exported pictures.
// Each fixture test sets the water case first and opens its window from the calculator with F7 or
// F8. The windows follow later calculations, so the tests fetch series points again after a change
// instead of keeping old copies. The axis label test needs no window and calls CLogAxis directly.
class GraphWindows : public CGraphsFixture {
  protected:
    // Types a number into a spin box as a user does, and leaves it with Enter.
    static void TypeInto(QSpinBox* box, int value) {
        // The click gives the box the focus and Ctrl+A selects the number in it, so the digits
        // replace it; without that, 2400 would be typed into the middle or end of 1600.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    }
    static bool IsActive(QWidget* w) {
        QApplication::processEvents();
        return QApplication::activeWindow() == w;
    }
};

TEST_F(GraphWindows, F7AndF8WorkWhileAGraphWindowHasTheFocus) {
    SetWaterCase();
    auto* curve = OpenWithKey<CSystemCurveWnd>(Qt::Key_F7);
    ASSERT_NE(curve, nullptr);
    // Activation comes later than showing, and the clicks and keys below count on this window
    // being the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(curve));
    // F8 in the system curve's range field opens the Moody chart.
    QLineEdit* from = Child<QLineEdit>(curve, "From");
    QTest::mouseClick(from, Qt::LeftButton);
    // The key goes to the line edit itself, so this also shows that a field which takes typing
    // does not swallow the graph key.
    QTest::keyClick(from, Qt::Key_F8);
    QApplication::processEvents();
    auto* moody = Shown<CMoodyChartWnd>();
    ASSERT_NE(moody, nullptr) << "F8 did nothing in the System Curve window";
    EXPECT_TRUE(QTest::qWaitForWindowActive(moody));
    // 0.1 is the start the field already held for the 1 L/s case, so an unchanged text means the
    // key was not taken as input.
    EXPECT_EQ(from->text(), "0.1") << "the key typed nothing into the field";
    // F7 in the Moody chart brings the system curve back to the front.
    QTest::keyClick(moody->View(), Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitForWindowActive(curve)) << "F7 did nothing in the Moody chart";
    EXPECT_EQ(Shown<CSystemCurveWnd>(), curve) << "still one window of each";
    // F8 again: the Moody chart is brought up, not made twice.
    QTest::keyClick(curve, Qt::Key_F8);
    EXPECT_TRUE(QTest::qWaitForWindowActive(moody));
    int moodies = 0;
    // Shown() stops at the first visible match and would not notice a second Moody chart, so all
    // top-level windows are counted here. Each adds 1 or 0.
    for (QWidget* w : QApplication::topLevelWidgets())
        moodies += dynamic_cast<CMoodyChartWnd*>(w) != nullptr && w->isVisible();
    EXPECT_EQ(moodies, 1);
}

TEST_F(GraphWindows, KeepTheirWidthAsTheyFollowTheCase) {
    SetWaterCase();
    auto* curve = OpenWithKey<CSystemCurveWnd>(Qt::Key_F7);
    auto* moody = OpenWithKey<CMoodyChartWnd>(Qt::Key_F8);
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(moody, nullptr);
    // Lets pending layout work finish, so that the widths taken next as the reference are settled
    // ones.
    QApplication::processEvents();
    const int curveWidth = curve->width(), moodyWidth = moody->width();
    // Flows from laminar to far turbulent (long numbers in every text), a
    // refused range (a note), the pointer over the curves (a long line).
    for (const char* flow : {"0.02", "1", "37.5", "0.123456", "1234.5"}) {
        // Re is about 25400 at 1 L/s and grows with the flow: 0.02 L/s gives about 500, 0.123456
        // about 3100 (in the transition band) and 1234.5 about 3.1e7.
        CalculateFlow(flow);
        QApplication::processEvents();
        EXPECT_EQ(curve->width(), curveWidth) << flow;
        EXPECT_EQ(moody->width(), moodyWidth) << flow;
        // Looked up in every round, after the calculation, so no series pointer from before an
        // update is relied on.
        QXYSeries* c = Series(curve->Chart(), CSystemCurveWnd::kCurveName);
        ASSERT_NE(c, nullptr);
        // The middle point is well inside the plot, where the pointer text must appear; its length
        // is what could push the window wider.
        HoverOver(curve->View(), c, c->points()[c->points().size() / 2]);
        EXPECT_FALSE(curve->HoverText().isEmpty());
        QXYSeries* p = Series(moody->Chart(), CMoodyChartWnd::kCasePointName);
        ASSERT_NE(p, nullptr);
        HoverOver(moody->View(), p, p->points()[0]);
        EXPECT_FALSE(moody->HoverText().isEmpty());
        QApplication::processEvents();
        EXPECT_EQ(curve->width(), curveWidth) << flow << ": pointer text";
        EXPECT_EQ(moody->width(), moodyWidth) << flow << ": pointer text";
    }
    // CalculateFlow has been working in the calculator, and ApplyRange sends its Enter to
    // whichever widget has the focus. The curve window must therefore be active again first.
    QApplication::setActiveWindow(curve);
    ASSERT_TRUE(QTest::qWaitForWindowActive(curve));
    // 3 to 2 L/s runs backwards, so the range is refused and the note appears. The note must not
    // widen the window either.
    ApplyRange(curve, "3", "2", "10");
    ASSERT_FALSE(curve->NoteText().isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(curve->width(), curveWidth);
}

TEST_F(GraphWindows, ASystemCurveIsDrawnFromZeroFlow) {
    SetWaterCase();
    auto* w = OpenWithKey<CSystemCurveWnd>(Qt::Key_F7);
    ASSERT_NE(w, nullptr);
    // Five points from 0 to 2 L/s leave four equal steps of 0.5 L/s, which the x values below are
    // checked against.
    ApplyRange(w, "0", "2", "5");
    EXPECT_EQ(w->NoteText(), "") << "a range from zero is not refused";
    EXPECT_EQ(Child<QLineEdit>(w, "From")->text(), "0");
    const QList<QPointF> curve = Points(w->Chart(), CSystemCurveWnd::kCurveName);
    ASSERT_EQ(curve.size(), 5);
    EXPECT_EQ(curve[0], QPointF(0, 0)) << "no flow, no pressure drop";
    // The other points are the calculator's own at those flows.
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(curve[i].x(), 0.5 * i, 1e-12);
    // 1.5 L/s is the fourth point of the curve (3 * 0.5), so the calculator's answer can be
    // compared with a drawn point without interpolating.
    CalculateFlow("1.5");
    const double dp =
        CUnits::FromSI(CUnits::Pressure, w->Units().nPressureDrop, Doc()->m_dPressureDrop);
    // The document keeps SI and the chart the unit shown, hence the conversion above. Comparing
    // the ratio with 1 makes the tolerance relative; a missing point comes back as NaN and fails
    // as well.
    EXPECT_NEAR(PointAt(Points(w->Chart(), CSystemCurveWnd::kCurveName), 1.5).y() / dp, 1.0, 1e-9);
    // The cast gives nullptr for a logarithmic axis, so this checks the axis type too. value(0)
    // also gives nullptr when the chart has no axis, where [0] would be out of range.
    auto* x = qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->min(), 0) << "the flow axis starts at zero";
    auto* y = qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 0);

    // A logarithmic flow axis has no zero: it says where it starts instead,
    // and the range typed stays as it was.
    QTest::mouseClick(Child<QCheckBox>(w, "LogFlow"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(w, "From")->text(), "0");
    EXPECT_TRUE(w->NoteText().startsWith("A logarithmic flow axis has no zero: the curve is "
                                         "drawn from 0.1 L/s"))
        << w->NoteText().toStdString();
    // The substitute start changes the drawn curve only: it still has the five points asked for
    // and still ends at the typed 2 L/s.
    const QList<QPointF> logCurve = Points(w->Chart(), CSystemCurveWnd::kCurveName);
    ASSERT_EQ(logCurve.size(), 5);
    EXPECT_NEAR(logCurve.front().x(), 0.1, 1e-12);
    EXPECT_NEAR(logCurve.back().x(), 2, 1e-12);
    QTest::mouseClick(Child<QCheckBox>(w, "LogFlow"), Qt::LeftButton);
    // The field still holds 0, so the linear axis draws from the origin again and the note about
    // the substitute start goes away.
    EXPECT_EQ(Points(w->Chart(), CSystemCurveWnd::kCurveName).front(), QPointF(0, 0));
    EXPECT_EQ(w->NoteText(), "");
}

TEST_F(GraphWindows, TickingALogAxisKeepsARangeTypedAndNotYetApplied) {
    SetWaterCase();
    auto* w = OpenWithKey<CSystemCurveWnd>(Qt::Key_F7);
    ASSERT_NE(w, nullptr);
    QLineEdit* from = Child<QLineEdit>(w, "From");
    QTest::mouseClick(from, Qt::LeftButton);
    // TypeOver replaces the text but presses no Enter, so 0.3 is still unapplied when the box is
    // ticked. The click has to take it over.
    ui::TypeOver(from, QStringLiteral("0.3"));
    QTest::mouseClick(Child<QCheckBox>(w, "LogFlow"), Qt::LeftButton);
    EXPECT_EQ(from->text(), "0.3") << "the typed start was thrown away";
    const QList<QPointF> curve = Points(w->Chart(), CSystemCurveWnd::kCurveName);
    ASSERT_FALSE(curve.isEmpty());
    EXPECT_NEAR(curve.front().x(), 0.3, 1e-12) << "and it is the range drawn";
    EXPECT_NE(qobject_cast<QLogValueAxis*>(w->Chart()->axes(Qt::Horizontal).value(0)), nullptr);
    // A range that cannot be drawn keeps its text and the note says why.
    QTest::mouseClick(from, Qt::LeftButton);
    ui::TypeOver(from, QStringLiteral("5"));
    QTest::mouseClick(Child<QCheckBox>(w, "LogFlow"), Qt::LeftButton);
    EXPECT_EQ(from->text(), "5");
    // CheckRange takes flows in cubic metres per second: 5 and 2 L/s are 0.005 and 0.002. Only the
    // start was typed, so the other two values are those the window opened with.
    EXPECT_EQ(w->NoteText().toStdString(), CSystemCurve::CheckRange(0.005, 0.002, 201));
    // This second click unticks the box. The axis must turn linear even though the range is
    // refused, or box and axis would disagree.
    EXPECT_NE(qobject_cast<QValueAxis*>(w->Chart()->axes(Qt::Horizontal).value(0)), nullptr)
        << "the axis still switched";
}

TEST_F(GraphWindows, MoodyChartLabelsItsAxesEnoughAndInOneFormat) {
    SetWaterCase();
    auto* w = OpenWithKey<CMoodyChartWnd>(Qt::Key_F8);
    ASSERT_NE(w, nullptr);
    // Friction factors: 1, 2 and 5 of each decade, plain decimals.
    const QList<QString> f = w->FanningLabels();
    ASSERT_GE(f.size(), 5) << "enough labels to read a value by";
    double last = 0;
    for (const QString& label : f) {
        const std::string s = label.toStdString();
        double v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The parse must reach the end of the text, so a label with a unit or other characters
        // after the number fails.
        ASSERT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << s;
        // from_chars also accepts exponents, so 5e-3 would pass the parse above and has to be
        // ruled out separately.
        EXPECT_EQ(s.find('e'), std::string::npos) << s;
        // Divides by the power of ten at or below v: 0.005 has log10 -2.3, floor -3, and 0.005 /
        // 0.001 = 5. The 1e-9 keeps an exact decade such as 0.001 from rounding down to the decade
        // below, which would give 10.
        const double mantissa = v / std::pow(10.0, std::floor(std::log10(v) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 5) < 1e-9)
            << s;
        // Labels must rise strictly, so a repeated one fails.
        EXPECT_GT(v, last);
        last = v;
    }
    // The labels stand inside the axis's range.
    auto* y = qobject_cast<QLogValueAxis*>(w->Chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    // Ignores parse errors because the loop above has already asserted that every label is a whole
    // number text.
    auto number = [](const QString& label) {
        const std::string s = label.toStdString();
        double v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v;
    };
    // A label may stand exactly on an end of the axis, so both limits get a small relative slack
    // for rounding.
    EXPECT_GE(number(f.front()), y->min() * (1 - 1e-9));
    EXPECT_LE(number(f.back()), y->max() * (1 + 1e-9));
    // Reynolds numbers: every decade from 10^2 to 10^8, all as powers of ten.
    const QList<QString> re = w->ReynoldsLabels();
    const QString sup[] = {QString::fromUtf8("\u00b2"), QString::fromUtf8("\u00b3"),
                           QString::fromUtf8("\u2074"), QString::fromUtf8("\u2075"),
                           QString::fromUtf8("\u2076"), QString::fromUtf8("\u2077"),
                           QString::fromUtf8("\u2078")};
    // 10^2 to 10^8 are seven decades; entry i carries the exponent i + 2.
    ASSERT_EQ(re.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(re[i], QStringLiteral("10") + sup[i]);
}

// A range of two decades or less gets steps of 1, 2 and 5, one of five or six gets decades only.
// The same two lists are passed each time and must hold just the latest labels.
TEST(LogAxisLabels, StepsOrDecadesByTheRangeSpanned) {
    QList<QString> texts;
    QList<double> values;
    CLogAxis::LabelsFor(0.001, 0.1, texts, values);
    EXPECT_EQ(texts, (QList<QString>{"0.001", "0.002", "0.005", "0.01", "0.02", "0.05", "0.1"}));
    // Ends that are not steps get no label: 0.001 and 0.05 lie outside 0.0015 to 0.03.
    CLogAxis::LabelsFor(0.0015, 0.03, texts, values);
    EXPECT_EQ(texts, (QList<QString>{"0.002", "0.005", "0.01", "0.02"}));
    CLogAxis::LabelsFor(100, 1e8, texts, values);
    ASSERT_EQ(values.size(), 7);
    EXPECT_EQ(texts.front(), QString::fromUtf8("10\u00b2"));
    EXPECT_EQ(values.back(), 1e8);
    CLogAxis::LabelsFor(1e-5, 1, texts, values);
    // Negative exponents take a superscript minus, and 1 is written as ten to the power zero to
    // match the other decades.
    EXPECT_EQ(texts.front(), QString::fromUtf8("10\u207b\u2075"));
    EXPECT_EQ(texts.back(), QString::fromUtf8("10\u2070"));
    // Zero has no logarithm, so there is nothing to label, and the texts of the previous call must
    // be gone.
    CLogAxis::LabelsFor(0, 1, texts, values);
    EXPECT_TRUE(texts.isEmpty());
}

TEST_F(GraphWindows, PicturesComeAtTheSizeChosenWithTheCaseInTheirTitle) {
    SetWaterCase();
    ChooseUnit(CFlowView::IDC_UNIT_PRESSURE, 4); // bar
    ChooseUnit(CFlowView::IDC_UNIT_LENGTH, 2);   // ft
    CalculateFlow("1");
    auto* curve = OpenWithKey<CSystemCurveWnd>(Qt::Key_F7);
    auto* moody = OpenWithKey<CMoodyChartWnd>(Qt::Key_F8);
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(moody, nullptr);
    // The title names the case in the calculator's units: 30 m is 98.4252 ft.
    const std::string length = "L = " + CQuantityText::FormatNumber(30 / 0.3048, 6) + " ft";
    // 1 bar = 100000 Pa.
    const std::string pressure =
        "P = " + CQuantityText::FormatNumber(Doc()->m_dPressure / 1e5, 6) + " bar";
    for (const QString& t : {curve->ExportTitle(), moody->ExportTitle()}) {
        const std::string title = t.toStdString();
        // The document's names are Windows-1252 and the titles are compared as UTF-8, so the names
        // are converted first. For the temperature only the prefix and the unit are looked for,
        // not the value.
        for (const std::string& part :
             {length, std::string("K = 2"), std::string("T = "), std::string("\u00b0C"), pressure,
              Win1252ToUtf8(Doc()->m_strConduitName), Win1252ToUtf8(Doc()->m_strFluidName)})
            EXPECT_NE(title.find(part), std::string::npos) << part << " not in " << title;
    }
    // rfind with position 0 matches only at the very start, so the title must begin with the kind
    // of graph.
    EXPECT_EQ(curve->ExportTitle().toStdString().rfind("System curve", 0), 0u);
    EXPECT_EQ(moody->ExportTitle().toStdString().rfind("Moody chart", 0), 0u);

    // The colour is the one counted in the exported picture: the curve's in each window.
    const struct {
        QWidget* window;
        CPngSizeBox* box;
        QColor colour;
        const char* file;
    } windows[] = {{curve, curve->PngSize(), QColor(0, 60, 160), "curve.png"},
                   {moody, moody->PngSize(), QColor(210, 0, 0), "moody.png"}};
    for (const auto& k : windows) {
        EXPECT_EQ(k.box->Size(), QSize(1600, 1000)) << "the default";
        TypeInto(k.box->WidthBox(), 2400);
        TypeInto(k.box->HeightBox(), 1350);
        const QString png = QString::fromStdString(m_dir.File(k.file));
        // Taken just before the export, as the picture has other dimensions than the window and
        // the window must not be left at them.
        const QSize shown = k.window->size();
        ExportThrough(k.window, "ExportPng", png);
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(2400, 1350));
        EXPECT_EQ(k.window->size(), shown) << "the window is left as it was";
        // The curve drawn across the picture, not in a corner of it.
        int left = 0, right = 0;
        // Samples every third pixel each way and counts exact colour matches left and right of the
        // middle (x = 1200). A plot left at its on-screen size in one corner would miss one half.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                if (image.pixelColor(x, y) == k.colour)
                    ++(x < image.width() / 2 ? left : right);
        EXPECT_GT(left, 20);
        EXPECT_GT(right, 20);
        // The title line is written across the top: dark pixels there.
        int dark = 0;
        // Looks at the top twelfth (112 of 1350 rows) and the middle half of the width, where a
        // centred title lies. Lightness runs from 0 to 255, so below 100 is dark text.
        for (int y = 0; y < image.height() / 12; ++y)
            for (int x = image.width() / 4; x < 3 * image.width() / 4; x += 2)
                dark += image.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(dark, 200) << "no title";
    }
}
