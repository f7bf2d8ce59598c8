// The calculator under a long run of random typing: texts a user may type by
// mistake or on purpose (extremes, signs, words, several points, long runs
// of digits) in every open field, random units and input modes, and
// Calculate after each. Whatever it shows must be a number, nothing, or the
// text the user typed there and the program refused (kept for the user to
// mend, never replaced by one of its own): no field may show a text that is
// no number of the program's making, and a calculation marked done shows
// finite results. Every message box the program raises is answered as
// a user would; the run itself must end.
#include "CalculatorFixture.h"

#include <QRadioButton>
#include <charconv>
#include <cmath>
#include <map>
#include <random>

using V = CFlowView;

namespace {

const char* const kTexts[] = {"0",     "-1",     "1e308",    "1e-308",   "4.9e-324",
                              "1e-45", "3.4e38", "3.5e38",   "nan",      "inf",
                              "-inf",  "abc",    "",         "1..2",     "1e",
                              "e5",    "+5",     "0.000001", "99999999", "12345678901234567890",
                              "1,5",   " 7 ",    "1e-7",     "2.5",      "1000",
                              "0.05",  "300",    "-273.15",  "1e10"};

// Each field with the decades a sensible value of it spans in its default
// unit, so that the run keeps coming back to cases that solve.
const struct {
    int id;
    double lo, hi; // log10 of the sensible range
} kFields[] = {{V::IDC_DIAMETER, -2, 0}, {V::IDC_LENGTH, 0, 3},       {V::IDC_ROUGHNESS, -6, -4},
               {V::IDC_KFACTOR, -1, 1},  {V::IDC_PRESSUREDROP, 1, 5}, {V::IDC_VOLUMEFLOW, -4, -1},
               {V::IDC_MASSFLOW, -3, 1}, {V::IDC_VELOCITY, -1, 0.5},  {V::IDC_VISCOSITY, -5, -1},
               {V::IDC_DENSITY, 0, 3.2}, {V::IDC_TEMPERATURE, 0, 2},  {V::IDC_PRESSURE, -0.3, 1}};

const int kUnits[] = {V::IDC_UNIT_DIAMETER,     V::IDC_UNIT_LENGTH,      V::IDC_UNIT_ROUGHNESS,
                      V::IDC_UNIT_PRESSUREDROP, V::IDC_UNIT_VOLUMEFLOW,  V::IDC_UNIT_MASSFLOW,
                      V::IDC_UNIT_VELOCITY,     V::IDC_UNIT_TEMPERATURE, V::IDC_UNIT_VISCOSITY,
                      V::IDC_UNIT_DENSITY,      V::IDC_UNIT_PRESSURE};

const int kModes[] = {V::IDC_MODE_VOLUMEFLOW, V::IDC_MODE_MASSFLOW, V::IDC_MODE_VELOCITY,
                      V::IDC_MODE_PRESSUREDROP};

// A field's text read as a number, the way the program writes it: a point
// whatever the locale, an optional sign or leading blank.
bool IsFiniteNumber(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return false;
    if (s[b] == '+')
        ++b;
    double v = 0;
    const auto r = std::from_chars(s.data() + b, s.data() + s.size(), v);
    return r.ec == std::errc() && std::isfinite(v);
}

} // namespace

class RandomTyping : public CCalculatorFixture {};

TEST_F(RandomTyping, EveryFieldShowsANumberOrNothingAfterEachCalculation) {
    m_boxes.AllowUnexpected();
    std::mt19937 g(20261226);
    auto pick = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    int done = 0;
    std::map<QLineEdit*, QString> typed; // the last text typed into each field
    for (int round = 0; round < 160; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int what = pick(10);
        if (what < 6) {
            const auto& field = kFields[pick(std::size(kFields))];
            QLineEdit* e = Edit(field.id);
            ASSERT_NE(e, nullptr);
            if (!e->isEnabled() || e->isReadOnly() || !e->isVisible())
                continue;
            // Mostly a sensible value; one time in three a text from the list.
            const double decade = field.lo + (field.hi - field.lo) * (g() % 1000) / 1000.0;
            const QString text = pick(3) != 0 ? QString::number(std::pow(10.0, decade), 'g', 5)
                                              : QString::fromUtf8(kTexts[pick(std::size(kTexts))]);
            QTest::mouseClick(e, Qt::LeftButton);
            if (!e->hasFocus())
                continue; // a box raised by the last field took the focus
            ui::TypeOver(e, text);
            typed[e] = text;
            if (pick(2))
                ui::Tab();
        } else if (what < 8) {
            QComboBox* c = Combo(kUnits[pick(std::size(kUnits))]);
            ASSERT_NE(c, nullptr);
            if (c->isEnabled() && c->count() > 0)
                c->setCurrentIndex(pick(c->count())); // as the list's own choice does
        } else {
            QAbstractButton* b = Button(kModes[pick(std::size(kModes))]);
            ASSERT_NE(b, nullptr);
            if (b->isEnabled())
                QTest::mouseClick(b, Qt::LeftButton);
        }
        Calculate();
        QApplication::processEvents();
        for (QLineEdit* e : View()->findChildren<QLineEdit*>()) {
            if (typed.count(e) && e->text() == typed[e])
                continue; // the user's own text, as typed
            const std::string t = e->text().toLower().toStdString();
            EXPECT_EQ(t.find("inf"), std::string::npos) << t;
            EXPECT_EQ(t.find("nan"), std::string::npos) << t;
        }
        if (Text(V::IDC_CALCULATE) == "Calculation Done") {
            ++done;
            for (int id :
                 {V::IDC_VOLUMEFLOW, V::IDC_MASSFLOW, V::IDC_VELOCITY, V::IDC_PRESSUREDROP})
                EXPECT_TRUE(IsFiniteNumber(Text(id))) << "field " << id << ": " << Text(id);
        }
    }
    // The run must have reached answers, not only refusals.
    EXPECT_GT(done, 10);
}
