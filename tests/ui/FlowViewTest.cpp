// The calculator view driven by keys and mouse: fields, modes, units, the
// keep rule, status boxes, the settings written at exit.
#include "CalculatorFixture.h"
#include "calc/PipeDoc.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

using V = CFlowView;

namespace {

// The number a field shows, read as the program reads it: with a decimal
// point, whatever the locale.
double Number(const std::string& s) {
    // from_chars leaves its target untouched when it fails, so text without a number gives NaN,
    // and a NaN fails each EXPECT_NEAR it reaches.
    double v = std::nan("");
    const char* b = s.data();
    // from_chars skips neither blanks nor a plus sign, so both are stepped over here: " +18.95" is
    // read from the 1.
    while (b < s.data() + s.size() && *b == ' ')
        ++b;
    if (b < s.data() + s.size() && *b == '+')
        ++b;
    // Reading stops at the first character that does not belong to the number; text after it is
    // ignored.
    std::from_chars(b, s.data() + s.size(), v);
    return v;
}

// No field of the calculator shows a value that is not a number.
void ExpectNoInfinityShown(const CFlowView& view) {
    // findChildren searches all levels below the view. The text is put in lower case first, so
    // "INF" and "-NaN" are found as well.
    for (QLineEdit* e : view.findChildren<QLineEdit*>()) {
        const std::string t = e->text().toLower().toStdString();
        EXPECT_EQ(t.find("inf"), std::string::npos) << t;
        EXPECT_EQ(t.find("nan"), std::string::npos) << t;
    }
}

// The pattern may match anywhere in the text, so callers who mean the whole of it must write ^ and
// $ themselves.
bool Matches(const std::string& text, const char* pattern) {
    return QRegularExpression(QString::fromUtf8(pattern))
        .match(QString::fromStdString(text))
        .hasMatch();
}

} // namespace

// Starts the program at once, for tests that need no settings file of their own.
class FlowView : public CCalculatorFixture {};

// A fixture whose test writes the settings file before the program starts.
class FlowViewWithSettings : public CCalculatorFixture {
  protected:
    FlowViewWithSettings() { m_bDeferStart = true; }
    void StartWith(const std::string& settings) {
        // The program writes its settings when it stops, so it must be down before the file is
        // replaced or it would overwrite the new text. This also lets a loop call StartWith once
        // per row.
        Stop();
        WriteSettings(settings);
        Start();
    }
};

TEST_F(FlowView, StartsWithTheDocumentDefaultsInTheDefaultUnits) {
    EXPECT_EQ(Text(V::IDC_DIAMETER), "0.0254");
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.");
    EXPECT_EQ(Text(V::IDC_ROUGHNESS), "1.e-005");
    EXPECT_EQ(Text(V::IDC_KFACTOR), "1.");
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "0.01");
    EXPECT_EQ(Text(V::IDC_MASSFLOW), "0.01");
    EXPECT_EQ(Text(V::IDC_DENSITY), "1.");
    EXPECT_EQ(Text(V::IDC_VISCOSITY), "1.e-006");
    // The document keeps 298.15 K and 101325 Pa; minus 273.15 that is 25 °C, and divided by 101325
    // it is 1 atm.
    EXPECT_EQ(Text(V::IDC_TEMPERATURE), "25.000");
    EXPECT_EQ(Text(V::IDC_PRESSURE), "1.000");
    EXPECT_EQ(Combo(V::IDC_UNIT_PRESSURE)->currentText().toStdString(), "atm");
    EXPECT_EQ(Combo(V::IDC_UNIT_TEMPERATURE)->currentText().toStdString(), "\u00b0C");
    EXPECT_TRUE(Button(V::IDC_MODE_VOLUMEFLOW)->isChecked());
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    EXPECT_EQ(Text(V::IDC_FLUID), "User Defined  T,P ignored");
    EXPECT_EQ(Text(V::IDC_CONDUIT), "User defined full pipe");
    // The unit lists hold their categories, diameter and roughness without furlongs.
    const struct {
        int id;
        int count;
        const char* last;
    } lists[] = {{V::IDC_UNIT_LENGTH, 5, "furL"},         {V::IDC_UNIT_DIAMETER, 4, "in"},
                 {V::IDC_UNIT_ROUGHNESS, 4, "in"},        {V::IDC_UNIT_VOLUMEFLOW, 12, "gph"},
                 {V::IDC_UNIT_MASSFLOW, 6, "lb/hr"},      {V::IDC_UNIT_VELOCITY, 7, "furL/forN"},
                 {V::IDC_UNIT_PRESSUREDROP, 16, "osi"},   {V::IDC_UNIT_DENSITY, 4, "lb/gal"},
                 {V::IDC_UNIT_VISCOSITY, 6, "lbm/ft*hr"}, {V::IDC_UNIT_TEMPERATURE, 4, "\u00b0R"},
                 {V::IDC_UNIT_PRESSURE, 16, "osi"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.id);
        // An assertion, because the next line takes the entry at count - 1 for the last one, which
        // holds only when the count is right.
        ASSERT_EQ(Combo(l.id)->count(), l.count);
        EXPECT_EQ(Combo(l.id)->itemText(l.count - 1).toStdString(), l.last);
    }
}

