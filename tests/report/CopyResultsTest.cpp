// Copy Results: the calculator's inputs and results as a two-column table
// on the clipboard, in text and HTML, from the menu and the keyboard.
#include "report/ResultsTable.h"
#include "ui/CalculatorFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocument>
#include <charconv>
#include <map>

using V = CFlowView;

namespace {

// The clipboard's text as rows of cells.
std::vector<std::vector<std::string>> ClipboardRows() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::vector<std::vector<std::string>> rows;
    if (!data)
        return rows;
    for (const QString& line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        std::vector<std::string> cells;
        for (const QString& cell : line.split(QLatin1Char('\t')))
            cells.push_back(cell.toStdString());
        rows.push_back(cells);
    }
    return rows;
}

double Number(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << "not a number: " << s;
    return v;
}

} // namespace

class CopyResults : public CCalculatorFixture {
  protected:
    bool ItemEnabled() {
        QMenu* m = OpenMenu("&Edit");
        const bool on = Frame()->FindMenuItem(ID_EDIT_COPYRESULTS)->isEnabled();
        CloseMenu(m);
        return on;
    }
    // Quantity -> value of the copied table, checking that it has two columns.
    std::map<std::string, std::string> Copied() {
        std::map<std::string, std::string> m;
        const auto rows = ClipboardRows();
        EXPECT_FALSE(rows.empty());
        for (const auto& r : rows) {
            EXPECT_EQ(r.size(), 2u) << "a row of " << r.size() << " cells: " << r[0];
            if (r.size() == 2)
                m[r[0]] = r[1];
        }
        return m;
    }
    std::string Unit(int id) { return Combo(id)->currentText().toStdString(); }
};

TEST_F(CopyResults, OfferedOnlyWhileTheResultsMatchTheInputs) {
    EXPECT_FALSE(ItemEnabled()) << "nothing calculated yet";
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    Calculate();
    EXPECT_TRUE(ItemEnabled());
    // Typing makes the shown results stale before the field is even left.
    Type(V::IDC_LENGTH, "20");
    EXPECT_FALSE(ItemEnabled());
    Leave();
    EXPECT_FALSE(ItemEnabled());
    Calculate();
    EXPECT_TRUE(ItemEnabled());
    // The command belongs to the calculator: grey in the other views.
    ChooseBarCommand(ID_VIEW_PIPES);
    EXPECT_FALSE(ItemEnabled());
    ChooseBarCommand(ID_VIEW_CALCULATOR);
    EXPECT_TRUE(ItemEnabled());
}

TEST_F(CopyResults, EveryInputAndResultWithItsUnitAsShown) {
    ChooseUnit(V::IDC_UNIT_VOLUMEFLOW, 2);
    ChooseUnit(V::IDC_UNIT_DIAMETER, 3);
    TypeAndLeave(V::IDC_DENSITY, "998");
    TypeAndLeave(V::IDC_VISCOSITY, "0.001");
    Calculate();
    ASSERT_EQ(Doc()->m_bStale, 0) << "not calculated";
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_TRUE(data->hasHtml());
    const auto rows = ClipboardRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Quantity", "Value"}));
    auto copied = Copied();

    // Each field with the unit its list shows, the value as the field shows it.
    const struct {
        const char* name;
        int edit;
        int unit;
    } fields[] = {{"Length", V::IDC_LENGTH, V::IDC_UNIT_LENGTH},
                  {"Diameter", V::IDC_DIAMETER, V::IDC_UNIT_DIAMETER},
                  {"Roughness", V::IDC_ROUGHNESS, V::IDC_UNIT_ROUGHNESS},
                  {"K Factor", V::IDC_KFACTOR, 0},
                  {"Temperature", V::IDC_TEMPERATURE, V::IDC_UNIT_TEMPERATURE},
                  {"Abs.Pressure", V::IDC_PRESSURE, V::IDC_UNIT_PRESSURE},
                  {"Density", V::IDC_DENSITY, V::IDC_UNIT_DENSITY},
                  {"Viscosity", V::IDC_VISCOSITY, V::IDC_UNIT_VISCOSITY},
                  {"Volume Flow", V::IDC_VOLUMEFLOW, V::IDC_UNIT_VOLUMEFLOW},
                  {"Mass Flow", V::IDC_MASSFLOW, V::IDC_UNIT_MASSFLOW},
                  {"Velocity", V::IDC_VELOCITY, V::IDC_UNIT_VELOCITY},
                  {"Pressure Drop", V::IDC_PRESSUREDROP, V::IDC_UNIT_PRESSUREDROP}};
    for (const auto& f : fields) {
        const std::string key =
            f.unit ? std::string(f.name) + " [" + Unit(f.unit) + "]" : std::string(f.name);
        ASSERT_TRUE(copied.count(key)) << "no row " << key;
        EXPECT_EQ(copied[key], Text(f.edit)) << key;
    }
    EXPECT_TRUE(copied.count("Volume Flow [m3/hr]"));
    EXPECT_TRUE(copied.count("Diameter [in]"));
    EXPECT_TRUE(copied.count("Temperature [\u00b0C]"));
    EXPECT_EQ(copied["Fluid"], "User Defined  T,P ignored");
    EXPECT_EQ(copied["Conduit"], "User defined full pipe");
    EXPECT_EQ(copied["Input"], "Volume Flow");

    // The results: Re = rho V D / mu from the copied inputs (the velocity in
    // m/s, the diameter in inches), and the regime word of the label.
    const double d = Number(copied["Diameter [in]"]) * 0.0254;
    const double v = Number(copied["Velocity [m/s]"]);
    const double re = 998.0 * v * d / 0.001;
    EXPECT_NEAR(Number(copied["Reynolds number"]), re, re * 1e-4);
    EXPECT_EQ(copied["Flow regime"], re > 4000 ? "Turbulent" : "Laminar");
    const double f = Number(copied["Fanning friction factor"]);
    EXPECT_NEAR(f, Doc()->m_dFriction, 1e-7);
    EXPECT_GT(f, 0.002);
    EXPECT_LT(f, 0.02);

    // The HTML form holds the same table (where, as in all HTML, a run of
    // blanks shows as one).
    QTextDocument html;
    html.setHtml(data->html());
    const std::string plain = html.toPlainText().toStdString();
    auto collapse = [](std::string s) {
        for (std::size_t i; (i = s.find("  ")) != std::string::npos;)
            s.erase(i, 1);
        return s;
    };
    for (const auto& [key, value] : copied) {
        EXPECT_NE(plain.find(key), std::string::npos) << key;
        EXPECT_NE(plain.find(collapse(value)), std::string::npos) << value;
    }
}

