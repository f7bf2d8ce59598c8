// The pump curve: the fit through the catalogue points, its monotonicity,
// the affinity laws and the curve file.
#include "line/PumpCurve.h"
#include "line/MonotoneCubic.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A three-point curve: shut-off 40 m, 36 m at 10 L/s, 25 m at 20 L/s.
CPumpCurve ThreePoints() {
    CPumpCurve c;
    std::vector<CPumpCurve::SPoint> p = {
        {0.000, 40.0, 0.00, 1.0}, {0.010, 36.0, 0.65, 2.0}, {0.020, 25.0, 0.70, 4.5}};
    EXPECT_EQ(c.SetPoints(p, true, true, 2900.0), "");
    return c;
}

} // namespace

TEST(PumpCurve, PassesThroughEveryPointAndFallsBetweenThem) {
    const CPumpCurve c = ThreePoints();
    EXPECT_DOUBLE_EQ(c.Head(0.0), 40.0);
    EXPECT_DOUBLE_EQ(c.Head(0.010), 36.0);
    EXPECT_DOUBLE_EQ(c.Head(0.020), 25.0);
    EXPECT_DOUBLE_EQ(c.Efficiency(0.010), 0.65);
    EXPECT_DOUBLE_EQ(c.NpshRequired(0.020), 4.5);
    // Falling points give a falling curve: never above the shut-off head,
    // never below the run-out head, never rising.
    double last = c.Head(0.0);
    for (int i = 1; i <= 400; ++i) {
        const double h = c.Head(0.020 * i / 400.0);
        EXPECT_LE(h, last + 1e-12) << "at point " << i;
        EXPECT_GE(h, 25.0 - 1e-12);
        last = h;
    }
}

TEST(PumpCurve, NoOvershootWhereTheDataTurn) {
    // A hump (a rising then falling head, as a low specific speed pump
    // has): the curve is flat at the top point and does not exceed it.
    CMonotoneCubic f({0.0, 1.0, 2.0, 3.0}, {30.0, 32.0, 31.0, 20.0});
    for (int i = 0; i <= 300; ++i)
        EXPECT_LE(f(i / 100.0), 32.0 + 1e-12);
    EXPECT_NEAR(f.Slope(1.0), 0.0, 1e-12);
    // Rising data on the first interval: the curve rises there.
    for (int i = 1; i <= 100; ++i)
        EXPECT_GE(f(i / 100.0), f((i - 1) / 100.0) - 1e-12);
}

TEST(PumpCurve, MonotoneOnSteepAndFlatData) {
    // Data that drive an ordinary cubic spline into overshoot: a long flat
    // part and a sudden drop.
    const std::vector<double> x = {0, 1, 2, 3, 4, 5};
    const std::vector<double> y = {50, 50, 49.9, 49.8, 20, 19};
    CMonotoneCubic f(x, y);
    for (std::size_t k = 0; k < x.size(); ++k)
        EXPECT_DOUBLE_EQ(f(x[k]), y[k]);
    for (int i = 1; i <= 500; ++i)
        EXPECT_LE(f(i / 100.0), f((i - 1) / 100.0) + 1e-12) << i;
}

TEST(PumpCurve, StaysBetweenNeighboursOrdersOfMagnitudeApart) {
    // A head of 2.2e26 m beside one of 27.5 m (a typing slip the file
    // reader takes): just short of the lower point the curve must still lie
    // between the two and keep falling towards it, however near.
    const std::vector<double> x = {0.0, 0.012, 0.0132222, 0.02};
    CMonotoneCubic f(x, {42.0, 2.2e26, 27.5, 19.0});
    double last = f(x[1]);
    for (const double d : {1e-2, 1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 1e-14}) {
        const double q = x[2] - d * (x[2] - x[1]);
        const double h = f(q);
        EXPECT_GE(h, 27.5) << "at " << d << " of the interval short of the point";
        EXPECT_LE(h, last) << "at " << d;
        EXPECT_LE(f.Slope(q), 0.0) << "at " << d;
        last = h;
    }
}

TEST(PumpCurve, AffinityLawsAtThreeQuarterSpeed) {
    const CPumpCurve c = ThreePoints();
    const CPumpCurve s = c.AtSpeedRatio(0.75);
    // By hand: Q2 = 0.75 Q1, H2 = 0.75^2 H1 = 0.5625 H1, efficiency kept,
    // NPSHr scaled as the head; 2900 rpm becomes 2175 rpm.
    EXPECT_DOUBLE_EQ(s.Speed(), 2175.0);
    EXPECT_DOUBLE_EQ(s.MaxFlow(), 0.015);
    EXPECT_NEAR(s.Head(0.0075), 20.25, 1e-12);
    EXPECT_NEAR(s.Head(0.0), 22.5, 1e-12);
    EXPECT_NEAR(s.Head(0.015), 14.0625, 1e-12);
    EXPECT_NEAR(s.Efficiency(0.0075), 0.65, 1e-12);
    EXPECT_NEAR(s.NpshRequired(0.015), 2.53125, 1e-12);
    // Between the points the scaled curve is the similar point of the
    // original one.
    for (double q : {0.0013, 0.0047, 0.0111, 0.0189})
        EXPECT_NEAR(s.Head(0.75 * q), 0.5625 * c.Head(q), 1e-9) << q;
}