TEST_F(FlowView, TypedValuesCalculateAndShowTheResults) {
    TypeAndLeave(V::IDC_DENSITY, "998");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    EXPECT_DOUBLE_EQ(Doc()->m_dDensity, 998.0) << "leaving the field transfers it";
    TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    // Not left with Tab: the click on the button has to take over the text of the field that still
    // has the focus.
    Type(V::IDC_VOLUMEFLOW, "0.001");
    Calculate();

    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    EXPECT_EQ(Text(V::IDC_FANNING), "Fanning ff = 0.0055581");
    // Velocity is 0.001 / (pi/4 * 0.0254^2) = 1.97353 m/s, so Re = 998 * 1.97353 * 0.0254 / 0.001,
    // about 50027.3. The pattern leaves the last two digits open.
    EXPECT_TRUE(Matches(Text(V::IDC_REYNOLDS), "^Re = 5\\.0027[0-9]{2}e\\+04 Turbulent$"))
        << Text(V::IDC_REYNOLDS);
    // 18954.9 Pa is shown in kPa: the Pa/kPa/MPa choice follows the magnitude.
    EXPECT_EQ(Combo(V::IDC_UNIT_PRESSUREDROP)->currentText().toStdString(), "kPa");
    EXPECT_NEAR(Number(Text(V::IDC_PRESSUREDROP)), 18.9549, 0.0001);
    EXPECT_NEAR(Number(Text(V::IDC_VELOCITY)), 1.97353, 0.00001);
    // The volume flow is the input, so the mass flow follows from it: 0.001 m3/s * 998 kg/m3 =
    // 0.998 kg/s.
    EXPECT_EQ(Text(V::IDC_MASSFLOW), "0.998");
}

TEST_F(FlowView, EnterInAnyFieldPressesCalculate) {
    Type(V::IDC_LENGTH, "12");
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    // The typed length was transferred although the field was never left.
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 12.0);
    EXPECT_TRUE(Edit(V::IDC_LENGTH)->hasFocus()) << "Enter does not move the focus";
}

TEST_F(FlowView, EachInputModeSolvesForTheOtherQuantities) {
    TypeAndLeave(V::IDC_DENSITY, "998");
    TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    // One point of the solver (D 0.0254 m, L 10 m, K 1, Q 0.001 m3/s) from each side.
    const struct {
        // Each row gives one quantity of the same flow, so all four must arrive at the same volume
        // flow and Reynolds number.
        int mode;
        int field;
        const char* text;
    } rows[] = {{V::IDC_MODE_VOLUMEFLOW, V::IDC_VOLUMEFLOW, "0.001"},
                {V::IDC_MODE_MASSFLOW, V::IDC_MASSFLOW, "0.998"},
                {V::IDC_MODE_VELOCITY, V::IDC_VELOCITY, "1.97353"},
                {V::IDC_MODE_PRESSUREDROP, V::IDC_PRESSUREDROP, "18.9549"}}; // kPa
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        // The mode is chosen before its field is typed into, so that the calculation starts from
        // that quantity.
        Click(row.mode);
        ASSERT_TRUE(Button(row.mode)->isChecked());
        // Typed text is read in the unit the list shows, so 18.9549 means the right pressure only
        // in kPa. The unit comes from the results of the earlier rows, which makes the pressure
        // drop row depend on following them.
        if (row.mode == V::IDC_MODE_PRESSUREDROP) {
            ASSERT_EQ(Combo(V::IDC_UNIT_PRESSUREDROP)->currentText().toStdString(), "kPa");
        }
        Type(row.field, row.text);
        Calculate();
        EXPECT_EQ(Doc()->m_nInputMode, row.mode);
        EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
        // The inputs are rounded to about six digits, so the results agree only to a relative
        // 2e-5, here 2e-8 m3/s.
        EXPECT_NEAR(Doc()->m_dVolumeFlow, 0.001, 0.001 * 2e-5);
        EXPECT_NEAR(Doc()->m_dReynolds, 50027.3, 50027.3 * 2e-5);
        EXPECT_NEAR(Number(Text(V::IDC_VOLUMEFLOW)), 0.001, 0.001 * 2e-5);
        // The same tolerance on 50027.3 is about 1, so the fourth decimal may be 6, 7 or 8.
        EXPECT_TRUE(Matches(Text(V::IDC_REYNOLDS), "^Re = 5\\.002[6-8][0-9]{2}e\\+04 Turbulent$"))
            << Text(V::IDC_REYNOLDS);
        EXPECT_EQ(Text(V::IDC_FANNING), "Fanning ff = 0.0055581");
    }
}

