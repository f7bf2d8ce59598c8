// The calculator's note on gas lines and the result at the mean density,
// driven as a user does: typed values, the mode button, Calculate, the menu.
#include "CalculatorFixture.h"
#include "calc/PipeDoc.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <cstdlib>
#include <gmock/gmock.h>
#include <string>

using V = CFlowView;

class GasLine : public CCalculatorFixture {
  protected:
    // Air at 2 bar and about 20 degC as the user's own fluid, in 100 m of
    // 1 in Sch 40 (26.64 mm) carbon steel.
    void TypeAirLine() {
        TypeAndLeave(V::IDC_LENGTH, "100");
        TypeAndLeave(V::IDC_DIAMETER, "0.02664");
        TypeAndLeave(V::IDC_ROUGHNESS, "4.57e-5");
        TypeAndLeave(V::IDC_KFACTOR, "0");
        TypeAndLeave(V::IDC_DENSITY, "2.38");
        TypeAndLeave(V::IDC_VISCOSITY, "1.81e-5");
        ChooseUnit(V::IDC_UNIT_PRESSURE, 4); // bar
        TypeAndLeave(V::IDC_PRESSURE, "2");
        Click(V::IDC_MODE_VELOCITY);
    }
    // Calculates at that velocity; the button says done only when the note
    // holds no warning that the answer does not hold.
    void CalculateAt(const char* velocity, bool bAnswerHolds = true) {
        TypeAndLeave(V::IDC_VELOCITY, velocity);
        Calculate();
        ASSERT_EQ(Doc()->m_bStale, 0) << "not calculated";
        ASSERT_EQ(Text(V::IDC_CALCULATE), bAnswerHolds ? "Calculation Done" : "Do Calculation")
            << Text(V::IDC_FLOWNOTE);
    }
    bool MeanDensityOffered() {
        QMenu* m = OpenMenu("&Options");
        const bool on = Frame()->FindMenuItem(ID_MEAN_DENSITY)->isEnabled();
        CloseMenu(m);
        return on;
    }
};

TEST_F(GasLine, NoteFollowsThePressureDropAgainstThePressure) {
    TypeAirLine();
    CalculateAt("30", false);
    // About half the pressure is lost: far beyond what one density serves.
    const double ratio = Doc()->m_dPressureDrop / Doc()->m_dPressure;
    EXPECT_GT(ratio, 0.40);
    EXPECT_LT(ratio, 0.60);
    EXPECT_THAT(Text(V::IDC_FLOWNOTE), testing::HasSubstr("not valid: compressible flow"));
    EXPECT_FALSE(MeanDensityOffered());

    CalculateAt("0.5");
    EXPECT_EQ(Text(V::IDC_FLOWNOTE), "");
    EXPECT_FALSE(MeanDensityOffered());

    // Water in the same line: a tenth of the pressure lost is no concern for
    // a liquid, twice the pressure is (the outlet would be below zero).
    TypeAndLeave(V::IDC_DENSITY, "998");
    TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    CalculateAt("0.6");
    EXPECT_GT(Doc()->m_dPressureDrop / Doc()->m_dPressure, 0.05);
    EXPECT_EQ(Text(V::IDC_FLOWNOTE), "");
    CalculateAt("3", false);
    EXPECT_THAT(Text(V::IDC_FLOWNOTE), testing::HasSubstr("outlet pressure below zero"));
}

TEST_F(GasLine, MeanDensityResultIsShownAndTheCalculatorsResultStays) {
    TypeAirLine();
    CalculateAt("18");
    EXPECT_THAT(Text(V::IDC_FLOWNOTE), testing::HasSubstr("use the mean density"));
    ASSERT_TRUE(MeanDensityOffered());

    const double dp = Doc()->m_dPressureDrop, mass = Doc()->m_dMassFlow;
    const std::string shownDp = Text(V::IDC_PRESSUREDROP);
    m_boxes.Expect(IDOK);
    ChooseMenuItem("&Options", ID_MEAN_DENSITY);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const std::string& text = m_boxes.Boxes()[0].text;
    EXPECT_THAT(text, testing::HasSubstr("Result at the mean density of inlet and outlet"));
    EXPECT_THAT(text, testing::HasSubstr("Pressure Drop: "));
    EXPECT_THAT(text, testing::HasSubstr("Mean Pressure: "));
    EXPECT_THAT(text, testing::HasSubstr(" kg/s"));
    EXPECT_EQ(Doc()->m_dPressureDrop, dp);
    EXPECT_EQ(Doc()->m_dMassFlow, mass);
    EXPECT_EQ(Text(V::IDC_PRESSUREDROP), shownDp);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
}

