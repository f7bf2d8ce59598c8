/*
 * Tests the conduit shape model without its dialog: fields are filled as a user would type them,
 * then Validate, Accept, Inform or Open is called and the messages, results and fields are
 * compared. A table of cases drives Validate, and separate tests cover unit conversion and what a
 * later opening shows. The last accepted shape and unit are shared between CConduitShape objects,
 * so several tests accept with one object and open another to see what was kept. Lengths are typed
 * in the chosen unit; Accept gives its results in metres, Inform in the shown unit.
 */
#include "conduits/ConduitShape.h"

#include "framework/NumberText.h"

#include <gtest/gtest.h>

namespace {

// Clears the remembered shape on both sides of each test, so that no test depends on the order in
// which they run and nothing leaks into tests outside this fixture.
class ConduitShape : public ::testing::Test {
  protected:
    void SetUp() override { CConduitShape::ResetRemembered(); }
    void TearDown() override { CConduitShape::ResetRemembered(); }
};

struct CheckCase {
    const char* name;
    // Kept as a plain integer so that the table can also hold values that name no shape, such as 4
    // and -1.
    std::int16_t shape;
    // For an annulus a is the outer diameter and b the inner, although the description prints the
    // inner one first: 0.1 and 0.05 give "ID,OD = 5.e-002, 0.1".
    float a, b, angle;       // the shape's two dimensions (and the trough angle)
    const char* message;     // "" when valid
    const char* description; // when valid
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the fields of the chosen shape are filled. A number that names no shape sets m_nShape
// alone, so such a case must be refused on the shape itself.
void SetDims(CConduitShape& s, const CheckCase& c) {
    s.m_nShape = c.shape;
    switch (c.shape) {
    case CConduitShape::Duct:
        s.m_fDuctWidth = c.a, s.m_fDuctHeight = c.b;
        break;
    case CConduitShape::Annulus:
        s.m_fOuterDia = c.a, s.m_fInnerDia = c.b;
        break;
    case CConduitShape::Round:
        s.m_fRoundDia = c.a, s.m_fFilledHeight = c.b;
        break;
    case CConduitShape::Trough:
        s.m_fTroughWidth = c.a, s.m_fTroughHeight = c.b, s.m_fTroughAngle = c.angle;
        break;
    }
}

class ShapeCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ShapeCheck, MessageOrDescription) {
    const CheckCase& c = GetParam();
    CConduitShape s;
    // A marker text, which must survive when Validate refuses the input and be replaced when it
    // accepts.
    s.m_strDescription = "untouched";
    SetDims(s, c);
    EXPECT_EQ(s.Validate(), c.message);
    EXPECT_EQ(s.m_strDescription, *c.message ? "untouched" : c.description);
}

const char* const kSize = "Invalid width or height.";
const char* const kAnnulus = "Invalid annulus.";
const char* const kAngle = "Trough angle limited from 1 to 90 deg.";
const char* const kV = "A zero-width ('V-')trough with 90 deg sides?\n";

// Several cases sit right on a limit. A round pipe may be filled to exactly its diameter (1 of 1)
// but not to 1.0001, an annulus needs an outer diameter strictly larger than the inner, and trough
// angles of 1 and 90 are both allowed.
INSTANTIATE_TEST_SUITE_P(
    Checks, ShapeCheck,
    ::testing::Values(CheckCase{"duct", 0, 2, 1, 0, "", "Duct W,H = 2., 1."},
                      CheckCase{"duct mm", 0, 100, 50, 0, "", "Duct W,H = 100., 50."},
                      CheckCase{"duct zero width", 0, 0, 1, 0, kSize, ""},
                      CheckCase{"duct negative height", 0, 1, -1, 0, kSize, ""},
                      CheckCase{"annulus", 1, 0.1f, 0.05f, 0, "", "Annulus ID,OD = 5.e-002, 0.1"},
                      CheckCase{"annulus OD = ID", 1, 0.1f, 0.1f, 0, kAnnulus, ""},
                      CheckCase{"annulus ID > OD", 1, 0.05f, 0.1f, 0, kAnnulus, ""},
                      CheckCase{"annulus ID zero", 1, 0.1f, 0, 0, kAnnulus, ""},
                      CheckCase{"round quarter", 2, 1, 0.25f, 0, "", "Pipe  D,H = 1., 0.25"},
                      CheckCase{"round full", 2, 1, 1, 0, "", "Pipe  D,H = 1., 1."},
                      CheckCase{"round overfull", 2, 1, 1.0001f, 0, kSize, ""},
                      CheckCase{"round empty", 2, 1, 0, 0, kSize, ""},
                      CheckCase{"round no diameter", 2, 0, 0.5f, 0, kSize, ""},
                      CheckCase{"trough 45", 3, 1, 1, 45, "", "Trough W,H,A = 1., 1., 45."},
                      CheckCase{"trough 90", 3, 1, 1, 90, "", "Trough W,H,A = 1., 1., 90."},
                      // The angle is checked before anything else, the V trough before the sizes.
                      CheckCase{"trough angle 0.5", 3, 0, 0, 0.5f, kAngle, ""},
                      CheckCase{"trough angle 91", 3, -1, 1, 91, kAngle, ""},
                      CheckCase{"trough angle 1 is allowed", 3, 1, 1, 1, "",
                                "Trough W,H,A = 1., 1., 1."},
                      CheckCase{"V trough at 90", 3, 0, 1, 90, kV, ""},
                      CheckCase{"V trough at 45", 3, 0, 1, 45, kSize, ""},
                      CheckCase{"trough no height", 3, 1, 0, 45, kSize, ""},
                      CheckCase{"no shape", 4, 1, 1, 45,
                                "Unable to read shape selection.\nSomething is VERY wrong!", ""},
                      CheckCase{"no shape (-1)", -1, 1, 1, 45,
                                "Unable to read shape selection.\nSomething is VERY wrong!", ""}));

TEST_F(ConduitShape, AcceptInMillimetresGivesMetres) {
    CConduitShape s;
    s.m_nUnit = 1; // mm
    s.m_nShape = CConduitShape::Duct;
    s.m_fDuctWidth = 100;
    s.m_fDuctHeight = 50;
    ASSERT_EQ(s.Accept(), "");
    // 2 W H / (W + H) with W = 0.1 m, H = 0.05 m.
    EXPECT_EQ(FormatFieldNumber(s.m_fEquivDiameter), "6.66667e-002");
    EXPECT_NEAR(s.m_fEquivDiameter, 2 * 0.1 * 0.05 / 0.15, 1e-8);
    // The area is converted by the square of the unit factor: 100 x 50 mm is 0.1 x 0.05 m, or
    // 0.005 square metres.
    EXPECT_NEAR(s.m_fFlowArea, 0.005, 1e-9);
    // The fields are back in millimetres, the description too.
    EXPECT_EQ(FormatFieldNumber(s.m_fDuctWidth), "100.");
    EXPECT_EQ(FormatFieldNumber(s.m_fDuctHeight), "50.");
    EXPECT_EQ(s.m_strDescription, "Duct W,H = 100., 50.");
}

TEST_F(ConduitShape, InformStaysInTheShownUnit) {
    CConduitShape s;
    s.m_nUnit = 1;
    s.m_nShape = CConduitShape::Duct;
    s.m_fDuctWidth = 100;
    s.m_fDuctHeight = 50;
    ASSERT_EQ(s.Inform(), "");
    // The same duct as in the Accept test, but left in millimetres: 2 * 100 * 50 / 150 = 66.6667,
    // and the area is 100 * 50 = 5000 square millimetres.
    EXPECT_EQ(FormatFieldNumber(s.m_fEquivDiameter), "66.6667");
    EXPECT_EQ(FormatFieldNumber(s.m_fFlowArea), "5000.");
    // Information remembers nothing: the next opening still offers a duct.
    CConduitShape next;
    next.m_fInitialDiameter = 0.0254f;
    next.Open();
    EXPECT_EQ(next.m_nUnit, 0);
    EXPECT_EQ(FormatFieldNumber(next.m_fDuctWidth), "2.54e-002");
}

TEST_F(ConduitShape, FirstOpeningOffersADuctOfTheCurrentDiameter) {
    CConduitShape s;
    s.m_fInitialDiameter = 0.0254f;
    s.Open();
    EXPECT_EQ(s.m_nShape, CConduitShape::Duct);
    EXPECT_EQ(s.m_nUnit, 0);
    EXPECT_EQ(FormatFieldNumber(s.m_fDuctWidth), "2.54e-002");
    // The offered height is 0.9 of the width: 0.0254 * 0.9 = 0.02286.
    EXPECT_EQ(FormatFieldNumber(s.m_fDuctHeight), "2.286e-002");
    EXPECT_EQ(s.m_fOuterDia, 0.0f);
    EXPECT_EQ(s.m_fRoundDia, 0.0f);
    EXPECT_EQ(s.m_fTroughAngle, 0.0f);
}

TEST_F(ConduitShape, ReopeningShowsTheAcceptedShapeAndUnit) {
    {
        // This object is gone before the next one opens, so whatever reappears was not kept in the
        // object itself.
        CConduitShape s;
        s.Open();
        s.m_nUnit = 2; // ft
        s.m_nShape = CConduitShape::Annulus;
        s.m_fOuterDia = 0.5f;
        s.m_fInnerDia = 0.25f;
        ASSERT_EQ(s.Accept(), "");
        // The equivalent diameter of an annulus is outer minus inner: 0.5 - 0.25 = 0.25 ft, which
        // is 0.0762 m.
        EXPECT_NEAR(s.m_fEquivDiameter, 0.25 * 0.3048, 1e-7);
    }
    CConduitShape again;
    // Set before Open, which converts it from metres to the remembered unit.
    again.m_fInitialDiameter = 0.1f;
    again.Open();
    EXPECT_EQ(again.m_nUnit, 2);
    EXPECT_EQ(again.m_nShape, CConduitShape::Annulus);
    EXPECT_FLOAT_EQ(again.m_fOuterDia, 0.5f);
    EXPECT_FLOAT_EQ(again.m_fInnerDia, 0.25f);
    // The other shapes' fields are 0, including the duct offered at first.
    EXPECT_EQ(again.m_fDuctWidth, 0.0f);
    EXPECT_EQ(again.m_fDuctHeight, 0.0f);
    // The caller's diameter is read in metres and shown in feet.
    EXPECT_NEAR(again.m_fInitialDiameter, 0.1 / 0.3048, 1e-6);
}

TEST_F(ConduitShape, TroughAngleIsRememberedOnlyWithATrough) {
    CConduitShape first;
    first.Open();
    EXPECT_EQ(first.m_fTroughAngle, 0.0f); // a duct is offered: the angle field stays 0
    first.m_nShape = CConduitShape::Trough;
    first.m_fTroughWidth = 2, first.m_fTroughHeight = 1, first.m_fTroughAngle = 30;
    ASSERT_EQ(first.Accept(), "");

    CConduitShape second;
    second.Open();
    EXPECT_EQ(second.m_nShape, CConduitShape::Trough);
    EXPECT_EQ(second.m_fTroughAngle, 30.0f);
    // The angle field still holds 30 from the remembered trough when the duct is accepted. The
    // third opening must show 0 there, not that leftover value.
    second.m_nShape = CConduitShape::Duct;
    second.m_fDuctWidth = 3, second.m_fDuctHeight = 1;
    ASSERT_EQ(second.Accept(), "");

    CConduitShape third;
    third.Open();
    EXPECT_EQ(third.m_nShape, CConduitShape::Duct);
    EXPECT_EQ(third.m_fDuctWidth, 3.0f);
    EXPECT_EQ(third.m_fTroughAngle, 0.0f);
    third.m_nShape = CConduitShape::Trough; // switching the radio button later
    third.m_fTroughWidth = 1, third.m_fTroughHeight = 1, third.m_fTroughAngle = 90;
    ASSERT_EQ(third.Accept(), "");
    CConduitShape fourth;
    fourth.Open();
    EXPECT_EQ(fourth.m_fTroughAngle, 90.0f);
}

TEST_F(ConduitShape, RefusedAcceptChangesNothing) {
    CConduitShape s;
    s.Open();
    s.m_nUnit = 1;
    s.m_nShape = CConduitShape::Annulus;
    // Equal diameters leave no gap to flow through, which makes this the smallest step into an
    // invalid annulus.
    s.m_fOuterDia = 10, s.m_fInnerDia = 10;
    EXPECT_EQ(s.Accept(), "Invalid annulus.");
    EXPECT_EQ(s.m_fOuterDia, 10.0f); // still as typed, not converted
    EXPECT_EQ(s.m_fFlowArea, 0.0f);
    CConduitShape next;
    next.m_fInitialDiameter = 0.05f;
    // Neither the millimetres nor the annulus of the refused try may show up here; the opening
    // falls back to a duct in metres sized from the caller's diameter.
    next.Open();
    EXPECT_EQ(next.m_nUnit, 0);
    EXPECT_EQ(next.m_nShape, CConduitShape::Duct);
    EXPECT_FLOAT_EQ(next.m_fDuctWidth, 0.05f);
}

TEST_F(ConduitShape, OfferFollowsTheDiameterUntilSomethingIsAccepted) {
    CConduitShape cancelled; // opened and closed with Cancel
    cancelled.m_fInitialDiameter = 0.0254f;
    // Opening alone must not count as accepting. If it did, the later object would show 0.0254
    // instead of its own 0.1.
    cancelled.Open();
    CConduitShape later;
    later.m_fInitialDiameter = 0.1f;
    later.Open();
    EXPECT_FLOAT_EQ(later.m_fDuctWidth, 0.1f);
    EXPECT_FLOAT_EQ(later.m_fDuctHeight, 0.09f);
}

TEST_F(ConduitShape, UnitList) {
    // Both tables follow the order of the unit list and need one entry per unit. If kUnitCount
    // grows, they must grow too, or the loop below reads past their end.
    const char* names[] = {"m", "mm", "ft", "in"};
    // Each factor multiplies a length in that unit to give metres, so 4 in becomes 4 * 0.0254 =
    // 0.1016 m.
    const float factors[] = {1.0f, 0.001f, 0.3048f, 0.0254f};
    for (int i = 0; i < CConduitShape::kUnitCount; ++i) {
        EXPECT_STREQ(CConduitShape::UnitName(i), names[i]);
        EXPECT_EQ(CConduitShape::UnitFactor(i), factors[i]);
    }
    // No selection in the unit list reads as metres rather than past the table.
    EXPECT_STREQ(CConduitShape::UnitName(-1), "m");
    EXPECT_EQ(CConduitShape::UnitFactor(-1), 1.0f);
}

TEST_F(ConduitShape, AcceptedAreaOfRoundPipeInInches) {
    CConduitShape s;
    s.m_nUnit = 3;
    s.m_nShape = CConduitShape::Round;
    s.m_fRoundDia = 4, s.m_fFilledHeight = 2; // half full 4 inch pipe
    ASSERT_EQ(s.Accept(), "");
    const double d = 4 * 0.0254;
    // A half full pipe has half the area and half the perimeter of a full one, so 4 A / P is again
    // the full diameter, here 0.1016 m.
    EXPECT_NEAR(s.m_fEquivDiameter, d, 1e-7);
    // Half of the full circle's pi d^2 / 4, about 0.00405 square metres.
    EXPECT_NEAR(s.m_fFlowArea, 3.14159265358979 * d * d / 8, 1e-9);
    EXPECT_EQ(s.m_strDescription, "Pipe  D,H = 4., 2.");
}

} // namespace