TEST_F(FlowView, ValidationErrorShowsItsThreeLineBoxAndKeepsTheOldResults) {
    // Gives results to keep: the Reynolds text noted next must survive the failed calculation.
    Calculate();
    const std::string reynolds = Text(V::IDC_REYNOLDS);
    TypeAndLeave(V::IDC_LENGTH, "0");
    m_boxes.Expect(IDOK);
    Calculate();
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, "Calculation Error:  1001\n\nLength was zero");
    // The low four bits of the style hold the button set and the next four the icon, so each is
    // compared under its own mask.
    EXPECT_EQ(m_boxes.Boxes()[0].style & 0x0F, MB_OK);
    EXPECT_EQ(m_boxes.Boxes()[0].style & 0xF0, MB_ICONEXCLAMATION);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    EXPECT_EQ(Text(V::IDC_REYNOLDS), reynolds);
    EXPECT_EQ(Text(V::IDC_LENGTH), "0.") << "the view keeps what the user typed";
}

TEST_F(FlowView, RangeErrorOfRoughnessShowsBothLinesOfItsText) {
    // 0.01 m over the default diameter of 0.0254 m is 0.39, far above the limit of 0.06.
    TypeAndLeave(V::IDC_ROUGHNESS, "0.01");
    m_boxes.Expect(IDOK);
    Calculate();
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], "Calculation Error:  1006\n\nRoughness/Diameter out of "
                                  "range\nRange:  1.0E-10 < e/d < 0.06");
}

TEST_F(FlowView, TextThatIsNotANumberIsRefusedAndTheFieldGetsTheFocusBack) {
    Calculate();
    // The refusal comes from leaving the field, so its answer is arranged before the typing.
    m_boxes.Expect(IDOK);
    TypeAndLeave(V::IDC_LENGTH, "ten");
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], "Please enter a number.");
    // Tab had moved on; the refusal brings the focus back to the field at fault.
    EXPECT_TRUE(Edit(V::IDC_LENGTH)->hasFocus());
    // The handler goes on with the value the field held before.
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 10.0);
    EXPECT_EQ(Text(V::IDC_LENGTH), "10.");
    // The five text fields are read leniently instead: junk becomes 0.
    TypeAndLeave(V::IDC_DIAMETER, "abc");
    // No box is expected for this field, and the document takes the 0, unlike the length above,
    // which kept its old value.
    EXPECT_DOUBLE_EQ(Doc()->m_dDiameter, 0.0);
    EXPECT_EQ(Text(V::IDC_DIAMETER), "0");
}

TEST_F(FlowView, UnitListsShowTheDocumentValueInTheChosenUnit) {
    // P = 101325 Pa shown in atm; Pa, kPa and MPa all end as kPa at this magnitude.
    const struct {
        // index is the entry picked, unit the entry shown afterwards; they differ for Pa and MPa.
        // The conversions are 101325 / 100000 = 1.013 bar and 101325 / 6894.76 = 14.696 psi.
        int index;
        const char* unit;
        const char* text;
    } rows[] = {{1, "kPa", "101.325"}, {0, "kPa", "101.325"}, {4, "bar", "1.013"},
                {2, "kPa", "101.325"}, {5, "psi", "14.696"},  {3, "atm", "1.000"}};
    // Each row starts from the unit the one before it left, so the list is moved both up and down.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        ChooseUnit(V::IDC_UNIT_PRESSURE, row.index);
        EXPECT_EQ(Combo(V::IDC_UNIT_PRESSURE)->currentText().toStdString(), row.unit);
        EXPECT_EQ(Text(V::IDC_PRESSURE), row.text);
    }
    ChooseUnit(V::IDC_UNIT_LENGTH, 2);
    // 10 m / 0.3048 = 32.8084 ft.
    EXPECT_EQ(Text(V::IDC_LENGTH), "32.8084");
    ChooseUnit(V::IDC_UNIT_TEMPERATURE, 2);
    // 25 °C * 1.8 + 32 = 77 °F.
    EXPECT_EQ(Text(V::IDC_TEMPERATURE), "77.000");
    ChooseUnit(V::IDC_UNIT_DIAMETER, 3);
    EXPECT_EQ(Text(V::IDC_DIAMETER), "1");
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 10.0) << "a unit change converts only the display";
}