TEST(PumpCurve, ImpellerTrim) {
    const CPumpCurve t = ThreePoints().Trimmed(0.9);
    // Q x 0.9, H x 0.81: 36 m at 10 L/s becomes 29.16 m at 9 L/s.
    EXPECT_NEAR(t.Head(0.009), 29.16, 1e-12);
    EXPECT_NEAR(t.MaxFlow(), 0.018, 1e-15);
    // The NPSH required at a flow stays what it was at that flow.
    EXPECT_NEAR(t.NpshRequired(0.009), ThreePoints().NpshRequired(0.009), 1e-9);
}

TEST(PumpCurve, RefusesCurvesThatAreNotOne) {
    struct Case {
        std::vector<CPumpCurve::SPoint> points;
        const char* words;
    } cases[] = {
        {{{0, 40}, {0.01, 36}}, "at least three points"},
        {{{0, 40}, {0.01, 36}, {0.01, 30}}, "flows must increase"},
        {{{0, 40}, {0.02, 36}, {0.01, 30}}, "flows must increase"},
        {{{0, 40}, {0.01, 0}, {0.02, 30}}, "head must be above zero"},
        {{{-0.001, 40}, {0.01, 36}, {0.02, 30}}, "flow must be zero or more"},
    };
    for (const Case& k : cases) {
        CPumpCurve c;
        const std::string m = c.SetPoints(k.points, false, false);
        EXPECT_NE(m.find(k.words), std::string::npos) << m;
        EXPECT_TRUE(c.Empty());
    }
    CPumpCurve c;
    EXPECT_NE(
        c.SetPoints({{0, 40, 72}, {0.01, 36, 80}, {0.02, 30, 75}}, true, false).find("fraction"),
        std::string::npos);
}

TEST(PumpCurve, ReadsACatalogueTableInItsOwnUnits) {
    // US units: gpm and ft, efficiency in percent, NPSHr in ft.
    CPumpCurve c;
    ASSERT_EQ(c.ReadCsv("volume_flow [gpm],head [ft],efficiency [%],npsh_required [ft],speed\n"
                        "0,120,0,3,1750\n"
                        "100,110,60,5,\n"
                        "200,85,72,9,\n"),
              "");
    // 100 US gal/min = 100 x 3.785411784 L / 60 s; 110 ft = 33.528 m.
    EXPECT_NEAR(c.Head(100 * 3.785411784e-3 / 60.0), 33.528, 1e-9);
    EXPECT_NEAR(c.Efficiency(200 * 3.785411784e-3 / 60.0), 0.72, 1e-12);
    EXPECT_NEAR(c.NpshRequired(0.0), 0.9144, 1e-12);
    EXPECT_EQ(c.Speed(), 1750.0);
    EXPECT_TRUE(c.HasEfficiency());
    EXPECT_TRUE(c.HasNpsh());
    // A cell's own unit wins over the column's.
    ASSERT_EQ(c.ReadCsv("volume_flow [L/s],head\n0,40\n36 m3/h,36\n20,25 m\n"), "");
    EXPECT_NEAR(c.Head(0.010), 36.0, 1e-12);
    EXPECT_FALSE(c.HasEfficiency());
}

TEST(PumpCurve, RefusesBadCurveFiles) {
    struct Case {
        const char* text;
        const char* words;
    } cases[] = {
        {"", "empty"},
        {"volume_flow\n0\n1\n2\n", "volume_flow and head"},
        {"volume_flow,head,colour\n0,1,red\n", "unknown column \"colour\""},
        {"volume_flow [furlong/s],head\n0,1\n", "volume_flow"},
        {"volume_flow [L/s],head [m\n", "bracket"},
        {"volume_flow,head\n0,40\n0.01,abc\n0.02,30\n", "row 3: head"},
        {"volume_flow,head\n0,40\n0.01,\n0.02,30\n", "row 3: head is blank"},
        {"volume_flow,head,speed\n0,40,1450\n0.01,30,1450\n0.02,20,\n", "first row only"},
        {"volume_flow,head\n0,40\n0.01,30\n", "three points"},
    };
    for (const Case& k : cases) {
        CPumpCurve c;
        const std::string m = c.ReadCsv(k.text);
        EXPECT_NE(m.find(k.words), std::string::npos) << k.text << " -> " << m;
    }
}

TEST(PumpCurve, HostileCurveFiles) {
    CTempDir dir;
    const std::string big = dir.File("big.csv"), bytes = dir.File("bytes.csv");
    CTempDir::Write(big, "volume_flow,head\n" + std::string(2u << 20, '1'));
    CTempDir::Write(bytes, std::string("volume_flow,head\n0,4\0\xff\xfe,1\n", 27));
    CPumpCurve c;
    EXPECT_NE(c.ReadFile(big).find("longer than 1 MiB"), std::string::npos);
    const std::string m = c.ReadFile(bytes);
    EXPECT_FALSE(m.empty());
    EXPECT_EQ(m.rfind(bytes, 0), 0u) << m; // the message names the file
    EXPECT_TRUE(c.Empty());
    EXPECT_NE(c.ReadFile(dir.File("missing.csv")).find("cannot read"), std::string::npos);
    // More rows than a curve may have.
    std::string many = "volume_flow,head\n";
    for (int i = 0; i < 10001; ++i)
        many += std::to_string(i) + "," + std::to_string(20000 - i) + "\n";
    EXPECT_NE(c.ReadCsv(many).find("more than 10000 rows"), std::string::npos);
}
