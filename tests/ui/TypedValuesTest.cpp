// What the user typed is what the program works with: a value typed into any
// field counts, in the unit it was typed in, before a unit list, a button or
// a command acts; results for other inputs are never called done; and the
// note under the form is readable whole whenever it is shown. Driven by real
// mouse clicks and key presses.
#include "CalculatorFixture.h"
#include "calc/PipeDoc.h"
#include "resources/CommandIds.h"
#include "units/Units.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <charconv>
#include <cmath>
#include <fstream>
#include <gmock/gmock.h>

using V = CFlowView;

namespace {

// An input field, the document value it feeds (SI) and its unit list.
struct SField {
    const char* name;
    int nEdit;
    int nList;
    CUnits::Category category;
    double CPipeDoc::*pValue; // nullptr: the temperature (kelvin, with an offset)
};

const SField kFields[] = {
    {"length", V::IDC_LENGTH, V::IDC_UNIT_LENGTH, CUnits::Length, &CPipeDoc::m_dLength},
    {"diameter", V::IDC_DIAMETER, V::IDC_UNIT_DIAMETER, CUnits::Length, &CPipeDoc::m_dDiameter},
    {"roughness", V::IDC_ROUGHNESS, V::IDC_UNIT_ROUGHNESS, CUnits::Length, &CPipeDoc::m_dRoughness},
    {"K factor", V::IDC_KFACTOR, 0, CUnits::Length, &CPipeDoc::m_dKFactor},
    {"volume flow", V::IDC_VOLUMEFLOW, V::IDC_UNIT_VOLUMEFLOW, CUnits::VolumeFlow,
     &CPipeDoc::m_dVolumeFlow},
    {"mass flow", V::IDC_MASSFLOW, V::IDC_UNIT_MASSFLOW, CUnits::MassFlow, &CPipeDoc::m_dMassFlow},
    {"velocity", V::IDC_VELOCITY, V::IDC_UNIT_VELOCITY, CUnits::Velocity, &CPipeDoc::m_dVelocity},
    {"pressure drop", V::IDC_PRESSUREDROP, V::IDC_UNIT_PRESSUREDROP, CUnits::Pressure,
     &CPipeDoc::m_dPressureDrop},
    {"density", V::IDC_DENSITY, V::IDC_UNIT_DENSITY, CUnits::Density, &CPipeDoc::m_dDensity},
    {"viscosity", V::IDC_VISCOSITY, V::IDC_UNIT_VISCOSITY, CUnits::Viscosity,
     &CPipeDoc::m_dViscosity},
    {"temperature", V::IDC_TEMPERATURE, V::IDC_UNIT_TEMPERATURE, CUnits::Temperature, nullptr},
    {"pressure", V::IDC_PRESSURE, V::IDC_UNIT_PRESSURE, CUnits::Pressure, &CPipeDoc::m_dPressure},
};

const int kLists[] = {V::IDC_UNIT_LENGTH,       V::IDC_UNIT_DIAMETER, V::IDC_UNIT_ROUGHNESS,
                      V::IDC_UNIT_VOLUMEFLOW,   V::IDC_UNIT_MASSFLOW, V::IDC_UNIT_VELOCITY,
                      V::IDC_UNIT_PRESSUREDROP, V::IDC_UNIT_DENSITY,  V::IDC_UNIT_VISCOSITY,
                      V::IDC_UNIT_TEMPERATURE,  V::IDC_UNIT_PRESSURE};

// A field's text as a number ("1.e-003" too), read without the locale.
double Number(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace

class TypedValues : public CCalculatorFixture {
  protected:
    // Water at 5 atm in 10 m of 50 mm pipe at 1 L/s, calculated: every
    // field holds a result and the button says done.
    void CalculatedWaterLine() {
        CPipeDoc& d = *Doc();
        d.m_dLength = 10;
        d.m_dDiameter = 0.05;
        d.m_dRoughness = 4.5e-5;
        d.m_dKFactor = 0;
        d.m_dDensity = 998;
        d.m_dViscosity = 0.001;
        d.m_dTemperature = 293.15;
        d.m_dPressure = 5 * 101325.0;
        d.m_dVolumeFlow = 0.001;
        d.m_nInputMode = V::IDC_MODE_VOLUMEFLOW;
        d.UpdateAllViews(nullptr);
        View()->CheckRadioButton(V::IDC_MODE_VOLUMEFLOW, V::IDC_MODE_PRESSUREDROP,
                                 V::IDC_MODE_VOLUMEFLOW);
        Calculate();
        ASSERT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    }
    // The document's value of a field, in the unit index given.
    double DocValue(const SField& f, int unit) const {
        if (!f.pValue)
            return CUnits().ConvertTemperature(static_cast<float>(Doc()->m_dTemperature), unit,
                                               false);
        if (!f.nList)
            return Doc()->*f.pValue;
        return Doc()->*f.pValue / CUnits::Factor(f.category, unit);
    }
    int Unit(int nList) const { return View()->GetCurSel(nList); }
    // Chooses the entry after the current one with the keyboard, the list
    // reached as Tab reaches it: the arrow key changes a closed list.
    void ChooseNextByKeyboard(int nList) {
        QComboBox* c = Combo(nList);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    void ChooseNextByMouse(int nList) {
        QComboBox* c = Combo(nList);
        const int next = c->currentIndex() + 1 < c->count() ? c->currentIndex() + 1 : 0;
        ChooseUnit(nList, next);
    }
};

TEST_F(TypedValues, ATypedValueCountsBeforeAnyUnitListActsInEveryFieldByMouseAndKeyboard) {
    int n = 0;
    for (bool bMouse : {true, false})
        for (const SField& f : kFields)
            for (int list : kLists) {
                SCOPED_TRACE(std::string(f.name) + ", list " + std::to_string(list) +
                             (bMouse ? ", mouse" : ", keyboard"));
                CalculatedWaterLine();
                // A number unlike what the field holds, typed and not left.
                const double typed = 2.5 + (n++ % 5);
                const int unitTyped = f.nList ? Unit(f.nList) : 0;
                // Locale-free: the fields take a decimal point in any locale.
                char text[16] = {};
                std::to_chars(text, text + sizeof text - 1, typed, std::chars_format::fixed, 1);
                Type(f.nEdit, text);
                if (bMouse)
                    ChooseNextByMouse(list);
                else
                    ChooseNextByKeyboard(list);
                // The document has the typed number in the unit it was typed in.
                EXPECT_NEAR(DocValue(f, unitTyped), typed, 1e-4 * typed);
                // The field shows it, in the unit it has now.
                const int unitNow = f.nList ? Unit(f.nList) : 0;
                EXPECT_NEAR(Number(Text(f.nEdit)), DocValue(f, unitNow),
                            2e-5 * std::fabs(DocValue(f, unitNow)) + 1e-3)
                    << Text(f.nEdit);
                EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
                EXPECT_EQ(Doc()->m_bStale, 1);
            }
}

TEST_F(TypedValues, TheIssuesStepsKeepTheTypedVolumeFlow) {
    ChooseUnit(V::IDC_UNIT_VOLUMEFLOW, 3); // L/s
    ASSERT_EQ(Combo(V::IDC_UNIT_VOLUMEFLOW)->currentText().toStdString(), "L/s");
    CalculatedWaterLine();
    // 5 typed, then the Pressure Drop list: 5 L/s stays, and the next
    // Calculate solves it.
    Type(V::IDC_VOLUMEFLOW, "5");
    ChooseUnit(V::IDC_UNIT_PRESSUREDROP, 4); // bar
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "5");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    Calculate();
    EXPECT_NEAR(Doc()->m_dVolumeFlow, 0.005, 1e-9);
    // 500 L/s in its own list as m3/hr: 500 L/s = 1800 m3/hr.
    Type(V::IDC_VOLUMEFLOW, "500");
    const int m3h = Combo(V::IDC_UNIT_VOLUMEFLOW)->findText(QStringLiteral("m3/hr"));
    ASSERT_GE(m3h, 0);
    ChooseUnit(V::IDC_UNIT_VOLUMEFLOW, m3h);
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "1800");
    EXPECT_NEAR(Doc()->m_dVolumeFlow, 0.5, 1e-7);
}

TEST_F(TypedValues, AnEditAfterEnterIsTakenOverWhenTheFieldIsLeftByTheMouse) {
    CalculatedWaterLine();
    ChooseUnit(V::IDC_UNIT_VOLUMEFLOW, 3); // L/s
    Type(V::IDC_VOLUMEFLOW, "7");
    Key(Qt::Key_Return);
    ASSERT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
    ASSERT_NEAR(Doc()->m_dVolumeFlow, 0.007, 1e-9);
    // Ctrl+A, 2, a click into K Factor.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_2);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation") << "typing makes the results old";
    QTest::mouseClick(Edit(V::IDC_KFACTOR), Qt::LeftButton);
    EXPECT_EQ(Text(V::IDC_VOLUMEFLOW), "2");
    EXPECT_NEAR(Doc()->m_dVolumeFlow, 0.002, 1e-9);
    EXPECT_EQ(Doc()->m_bStale, 1);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
}

TEST_F(TypedValues, ACommandTakesTheTypedValueFirst) {
    CalculatedWaterLine();
    // Typed, the focus still in the field, a menu command and an accelerator.
    Type(V::IDC_LENGTH, "42");
    ChooseMenuItem("&Options", ID_OPTIONS_AVGFANNING);
    EXPECT_DOUBLE_EQ(Doc()->m_dLength, 42.0);
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    Type(V::IDC_KFACTOR, "3");
    Key(Qt::Key_F1);
    if (QWidget* help = QApplication::activeWindow(); help && help != Frame())
        help->close();
    ActivateFrame();
    EXPECT_DOUBLE_EQ(Doc()->m_dKFactor, 3.0);
}

TEST_F(TypedValues, TheButtonIsNotDoneWhileTheAnswerDoesNotHold) {
    // A warning that the answer does not hold keeps the button from saying
    // done; advice alone does not.
    CFlowNote note;
    EXPECT_TRUE(note.AnswerHolds());
    note.Add("Pressure drop 18.0 % of the pressure: use the mean density.", true);
    EXPECT_TRUE(note.AnswerHolds());
    note.Add("", false);
    EXPECT_TRUE(note.AnswerHolds()) << "an empty text is no warning";
    note.Add("Water at 150 degC boils at 1.013 bar.", false);
    EXPECT_FALSE(note.AnswerHolds());
    EXPECT_EQ(note.Warnings().size(), 2u);
    EXPECT_THAT(note.Text(), testing::HasSubstr("mean density."));
    EXPECT_THAT(note.Text(), testing::HasSubstr("boils"));

    // Water at 1 atm losing far more than that: calculated, not done.
    CalculatedWaterLine();
    ChooseUnit(V::IDC_UNIT_PRESSURE, 3); // atm
    TypeAndLeave(V::IDC_PRESSURE, "1");
    TypeAndLeave(V::IDC_VOLUMEFLOW, "0.02");
    Calculate();
    EXPECT_EQ(Doc()->m_bStale, 0);
    EXPECT_THAT(Text(V::IDC_FLOWNOTE), testing::HasSubstr("outlet pressure below zero"));
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    // Back to a line that keeps its pressure: done, no note.
    TypeAndLeave(V::IDC_VOLUMEFLOW, "0.001");
    Calculate();
    EXPECT_EQ(Text(V::IDC_FLOWNOTE), "");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Calculation Done");
}

TEST_F(TypedValues, NoResultIsShownBeforeThereIsOne) {
    // A fresh start: nothing calculated.
    EXPECT_EQ(Text(V::IDC_REYNOLDS), "");
    EXPECT_EQ(Text(V::IDC_FANNING), "");
    EXPECT_EQ(Text(V::IDC_FLOWNOTE), "");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    CalculatedWaterLine();
    EXPECT_THAT(Text(V::IDC_REYNOLDS), testing::StartsWith("Re = "));
    EXPECT_TRUE(View()->IsControlEnabled(V::IDC_REYNOLDS));
    // Inputs changed since: the results are marked old (grey).
    TypeAndLeave(V::IDC_LENGTH, "12");
    EXPECT_FALSE(View()->IsControlEnabled(V::IDC_REYNOLDS));
    EXPECT_FALSE(View()->IsControlEnabled(V::IDC_FANNING));
    // A restart brings the inputs back, but no result.
    Restart();
    EXPECT_EQ(Text(V::IDC_REYNOLDS), "");
    EXPECT_EQ(Text(V::IDC_FANNING), "");
    EXPECT_EQ(Text(V::IDC_CALCULATE), "Do Calculation");
    // New Case: none either.
    CalculatedWaterLine();
    m_boxes.Expect(IDNO); // the changed case is not saved
    ChooseMenuItem("&File", ID_FILE_NEW);
    EXPECT_EQ(Text(V::IDC_REYNOLDS), "");
    EXPECT_EQ(Text(V::IDC_FANNING), "");
}

// The note is drawn whole inside its control, and the control inside the
// window, after every calculation (this test also runs at twice the scale).
TEST_F(TypedValues, NoteIsWholeAfterEveryCalculation) {
    auto* note = qobject_cast<QLabel*>(View()->GetDlgItem(V::IDC_FLOWNOTE));
    ASSERT_NE(note, nullptr);
    auto whole = [&] {
        const QString text = note->text();
        ASSERT_FALSE(text.isEmpty());
        const QRect room = note->contentsRect();
        const QRect drawn =
            QFontMetrics(note->font())
                .boundingRect(room, Qt::TextWordWrap | int(note->alignment()), text);
        EXPECT_TRUE(room.contains(drawn)) << "text " << drawn.width() << "x" << drawn.height()
                                          << " in " << room.width() << "x" << room.height();
        // The control lies inside the form, and the form's area can be seen
        // or scrolled to.
        EXPECT_TRUE(View()->rect().contains(note->geometry()));
        EXPECT_TRUE(note->isVisible());
    };
    // Air at 7 bar at 30 m/s in 100 m of 1 in pipe; water at 1 atm with a
    // large drop; and a long warning in a large font.
    ChooseUnit(V::IDC_UNIT_PRESSURE, 4); // bar
    TypeAndLeave(V::IDC_LENGTH, "100");
    TypeAndLeave(V::IDC_DIAMETER, "0.02664");
    TypeAndLeave(V::IDC_ROUGHNESS, "4.57e-5");
    TypeAndLeave(V::IDC_DENSITY, "8.32");
    TypeAndLeave(V::IDC_VISCOSITY, "1.81e-5");
    TypeAndLeave(V::IDC_PRESSURE, "7");
    Click(V::IDC_MODE_VELOCITY);
    TypeAndLeave(V::IDC_VELOCITY, "30");
    Calculate();
    ASSERT_THAT(Text(V::IDC_FLOWNOTE), testing::HasSubstr("not valid: compressible flow"));
    whole();

    TypeAndLeave(V::IDC_DENSITY, "998");
    TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    ChooseUnit(V::IDC_UNIT_PRESSURE, 3); // atm
    TypeAndLeave(V::IDC_PRESSURE, "1");
    TypeAndLeave(V::IDC_VELOCITY, "5");
    Calculate();
    ASSERT_THAT(Text(V::IDC_FLOWNOTE), testing::HasSubstr("outlet pressure below zero"));
    whole();

    QFont big = note->font();
    big.setPointSize(big.pointSize() * 2);
    note->setFont(big);
    Calculate();
    whole();
    // The window still shows the whole form, or scrolls to it.
    QScrollArea* scroll = Frame()->ScrollArea();
    const QSize shown = scroll->viewport()->size();
    const QSize form = View()->FormSize();
    if (shown.width() < form.width() || shown.height() < form.height())
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible() ||
                    scroll->horizontalScrollBar()->isVisible());
    else
        EXPECT_TRUE(QRect(QPoint(), shown).contains(note->geometry()));
}