TEST_F(FlowViewWithSettings, KeepRuleKeepsADisplayedValueUnlessTheUserReallyChangedIt) {
    // VALUES = Q, m, V, dP, L, D, e, rho, mu, T, P, K (SI).
    const struct {
        // The limit is a relative change of 5e-5. Retyping 0.025 over 0.0250004 is a change of
        // 1.6e-5, so the stored digits that the field does not show survive. For a length of 10,
        // typing 10.0004 is 4e-5 and is dropped, while 10.0006 is 6e-5 and is taken.
        const char* what;
        const char* values;
        int field;
        const char* typed;
        // Picks the document value the row is about; a lambda without captures converts to this
        // plain function pointer.
        double (*stored)(CPipeDoc&);
        float expected;
    } rows[] = {
        {"diameter retyped as shown", "0.01,0.01,0,0,10,0.0250004", V::IDC_DIAMETER, "0.025",
         [](CPipeDoc& d) { return d.m_dDiameter; }, 0.0250004f},
        {"diameter changed", "0.01,0.01,0,0,10,0.0250004", V::IDC_DIAMETER, "0.02541",
         [](CPipeDoc& d) { return d.m_dDiameter; }, 0.02541f},
        {"length below 5e-5 relative", "0.01,0.01,0,0,10", V::IDC_LENGTH, "10.0004",
         [](CPipeDoc& d) { return d.m_dLength; }, 10.0f},
        {"length at 6e-5 relative", "0.01,0.01,0,0,10", V::IDC_LENGTH, "10.0006",
         [](CPipeDoc& d) { return d.m_dLength; }, 10.0006f},
        {"stored zero takes any value", "0.01,0.01,0,0,10,0.0254,0", V::IDC_ROUGHNESS, "1e-9",
         [](CPipeDoc& d) { return d.m_dRoughness; }, 1e-9f},
        {"K bypasses the rule", "0.01,0.01,0,0,10,0.0254,1e-5,1,1e-6,298.15,101325,1",
         V::IDC_KFACTOR, "1.00001", [](CPipeDoc& d) { return d.m_dKFactor; }, 1.00001f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh start per row, so no row inherits a value that an earlier one changed.
        StartWith(std::string("[OPTIONS]\nVALUES=") + row.values + "\n");
        TypeAndLeave(row.field, row.typed);
        // Compared as floats, because typed values pass through single precision. The 1.6e-5
        // between a kept and a retyped diameter is still far more than EXPECT_FLOAT_EQ lets
        // through.
        EXPECT_FLOAT_EQ(static_cast<float>(row.stored(*Doc())), row.expected);
    }
}

TEST_F(FlowViewWithSettings, TemperatureKeepsZeroUnlessTheChangeReachesItsTolerance) {
    // 273.15 K is 0 °C, the value against which a relative change cannot be measured, so an
    // absolute tolerance decides.
    StartWith("[OPTIONS]\nVALUES=0.01,0.01,0,0,10,0.0254,1e-5,1,1e-6,273.15\n");
    ASSERT_EQ(Text(V::IDC_TEMPERATURE), "0.000");
    TypeAndLeave(V::IDC_TEMPERATURE, "0.005");
    // 0.005 lies below the tolerance, so the stored zero stays and the field is rewritten to show
    // it.
    EXPECT_EQ(View()->m_fTemperature, 0.0f);
    EXPECT_EQ(Text(V::IDC_TEMPERATURE), "0.000");
    TypeAndLeave(V::IDC_TEMPERATURE, "0.02");
    // 0.02 is beyond the tolerance and is taken, which makes the document 273.15 + 0.02 = 273.17
    // K.
    EXPECT_FLOAT_EQ(View()->m_fTemperature, 0.02f);
    EXPECT_EQ(Text(V::IDC_TEMPERATURE), "0.020");
    // Taken over on leaving the field also with the user's own fluid.
    EXPECT_NEAR(Doc()->m_dTemperature, 273.17, 1e-4);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    Calculate();
    // The calculation must not move the temperature either. Floats near 273 lie about 3e-5 apart,
    // hence the margin of 1e-4.
    EXPECT_NEAR(Doc()->m_dTemperature, 273.17, 1e-4);
}

// A plain TEST: the rule is a static function, so no program has to be started.
TEST(FlowViewKeepRule, TableOfCases) {
    const struct {
        float fNew, fStored, fTolerance, expected;
    } rows[] = {
        {0.025f, 0.0250004f, 0, 0.0250004f}, // below 5e-5 relative: kept
        {0.02541f, 0.0250004f, 0, 0.02541f}, // above: taken
        {1.00005f, 1.0f, 0, 1.0f},           // 4.9949e-5 in single precision: kept
        {1.00006f, 1.0f, 0, 1.00006f},       // 6e-5: taken
        {-2.0f, 4.0f, 0, -2.0f},             // sign change: taken
        {0.005f, 0.0f, 0.01f, 0.0f},         // stored 0, below the tolerance: kept
        {0.01f, 0.0f, 0.01f, 0.01f},         // at the tolerance: taken
        {-0.02f, 0.0f, 0.01f, -0.02f},       // the tolerance is on the magnitude
        {1e-30f, 0.0f, 0, 1e-30f},           // no tolerance: anything is taken
    };
    // Exact equality is right here, since the expected result is one of the two inputs unchanged,
    // never a mixture of them.
    for (const auto& r : rows)
        EXPECT_EQ(CFlowView::KeepUnlessChanged(r.fNew, r.fStored, r.fTolerance), r.expected)
            << r.fNew << " over " << r.fStored;
}

TEST_F(FlowView, ReynoldsAndFanningTextsFollowTheMagnitude) {
    const struct {
        // The rows go through the three regime words and both number forms: 10000 is still written
        // plainly, 12345 with an exponent. The friction factor has seven decimals, so 0.00423887
        // is rounded to 0.0042389.
        double re;
        double f;
        const char* reynolds;
        const char* fanning;
    } rows[] = {
        {9999.5, 0.00423887, "Re = 9999.5 Turbulent", "Fanning ff = 0.0042389"},
        {10000, 0.1, "Re = 10000 Turbulent", "Fanning ff = 0.1000000"},
        {12345, 0.0075, "Re = 1.234500e+04 Turbulent", "Fanning ff = 0.0075000"},
        {2500, 0.0105, "Re = 2500 Transition", "Fanning ff = 0.0105000"},
        {1999, 0.008004, "Re = 1999 Laminar", "Fanning ff = 0.0080040"},
        {501275.3, 0.00423887, "Re = 5.012753e+05 Turbulent", "Fanning ff = 0.0042389"},
        // No result (nothing calculated yet): nothing that looks like one.
        {0, 0, "", ""},
    };
    for (const auto& r : rows) {
        // Results are put straight into the document and the views told to refresh, so the texts
        // are tested without the solver and with values chosen near the changes of form.
        Doc()->m_dReynolds = r.re;
        Doc()->m_dFriction = r.f;
        Doc()->UpdateAllViews(nullptr);
        EXPECT_EQ(Text(V::IDC_REYNOLDS), r.reynolds);
        EXPECT_EQ(Text(V::IDC_FANNING), r.fanning);
    }
}

TEST_F(FlowView, DatabaseFluidRefusesTypedDensityAndViscosity) {
    // The records must exist before number 1 is selected as the current fluid.
    Doc()->m_Fluids.Resize(2);
    Doc()->m_nFluidCount = 2;
    Doc()->m_nFluid = 1;
    for (int id : {V::IDC_DENSITY, V::IDC_VISCOSITY}) {
        SCOPED_TRACE(id);
        const std::string before = Text(id);
        // Forgets the box of the round before, so that the count of one holds for each field.
        m_boxes.Clear();
        m_boxes.Expect(IDOK);
        // Typed but not left: the refusal comes with the first change of the text, not with the
        // loss of focus.
        Type(id, "5");
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_EQ(m_boxes.Texts()[0], "Density and Viscosity defined by fluid selection.");
        EXPECT_EQ(Text(id), before) << "the edit is undone";
    }
    // A refused edit must not stay behind as a pending one, or a later transfer would act on it.
    EXPECT_EQ(View()->m_bEdited, 0);
}

TEST_F(FlowView, EditingTheDiameterOfAnotherConduitAsksFirst) {
    // A flow area other than 0 marks a conduit that is not a full pipe. For 20 x 40 mm it is
    // 0.0008 m2, and four times the area over the perimeter of 0.12 m gives the diameter 0.0267.
    Doc()->m_dFlowArea = 0.0008;
    Doc()->m_dDiameter = 0.0267;
    Doc()->m_strConduitName = "Duct 20 x 40 mm";
    Doc()->UpdateAllViews(nullptr);
    ASSERT_EQ(Text(V::IDC_CONDUIT), "Duct 20 x 40 mm");
    ASSERT_EQ(Text(V::IDC_DIAMETER), "0.0267");

    m_boxes.Expect(IDNO);
    // The question comes at the first keystroke, before the field is left.
    Type(V::IDC_DIAMETER, "3");
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text,
              "This will void the conduit shape variables.\n\nOK to proceed?");
    EXPECT_EQ(m_boxes.Boxes()[0].style & 0x0F, MB_YESNO);
    EXPECT_EQ(m_boxes.Boxes()[0].style & 0xF0, MB_ICONQUESTION);
    EXPECT_EQ(Text(V::IDC_DIAMETER), "0.0267") << "No puts the old diameter back";
    // No leaves the document's shape alone as well as the text.
    EXPECT_DOUBLE_EQ(Doc()->m_dFlowArea, 0.0008);
    EXPECT_EQ(Text(V::IDC_CONDUIT), "Duct 20 x 40 mm");

    m_boxes.Expect(IDYES);
    // The same key again, this time with Yes: the shape is dropped and the 3 stays in the field.
    Type(V::IDC_DIAMETER, "3");
    // The field was rewritten, which puts the caret at its start.
    QTest::keyClick(Edit(V::IDC_DIAMETER), Qt::Key_End);
    QTest::keyClicks(Edit(V::IDC_DIAMETER), "5"); // a full pipe now: no question
    // One box for No and one for Yes; the 5 added none.
    EXPECT_EQ(m_boxes.Boxes().size(), 2u);
    // The area is back to 0, the mark of a full pipe, which is why the second digit raised no
    // question.
    EXPECT_DOUBLE_EQ(Doc()->m_dFlowArea, 0.0);
    EXPECT_EQ(Doc()->m_strConduitName, "User defined");
    EXPECT_EQ(Text(V::IDC_CONDUIT), "User defined");
    Leave();
    // The 3 and the 5 typed after it make 35, which also shows that the caret had been moved to
    // the end.
    EXPECT_FLOAT_EQ(static_cast<float>(Doc()->m_dDiameter), 35.0f);
}

