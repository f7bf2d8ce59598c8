// The Moody Chart window opened from the calculator: the program's own
// friction factor curves, the case's curve and point, following new
// calculations, its export and help.
#include "plots/MoodyChartWnd.h"
#include "GraphsFixture.h"
#include "calc/PipeDoc.h"
#include "plots/PngSizeBox.h"
#include "plots/SystemCurveWnd.h"

#include <QAreaSeries>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>

// Opens the Moody chart from the running calculator and compares its series, labels, pointer text
// and picture with the results in the document. The calculator and the window share that document,
// so a new calculation must show in the open chart without reopening it. One test writes Reynolds
// numbers into it to evaluate the friction factor along a curve and then puts the old one back.
// Each test sets the water case before the window is opened.
class MoodyChartWindow : public CGraphsFixture {
  protected:
    CMoodyChartWnd* Open() { return OpenWithKey<CMoodyChartWnd>(Qt::Key_F8); }
};

TEST_F(MoodyChartWindow, DrawsTheProgramsFrictionFactorForTheCase) {
    SetWaterCase();
    // Goes by the menu where the other tests press F8, so both ways of opening the window are
    // covered.
    ChooseMenuItem("&Graphs", ID_GRAPHS_MOODYCHART);
    CMoodyChartWnd* w = Shown<CMoodyChartWnd>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().contains("Moody Chart"));

    // Laminar line: f = 16/Re.
    const QList<QPointF> laminar = Points(w->Chart(), CMoodyChartWnd::kLaminarName);
    ASSERT_GT(laminar.size(), 10);
    for (const QPointF& p : laminar)
        EXPECT_NEAR(p.y() * p.x(), 16.0, 1e-12);
    // The family, each curve the document's friction factor at its e/D.
    for (double eD : CMoodyChart::Family()) {
        // The UTF-8 bytes are a temporary that lives until the end of this statement; Points makes
        // its own string from them, so nothing points to them afterwards.
        const QList<QPointF> c = Points(w->Chart(), CMoodyChartWnd::CurveName(eD).toUtf8().data());
        ASSERT_GT(c.size(), 100) << eD;
        EXPECT_EQ(c.front().x(), 2000);
        EXPECT_EQ(c.back().x(), 1e8);
    }
    // The case: its e/D curve and its point, the document's last result.
    const double eD = Doc()->m_dRoughness / Doc()->m_dDiameter;
    const QList<QPointF> own =
        Points(w->Chart(), CMoodyChartWnd::CaseCurveName(eD).toUtf8().data());
    ASSERT_GT(own.size(), 100);
    const double re = Doc()->m_dReynolds, f = Doc()->m_dFriction;
    for (int i = 0; i < own.size(); i += 50) {
        // FrictionFactor reads the Reynolds number from the document, so each sampled x is put
        // there first. The averaging setting is passed on so that points in the transition band
        // agree too.
        Doc()->m_dReynolds = own[i].x();
        EXPECT_EQ(own[i].y(), Doc()->FrictionFactor(Doc()->m_bAvgFanning != 0)) << own[i].x();
    }
    // Puts back the calculated value, so that the document again agrees with its own last result.
    Doc()->m_dReynolds = re;
    const QList<QPointF> point = Points(w->Chart(), CMoodyChartWnd::kCasePointName);
    ASSERT_EQ(point.size(), 1);
    EXPECT_EQ(point[0], QPointF(re, f));
    // Fanning factor of water at 1 L/s in 50 mm: Re about 25400, turbulent.
    EXPECT_NEAR(re, 998.2 * (0.001 / (3.14159265358979 * 0.0025 / 4)) * 0.05 / 0.001002, 1);

    // Both axes logarithmic; the transition band spans 2000 to 3800.
    EXPECT_NE(qobject_cast<QLogValueAxis*>(w->Chart()->axes(Qt::Horizontal)[0]), nullptr);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(w->Chart()->axes(Qt::Vertical)[0]), nullptr);
    // Searched by hand because the fixture's Series() casts to QXYSeries, which an area series is
    // not, and would return nullptr.
    QAreaSeries* band = nullptr;
    for (QAbstractSeries* s : w->Chart()->series())
        if (s->name() == CMoodyChartWnd::kTransitionName)
            band = qobject_cast<QAreaSeries*>(s);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->upperSeries()->points().front().x(), 2000);
    EXPECT_EQ(band->upperSeries()->points().back().x(), 3800);
}