TEST_F(CopyResults, FromTheEditMenuWithTheSaturationPressureShown) {
    ChooseMenuItem("&Options", ID_OPTIONS_TESTSTATE);
    Calculate();
    ChooseMenuItem("&Edit", ID_EDIT_COPYRESULTS);
    const auto copied = Copied();
    EXPECT_EQ(copied.count("Length [m]"), 1u);
    EXPECT_EQ(copied.at("Input"), "Volume Flow");
    // A user-defined fluid has no saturation estimate: no row for it.
    EXPECT_EQ(copied.count("Saturation pressure estimate"), 0u);
}

TEST_F(CopyResults, CarriesTheWholeFluidNameAndEveryWarningShown) {
    // Compressed air at 2 bar as the user's own fluid, at 30 m/s through
    // 100 m of 1 in pipe: about 40 % of the pressure is lost.
    TypeAndLeave(V::IDC_LENGTH, "100");
    TypeAndLeave(V::IDC_DIAMETER, "0.02664");
    TypeAndLeave(V::IDC_KFACTOR, "0");
    TypeAndLeave(V::IDC_DENSITY, "2.38");
    TypeAndLeave(V::IDC_VISCOSITY, "1.81e-5");
    ChooseUnit(V::IDC_UNIT_PRESSURE, 4); // bar
    TypeAndLeave(V::IDC_PRESSURE, "2");
    Click(V::IDC_MODE_VELOCITY);
    TypeAndLeave(V::IDC_VELOCITY, "30");
    // A record name longer than the fluid's line.
    const std::string name = "Hydraulic oil ISO VG 46{l}";
    Doc()->m_strFluidName = name;
    Calculate();
    ASSERT_EQ(Doc()->m_bStale, 0);
    const std::string note = Text(V::IDC_FLOWNOTE);
    ASSERT_NE(note.find("% of the pressure: "), std::string::npos) << note;
    ASSERT_NE(Text(V::IDC_FLUID), name + "  T,P ignored") << "the line holds the whole name";

    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const auto copied = Copied();
    EXPECT_EQ(copied.at("Fluid"), name + "  T,P ignored");
    EXPECT_EQ(copied.count("Warning"), 1u);
    EXPECT_EQ(copied.at("Warning"), note);
    const std::string html = QGuiApplication::clipboard()->mimeData()->html().toStdString();
    EXPECT_NE(html.find("<td>Warning</td><td>" + note + "</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>" + name + "  T,P ignored</td>"), std::string::npos) << html;
}

TEST(ResultsTable, KeepsTwoColumnsAndEscapesTheHtml) {
    CResultsTable t;
    t.Add("Conduit", "", "Duct <a & b>\t2\n\"x\"");
    t.Add("Length", "m", "10.");
    EXPECT_EQ(t.Text(), "Quantity\tValue\nConduit\tDuct <a & b> 2 \"x\"\nLength [m]\t10.\n");
    const std::string html = t.Html();
    EXPECT_NE(html.find("<td>Duct &lt;a &amp; b&gt;\t2\n&quot;x&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Length [m]</td><td>10.</td>"), std::string::npos);
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);
}