TEST_F(FlowView, SaturationPressureShowsWithTheTestStateOption) {
    Doc()->m_Fluids.Resize(2);
    Doc()->m_nFluidCount = 2;
    Doc()->m_nFluid = 1;
    Doc()->m_Fluids.GetFluid(1).m_fPsatEst = 3169.0f;
    // Puts the pressure list on kPa, the unit expected in the text: 3169 Pa is 3.169 kPa.
    ChooseUnit(V::IDC_UNIT_PRESSURE, 1);
    Doc()->UpdateAllViews(nullptr);
    // The record has a saturation pressure, yet nothing shows while the option is off.
    EXPECT_EQ(Text(V::IDC_PSAT), "");
    g_bVaporTest = 1;
    // Setting the switch directly redraws nothing, so the views are refreshed by hand.
    Doc()->UpdateAllViews(nullptr);
    EXPECT_EQ(Text(V::IDC_PSAT), "Psat = 3.169 kPa");
}

TEST_F(FlowView, RangeResetShowsItsWarningLine) {
    Doc()->m_bRangeReset = 1;
    Doc()->UpdateAllViews(nullptr);
    EXPECT_EQ(Text(V::IDC_RANGEERROR), "ERROR: T or P reset to range limit.");
    // The line has to go away again once the flag is cleared, not just appear.
    Doc()->m_bRangeReset = 0;
    Doc()->UpdateAllViews(nullptr);
    EXPECT_EQ(Text(V::IDC_RANGEERROR), "");
}