TEST_F(TypedValues, TabLandsOnTheCheckedModeButton) {
    for (int mode : {V::IDC_MODE_VELOCITY, V::IDC_MODE_PRESSUREDROP, V::IDC_MODE_VOLUMEFLOW}) {
        SCOPED_TRACE(mode);
        Click(mode);
        QTest::mouseClick(Edit(V::IDC_KFACTOR), Qt::LeftButton);
        Leave();
        EXPECT_EQ(View()->GetFocusId(), mode);
    }
    // The arrow keys move the choice within the group.
    Key(Qt::Key_Down);
    EXPECT_TRUE(Button(V::IDC_MODE_MASSFLOW)->isChecked());
    EXPECT_EQ(View()->GetFocusId(), V::IDC_MODE_MASSFLOW);
}

TEST_F(TypedValues, EveryRecordNameFitsTheFluidLineOrIsWholeInItsTooltip) {
    std::ifstream csv(SourceDir() + "/data/fluids.csv");
    ASSERT_TRUE(csv) << "no fluids.csv";
    QWidget* line = View()->GetDlgItem(V::IDC_FLUID);
    std::string row;
    std::getline(csv, row); // the header
    int names = 0, cut = 0;
    while (std::getline(csv, row)) {
        const std::string name = row.substr(0, row.find(',')) + "{l}";
        SCOPED_TRACE(name);
        Doc()->m_strFluidName = name;
        Doc()->UpdateAllViews(nullptr);
        const QString whole = QString::fromStdString(name + "  T,P ignored");
        const QString shown = QString::fromStdString(Text(V::IDC_FLUID));
        EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(shown), line->contentsRect().width())
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("  T,P ignored")));
        EXPECT_EQ(line->toolTip(), whole);
        ++names;
        cut += shown != whole;
    }
    EXPECT_GT(names, 50);
    EXPECT_GT(cut, 0) << "no name long enough to be cut: the check of the tooltip proves little";
}