// The phase of a record at the state the user typed: water at 150 degC
// would boil at 1 atm (IAPWS-95: 476.2 kPa saturation pressure) and at
// 2 bar, and stays liquid at 10 bar.
TEST_F(GasLine, NoteSaysWhenTheWaterWouldBoilAndTheCalculationIsNotDone) {
    CPipeDoc& doc = *Doc();
    // The shipped database, as a FLUIDB entry would load it.
    std::string db = std::string(std::getenv("DRAVIK_BINARY_DIR")) + "/data/DVFLUDB0.DAT";
    ASSERT_GT(doc.m_Fluids.LoadSave(db, false), 0);
    doc.m_nFluidCount = doc.m_Fluids.m_nFluids;
    int water = 0;
    for (int i = 1; i < doc.m_Fluids.GetSize() && !water; ++i)
        if (doc.m_Fluids.GetFluid(i).m_strName == "Water")
            water = i;
    ASSERT_GT(water, 0) << "the shipped database has a water record";
    doc.m_nFluid = static_cast<std::int16_t>(water);
    doc.m_strFluidName = "Water";
    doc.UpdateAllViews(nullptr);
    TypeAndLeave(V::IDC_LENGTH, "100");
    TypeAndLeave(V::IDC_DIAMETER, "0.05");
    TypeAndLeave(V::IDC_ROUGHNESS, "4.57e-5");
    ChooseUnit(V::IDC_UNIT_TEMPERATURE, 1); // degC
    TypeAndLeave(V::IDC_TEMPERATURE, "150");
    ChooseUnit(V::IDC_UNIT_PRESSURE, 4); // bar
    Click(V::IDC_MODE_VELOCITY);
    TypeAndLeave(V::IDC_VELOCITY, "1");
    for (const char* p : {"1.01325", "2"}) {
        SCOPED_TRACE(p);
        TypeAndLeave(V::IDC_PRESSURE, p);
        Calculate();
        EXPECT_THAT(
            Text(V::IDC_FLOWNOTE),
            testing::HasSubstr("Below the vapour pressure (476 kPa): the liquid would boil."));
        EXPECT_NE(Text(V::IDC_CALCULATE), "Calculation Done");
    }
    TypeAndLeave(V::IDC_PRESSURE, "10");
    Calculate();
    EXPECT_EQ(Text(V::IDC_FLOWNOTE), "");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
}

// Options, Compressible Result: the line solved as a gas line, shown beside
// the calculator's own result, which stays.
TEST_F(GasLine, CompressibleResultIsShownAndTheCalculatorsResultStays) {
    TypeAirLine();
    CalculateAt("18");
    const double dp = Doc()->m_dPressureDrop;
    m_boxes.Expect(IDOK);
    ChooseMenuItem("&Options", ID_COMPRESSIBLE_RESULT);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const std::string& text = m_boxes.Boxes()[0].text;
    EXPECT_THAT(text, testing::HasSubstr("Compressible result (isothermal flow"));
    EXPECT_THAT(text, testing::HasSubstr("Outlet Pressure: "));
    EXPECT_THAT(text, testing::HasSubstr("ideal-gas law")) << "the user's own fluid";
    EXPECT_EQ(Doc()->m_dPressureDrop, dp);

    // Past the choking limit the box says so.
    CalculateAt("45", false); // the outlet would be below zero: no answer here
    m_boxes.Expect(IDOK);
    ChooseMenuItem("&Options", ID_COMPRESSIBLE_RESULT);
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    EXPECT_THAT(m_boxes.Boxes()[1].text,
                testing::HasSubstr("choked: the flow cannot pass this line at these pressures"));
}