TEST_F(FlowView, JstWarningIsSilencedOnlyByItsOption) {
    g_bNoJstError = 1;
    // No answer is arranged, as no box may open.
    View()->ShowStatus(2115);
    EXPECT_TRUE(m_boxes.Boxes().empty());
    m_boxes.Expect(IDOK);
    // Shown while the option is still on: it silences 2115 and not this other warning.
    View()->ShowStatus(2100);
    g_bNoJstError = 0;
    m_boxes.Expect(IDOK);
    View()->ShowStatus(2115);
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(m_boxes.Texts()[0],
              "Calculation Warning:  2100\n\nTemperature out of range\nSet to limit.");
    // 28 characters are the heading with its number, 26, and the two line breaks; the wording
    // after them is left open.
    EXPECT_EQ(m_boxes.Texts()[1].substr(0, 28), "Calculation Warning:  2115\n\n");
}

TEST_F(FlowView, AResultTooLargeForTheFieldsIsAnErrorAndTheCalculatorRecovers) {
    Calculate();
    // Kept to show that the failed calculation leaves the earlier results standing.
    const std::string reynolds = Text(V::IDC_REYNOLDS), drop = Text(V::IDC_PRESSUREDROP);
    // 1e30 fits a float, whose limit is about 3.4e38, so the field accepts it. The velocity
    // becomes about 2e33 m/s, and its square is far beyond that limit.
    Type(V::IDC_VOLUMEFLOW, "1e30");
    Key(Qt::Key_Tab);
    m_boxes.Expect(IDOK);
    Calculate();
    // Exactly one box: leaving the field with Tab raised none, and the calculation raised this
    // one.
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], "Calculation Error:  1021\n\nResult too large or not a "
                                  "number\nCheck the inputs for extreme values");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    EXPECT_EQ(Text(V::IDC_REYNOLDS), reynolds);
    EXPECT_EQ(Text(V::IDC_PRESSUREDROP), drop);
    // The results still shown belong to the earlier inputs, so they must count as out of date.
    EXPECT_EQ(Doc()->m_bStale, 1);
    ExpectNoInfinityShown(*View());

    // Leaving other fields and changing a unit bring no refusals now.
    TypeAndLeave(V::IDC_LENGTH, "12");
    ChooseUnit(V::IDC_UNIT_VELOCITY, 1);
    Type(V::IDC_VOLUMEFLOW, "0.005");
    Calculate();
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    // The typed number passes through single precision, so the document holds 0.005f widened to
    // double, not 0.005. The length 12 is exact in both.
    EXPECT_DOUBLE_EQ(Doc()->m_dVolumeFlow, static_cast<double>(0.005f));
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 12.0);
    ExpectNoInfinityShown(*View());

    // Stopping writes the settings and starting reads them, so this shows that nothing of the
    // failed input was stored.
    Restart();
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "0.005");
    EXPECT_EQ(Text(V::IDC_LENGTH), "12.");
    EXPECT_NE(Settings().find("VALUES=0.005,"), std::string::npos) << Settings();
}