TEST_F(MoodyChartWindow, FollowsANewCalculation) {
    SetWaterCase();
    CMoodyChartWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // A copy of the point, so it stays as it was when the series is updated.
    const QPointF before = Points(w->Chart(), CMoodyChartWnd::kCasePointName).value(0);
    // A rougher pipe and a smaller flow: the point and the case's curve move.
    ActivateFrame();
    TypeAndLeave(CFlowView::IDC_ROUGHNESS, "0.0005");
    CalculateFlow("0.2");
    const QList<QPointF> point = Points(w->Chart(), CMoodyChartWnd::kCasePointName);
    ASSERT_EQ(point.size(), 1);
    EXPECT_EQ(point[0], QPointF(Doc()->m_dReynolds, Doc()->m_dFriction));
    // Re is proportional to the flow: from 1 to 0.2 L/s it falls to a fifth, which is below a
    // quarter.
    EXPECT_LT(point[0].x(), before.x() / 4);
    // The curve's name carries its e/D, so finding it under 0.01 shows that it was renamed and not
    // left at the old roughness.
    EXPECT_FALSE(Points(w->Chart(), CMoodyChartWnd::CaseCurveName(0.01).toUtf8().data()).isEmpty())
        << "the case's curve is now that of e/D = 0.0005 / 0.05";
    EXPECT_TRUE(w->findChild<QLabel*>("Case")->text().contains(
        QString::fromStdString("Re = " + FormatG(Doc()->m_dReynolds))));
}

TEST_F(MoodyChartWindow, PointerShowsReynoldsAndFriction) {
    SetWaterCase();
    CMoodyChartWnd* w = Open();
    ASSERT_NE(w, nullptr);
    QXYSeries* point = Series(w->Chart(), CMoodyChartWnd::kCasePointName);
    ASSERT_NE(point, nullptr);
    // The case point lies on the case's own curve, so that is the curve the text must name. Its Re
    // of about 25400 makes the flow turbulent.
    HoverOver(w->View(), point, point->points()[0]);
    const std::string text = w->HoverText().toStdString();
    EXPECT_EQ(text.rfind("Re = ", 0), 0u) << text;
    EXPECT_NE(text.find("Turbulent"), std::string::npos) << text;
    EXPECT_NE(text.find("this case's curve"), std::string::npos) << text;
}

TEST_F(MoodyChartWindow, ExportLoadsBackAndHelpHasItsTopic) {
    SetWaterCase();
    CMoodyChartWnd* w = Open();
    ASSERT_NE(w, nullptr);
    const QString png = QString::fromStdString(m_dir.File("moody.png"));
    ExportThrough(w, "ExportPng", png);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), CPngSizeBox::kDefault) << "the size chosen, not the screen's";
    int red = 0;
    // Samples every second pixel each way and counts those of exactly the case curve's colour.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            red += image.pixelColor(x, y) == QColor(210, 0, 0);
    EXPECT_GT(red, 20) << "the case's curve is in the picture";

    QTest::mouseClick(w->findChild<QPushButton*>("Help"), Qt::LeftButton);
    // The help context of a command is its menu ID added to a common base, so the button must lead
    // to the same topic as the menu item.
    EXPECT_EQ(HelpContext(), kHelpCommandBase + ID_GRAPHS_MOODYCHART);
    EXPECT_EQ(HelpTitle(), "Moody Chart");
}

TEST_F(MoodyChartWindow, BothGraphsOpenTogetherAndCloseWithTheProgram) {
    SetWaterCase();
    CMoodyChartWnd* m = Open();
    auto* c = OpenWithKey<CSystemCurveWnd>(Qt::Key_F7);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(c, nullptr);
    // QPointer turns null when its object is destroyed. The plain pointers would dangle after
    // Stop() and could not be tested.
    QPointer<QWidget> pm(m), pc(c);
    // Calculates with both windows open, so the chart has to follow with the other graph beside
    // it.
    CalculateFlow("0.7");
    EXPECT_EQ(Points(m->Chart(), CMoodyChartWnd::kCasePointName).value(0).x(), Doc()->m_dReynolds);
    // Ends the program. Both windows must be destroyed with it, not just hidden, and m and c may
    // not be used from here on.
    Stop();
    EXPECT_TRUE(pm.isNull());
    EXPECT_TRUE(pc.isNull());
}
