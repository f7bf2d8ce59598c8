#include "conduits/ConduitGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

// Each case is checked against textbook geometry written out here: the
// flow area and the wetted perimeter of the shape, Dh = 4 A / P.
namespace {

constexpr double kPi = std::numbers::pi;

struct Expected {
    double area;
    double perimeter;
    double Dh() const { return 4.0 * area / perimeter; }
};

// Circular segment of height h in a circle of diameter d (0 < h <= d):
// area R^2 acos((R-h)/R) - (R-h) sqrt(2Rh - h^2), arc length 2 R acos((R-h)/R).
Expected Segment(double d, double h) {
    const double r = d / 2.0;
    const double half = std::acos((r - h) / r);
    return {r * r * half - (r - h) * std::sqrt(2.0 * r * h - h * h), 2.0 * r * half};
}

// Trapezoid with bottom w, depth h, sides at alpha from the horizontal.
Expected Trapezoid(double w, double h, double alphaDeg) {
    const double a = alphaDeg * kPi / 180.0;
    return {(w + h / std::tan(a)) * h, w + 2.0 * h / std::sin(a)};
}

struct GeometryCase {
    const char* name;
    SConduitGeometry got;
    Expected want;
    double relTol; // the program's 10-digit and single-precision constants of pi
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, MatchesTextbookAreaAndHydraulicDiameter) {
    const GeometryCase& c = GetParam();
    EXPECT_NEAR(c.got.dArea, c.want.area, c.relTol * c.want.area) << c.name;
    EXPECT_NEAR(c.got.dEquivDiameter, c.want.Dh(), c.relTol * c.want.Dh()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Geometry,
    ::testing::Values(
        GeometryCase{"duct 2 x 1", DuctGeometry(2, 1), {2.0, 6.0}, 1e-12},
        GeometryCase{"duct 0.1 x 0.05", DuctGeometry(0.1, 0.05), {0.005, 0.3}, 1e-12},
        GeometryCase{"annulus 0.1/0.05",
                     AnnulusGeometry(0.1, 0.05),
                     {kPi / 4 * (0.01 - 0.0025), kPi * 0.15},
                     1e-7},
        GeometryCase{"round full h = D", RoundGeometry(1, 1), {kPi / 4, kPi}, 1e-7},
        GeometryCase{"round half h = D/2", RoundGeometry(1, 0.5), {kPi / 8, kPi / 2}, 1e-7},
        GeometryCase{"round quarter h = D/4", RoundGeometry(1, 0.25), Segment(1, 0.25), 1e-7},
        GeometryCase{"round 3/4 full", RoundGeometry(0.2, 0.15), Segment(0.2, 0.15), 1e-7},
        GeometryCase{"round shallow", RoundGeometry(0.3, 0.01), Segment(0.3, 0.01), 1e-7},
        GeometryCase{"trough 90 deg", TroughGeometry(1, 1, 90), {1.0, 3.0}, 1e-9},
        GeometryCase{"trough 45 deg", TroughGeometry(1, 1, 45), Trapezoid(1, 1, 45), 1e-8},
        GeometryCase{"trough 30 deg", TroughGeometry(0.5, 0.2, 30), Trapezoid(0.5, 0.2, 30),
                     1e-8}));

TEST(Geometry, DocumentedFigures) {
    // The figures quoted for the shapes, as the user reads them.
    EXPECT_NEAR(DuctGeometry(2, 1).dEquivDiameter, 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(AnnulusGeometry(0.1, 0.05).dArea, 0.0058905, 1e-7);
    EXPECT_NEAR(RoundGeometry(1, 0.25).dArea, 0.15355, 1e-5);
    EXPECT_NEAR(RoundGeometry(1, 0.25).dEquivDiameter, 0.58650, 1e-5);
    EXPECT_NEAR(TroughGeometry(1, 1, 45).dEquivDiameter, 2.08963, 1e-5);
    EXPECT_NEAR(TroughGeometry(1, 1, 90).dEquivDiameter, 4.0 / 3.0, 1e-9);
}

TEST(Geometry, RoundBranchesMeetAtHalfFull) {
    // Just below, at and just above half full the three branches agree.
    const double below = RoundGeometry(1, 0.5 - 1e-9).dArea;
    const double at = RoundGeometry(1, 0.5).dArea;
    const double above = RoundGeometry(1, 0.5 + 1e-9).dArea;
    EXPECT_NEAR(below, at, 5e-8); // pi/8 is held in single precision
    EXPECT_NEAR(above, at, 5e-8);
    EXPECT_LT(below, above);
}

} // namespace