TEST_F(FlowView, ANumberBeyondSinglePrecisionIsRefusedWhereTypedAndTheOtherFieldsStillCount) {
    // A text field refused on leaving it: one box, and the length typed
    // before still counts.
    Type(V::IDC_LENGTH, "25");
    // Beyond the float limit of about 3.4e38, so the field itself refuses it, unlike the 1e30 of
    // the test before.
    Type(V::IDC_VOLUMEFLOW, "1e39");
    m_boxes.Expect(IDOK);
    // The click takes the focus from the field, which brings the refusal; the calculation then
    // goes on with the old flow.
    Calculate();
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], "Please enter a number.");
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 25.0);
    EXPECT_DOUBLE_EQ(Doc()->m_dVolumeFlow, static_cast<double>(0.01f))
        << "the refused field keeps its value";
    // Done, and with a single box: the refusal did not stop the calculation or repeat itself.
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "0.01");
    ExpectNoInfinityShown(*View());
}

TEST_F(FlowViewWithSettings, StoredValuesThatAFieldCannotHoldAreShownAsNumbersItAccepts) {
    // Velocity -0, pressure drop -1e-300 (zero in single precision), length
    // 1e300 (beyond it: taken as malformed, shown as 0).
    StartWith("[OPTIONS]\r\nVALUES=0.01,0.01,-0,-1e-300,1e300,0.0254,1e-05,1,1e-06,298.15,"
              "101325,1\r\n");
    // The stored -0 shows without its sign, and so does the tiny negative pressure drop on the
    // next line.
    EXPECT_EQ(Text(V::IDC_VELOCITY), "0.");
    EXPECT_EQ(Text(V::IDC_PRESSUREDROP), "0.");
    EXPECT_EQ(Text(V::IDC_LENGTH), "0.");
    ExpectNoInfinityShown(*View());
    // Every field reads back without a refusal.
    TypeAndLeave(V::IDC_KFACTOR, "2");
    // No answer was arranged for a box, so this transfer has to read all the zeros above without
    // complaint.
    EXPECT_DOUBLE_EQ(Doc()->m_dKFactor, 2.0);
    EXPECT_EQ(Doc()->m_dVelocity, 0.0);
}

TEST_F(FlowView, ValuesAndUnitsAreWrittenAtExitAndReadAtTheNextStart) {
    ChooseUnit(V::IDC_UNIT_LENGTH, 2); // ft
    // 20 ft * 0.3048 = 6.096 m, which is the fifth number of VALUES below: the file holds SI
    // values whatever unit is shown.
    TypeAndLeave(V::IDC_LENGTH, "20");
    Click(V::IDC_MODE_VELOCITY);
    Restart();
    const std::string ini = Settings();
    // The fifth index is the length list, now 2 for ft. The 1 and 3 at the end are °C and atm, the
    // units at the start.
    EXPECT_NE(ini.find("UNITS=0,0,0,0,2,0,0,0,0,1,3\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("VALUES=0.01,0.01,0,0,6.096,0.0254,1e-05,1,1e-06,298.15,101325,1\n"),
              std::string::npos)
        << ini;
    EXPECT_EQ(Combo(V::IDC_UNIT_LENGTH)->currentText().toStdString(), "ft");
    EXPECT_EQ(Text(V::IDC_LENGTH), "20.");
    // The mode button clicked before Exit is taken over as any input is.
    EXPECT_TRUE(Button(V::IDC_MODE_VELOCITY)->isChecked()) << "the mode clicked is lost";
}

TEST_F(FlowViewWithSettings, StoredUnitIndicesAreClampedIntoTheirLists) {
    // Too large an index falls back to the last entry of its list: 20 becomes 11 in the flow list
    // of 12, 9 becomes 4 for the length and 3 for diameter and roughness, and 7 becomes 3 for the
    // density.
    StartWith("[OPTIONS]\nUNITS=20,0,0,0,9,9,9,7,0,0,0\n");
    EXPECT_EQ(Combo(V::IDC_UNIT_VOLUMEFLOW)->currentText().toStdString(), "gph");
    EXPECT_EQ(Combo(V::IDC_UNIT_LENGTH)->currentText().toStdString(), "furL");
    EXPECT_EQ(Combo(V::IDC_UNIT_DIAMETER)->currentText().toStdString(), "in");
    EXPECT_EQ(Combo(V::IDC_UNIT_ROUGHNESS)->currentText().toStdString(), "in");
    EXPECT_EQ(Combo(V::IDC_UNIT_DENSITY)->currentText().toStdString(), "lb/gal");
    EXPECT_EQ(Combo(V::IDC_UNIT_TEMPERATURE)->currentText().toStdString(), "\u00b0K");
    EXPECT_EQ(Combo(V::IDC_UNIT_PRESSURE)->currentText().toStdString(), "kPa");
    // The file is written at exit, so the program must stop before the clamped indices can be read
    // from it.
    Stop();
    // Pressure went from Pa to kPa by its magnitude.
    EXPECT_NE(Settings().find("UNITS=11,0,0,0,4,3,3,3,0,0,1\n"), std::string::npos) << Settings();
}

TEST_F(FlowViewWithSettings, AShortUnitsListChangesOnlyItsFirstSelections) {
    // Two indices for eleven lists; those without one keep the selection of a normal start, as the
    // pressure in atm shows.
    StartWith("[OPTIONS]\nUNITS=2,1\n");
    EXPECT_EQ(Combo(V::IDC_UNIT_VOLUMEFLOW)->currentText().toStdString(), "m3/hr");
    EXPECT_EQ(Combo(V::IDC_UNIT_MASSFLOW)->currentText().toStdString(), "kg/min");
    EXPECT_EQ(Combo(V::IDC_UNIT_PRESSURE)->currentText().toStdString(), "atm");
    // 0.01 m3/s * 3600 = 36 m3/hr.
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "36");
}

TEST_F(FlowView, LeavingTemperatureReevaluatesADatabaseFluidAtOnce) {
    // A record with constant density and viscosity, valid from 273 K to 300 K
    // and from 50 kPa to 200 kPa.
    Doc()->m_Fluids.Resize(2);
    Doc()->m_nFluidCount = 2;
    Doc()->m_nFluid = 1;
    CFluProp& fluid = Doc()->m_Fluids.GetFluid(1);
    fluid.m_nDenMethod = 0;
    fluid.m_nDenConstCount = 1;
    fluid.m_fDenConst[0] = 998.0f;
    fluid.m_nVisMethod = 0;
    fluid.m_nVisConstCount = 1;
    fluid.m_fVisConst[0] = 0.001f;
    // The temperature limits are in K and the pressure limits in kPa, while the document holds Pa.
    fluid.m_nTMin = 273;
    fluid.m_nTMax = 300;
    fluid.m_nPMin = 50;
    fluid.m_nPMax = 200;
    // Brings the results up to date, so that the change of temperature below has something to make
    // stale.
    Calculate();
    // Calculated (the line loses more than its pressure, so the note speaks
    // and the button does not say done).
    ASSERT_EQ(Doc()->m_bStale, 0);

    // 50 °C lies above the range: T goes to its limit, with the warning.
    m_boxes.Expect(IDOK);
    // 50 °C is 323.15 K, above the limit of 300 K. No calculation is asked for: leaving the field
    // is enough to evaluate the fluid.
    TypeAndLeave(V::IDC_TEMPERATURE, "50");
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0],
              "Calculation Warning:  2100\n\nTemperature out of range\nSet to limit.");
    EXPECT_NEAR(Doc()->m_dTemperature, 300.0, 1e-4);
    // 300 K - 273.15 = 26.85 °C, so the field shows the limit and not the 50 that was typed.
    EXPECT_EQ(Text(V::IDC_TEMPERATURE), "26.850");
    EXPECT_EQ(Text(V::IDC_DENSITY), "998.");
    EXPECT_EQ(Text(V::IDC_VISCOSITY), "1.e-003");
    EXPECT_EQ(Text(V::IDC_RANGEERROR), "ERROR: T or P reset to range limit.");
    // The fluid was evaluated again but the flow was not, so the button asks for a calculation.
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");

    // Typing a temperature and pressing Calculate at once: the field's
    // focus loss sees the button pressed and leaves the evaluation to the
    // calculation, so the warning comes from the calculation and the
    // results stay marked out of date.
    Calculate();
    ASSERT_EQ(Doc()->m_bStale, 0);
    // Drops the earlier boxes, including any from the calculation just made, so the count below
    // covers this step alone.
    m_boxes.Clear();
    m_boxes.Expect(IDOK);
    Type(V::IDC_TEMPERATURE, "60");
    Calculate();
    // One warning and not two: the loss of focus and the calculation must not both evaluate the
    // fluid.
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0].substr(0, 26), "Calculation Warning:  2100");
    // The calculation has used up the pending edit, so a later loss of focus has nothing left to
    // evaluate.
    EXPECT_EQ(View()->m_bTPEdited, 0);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    // 60 °C ends at the same limit of 300 K.
    EXPECT_EQ(Text(V::IDC_TEMPERATURE), "26.850");
}
