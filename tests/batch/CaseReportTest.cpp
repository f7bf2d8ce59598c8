// The report is read back as HTML: its table cells must hold every input
// and result of the case, whatever characters the names hold.
#include "batch/CaseReport.h"
#include "BatchFixture.h"
#include "batch/QuantityText.h"
#include "fluids/FluPropArray.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace {

// Cases are solved by the fixture's solver, rendered to HTML and parsed back, so most checks look
// at cell texts and not at raw markup. Cells turns the table rows into pairs of header and data
// with their character references decoded, and One fetches a pair while demanding that its header
// occurs exactly once. What stands outside the tables, such as the compressibility sentence, is
// searched for in the raw page. The cases are a complete one, one with markup in its names and one
// that fails.
class CaseReport : public BatchFixture {};

std::string Unescape(std::string s) {
    // The order matters. A real line break tag is replaced before the less-than and greater-than
    // references, so an escaped one stays text. The ampersand comes last, so the escaped form of a
    // less-than reference gives back the reference itself and not the sign. Replacements are
    // shorter than what they replace, so the repeated search ends.
    const std::pair<const char*, const char*> refs[] = {{"<br>", "\n"}, {"&lt;", "<"},
                                                        {"&gt;", ">"},  {"&quot;", "\""},
                                                        {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : refs)
        for (std::size_t p; (p = s.find(from)) != std::string::npos;)
            s.replace(p, std::strlen(from), to);
    return s;
}

// Every row of the page's tables: header cell text -> data cell text.
std::multimap<std::string, std::string> Cells(const std::string& html) {
    std::multimap<std::string, std::string> cells;
    // A data cell may hold line break tags but no other tag, and a header cell none. A row with a
    // stray less-than sign in a value fails to match and drops out of the map, which is how broken
    // escaping shows. The pattern needs a name because the iterator keeps a pointer to it.
    const std::regex row(
        "<tr><th>([^<]*)</th><td(?: class=\"[a-z]+\")?>((?:[^<]|<br>)*)</td></tr>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), row);
         it != std::sregex_iterator(); ++it)
        cells.emplace(Unescape((*it)[1]), Unescape((*it)[2]));
    return cells;
}

// A missing or repeated header is reported with its key, through EXPECT because ASSERT cannot
// stand in a function that returns a value. A missing one gives an empty string, so the end
// iterator is not dereferenced.
std::string One(const std::multimap<std::string, std::string>& cells, const std::string& key) {
    EXPECT_EQ(cells.count(key), 1u) << key;
    const auto it = cells.find(key);
    return it == cells.end() ? std::string() : it->second;
}

TEST_F(CaseReport, HoldsEveryInputAndResultWithUnits) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::CataloguePipe;
    c.m_strPipe = "2 in Sch 40";
    c.m_strMaterial = "CS";
    c.m_strFluid = "Water";
    c.m_dTemperature = 293.15, c.m_dPressure = 2e5, c.m_dLength = 100, c.m_dKFactor = 2.5;
    c.SetGiven(CFlowCase::GivenVolumeFlow, 5e-3);
    const CCaseResult r = solver.Solve(c);
    ASSERT_EQ(r.m_nStatus, 0);
    // Only two quantities get a chosen unit: 293.15 K becomes 20 degC and 5e-3 m3/s becomes 5 L/s.
    // The others keep their defaults, so 2e5 appears as 200000 Pa.
    CQuantityText::UnitChoice units;
    units[CQuantityText::VolumeFlow] = "L/s";
    units[CQuantityText::Temperature] = "degC";
    const std::string html = CCaseReport::Html(c, r, solver, units);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(html.find("<link"), std::string::npos) << "self-contained";
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);

    const auto cells = Cells(html);
    EXPECT_EQ(One(cells, "pipe"), "2 in Sch 40");
    EXPECT_EQ(One(cells, "material"), "CS");
    EXPECT_EQ(One(cells, "fluid"), "Water");
    EXPECT_EQ(One(cells, "temperature"), "20 degC");
    EXPECT_EQ(One(cells, "pressure"), "200000 Pa");
    EXPECT_EQ(One(cells, "length"), "100 m");
    EXPECT_EQ(One(cells, "K"), "2.5");
    EXPECT_EQ(One(cells, "given"), "volume flow");
    EXPECT_EQ(One(cells, "given volume flow"), "5 L/s");
    EXPECT_EQ(One(cells, "conduit"), "2 in Sch 40");
    // Solved values are compared with the formatter's text for the same result. This checks that a
    // value reaches its row, not that the value itself is right.
    EXPECT_EQ(One(cells, "diameter (hydraulic)"),
              CQuantityText::Format(r.m_dDiameter, CQuantityText::Length, "", 6));
    EXPECT_EQ(One(cells, "roughness"),
              CQuantityText::Format(r.m_dRoughness, CQuantityText::Length, "", 6));
    EXPECT_EQ(One(cells, "source"), "IAPWS-95");
    EXPECT_EQ(One(cells, "state"), "liquid");
    EXPECT_EQ(One(cells, "density method").find("2, temperature polynomial"), 0u);
    // The range is the record's own, as the database holds it.
    const CFluProp& water = solver.Fluid(solver.FindFluid("Water"));
    EXPECT_EQ(One(cells, "valid temperatures"),
              std::to_string(water.m_nTMin) + " to " + std::to_string(water.m_nTMax) + " K");
    EXPECT_EQ(One(cells, "valid pressures"),
              std::to_string(water.m_nPMin) + " to " + std::to_string(water.m_nPMax) + " kPa");
    EXPECT_EQ(One(cells, "density at T and P"),
              CQuantityText::Format(r.m_dDensity, CQuantityText::Density, "", 6));
    EXPECT_EQ(One(cells, "viscosity at T and P"),
              CQuantityText::Format(r.m_dViscosity, CQuantityText::Viscosity, "", 6));
    EXPECT_EQ(One(cells, "volume flow"), "5 L/s");
    EXPECT_EQ(One(cells, "mass flow"),
              CQuantityText::Format(r.m_dMassFlow, CQuantityText::MassFlow, "", 6));
    EXPECT_EQ(One(cells, "velocity"),
              CQuantityText::Format(r.m_dVelocity, CQuantityText::Velocity, "", 6));
    EXPECT_EQ(One(cells, "pressure drop"),
              CQuantityText::Format(r.m_dPressureDrop, CQuantityText::Pressure, "", 6));
    EXPECT_EQ(One(cells, "Reynolds number"), CQuantityText::FormatNumber(r.m_dReynolds, 6));
    EXPECT_EQ(One(cells, "flow regime"), "Turbulent");
    EXPECT_EQ(One(cells, "Fanning friction factor"), CQuantityText::FormatNumber(r.m_dFanning, 6));
    EXPECT_EQ(One(cells, "status"), "0");
    EXPECT_EQ(One(cells, "message"), "Calculation Done");
    EXPECT_EQ(One(cells, "note 1").find("P ignored"), 0u);
    EXPECT_NE(html.find(CCaseReport::ProgramVersion()), std::string::npos);
    EXPECT_NE(html.find("<p class=\"compressibility\">The pressure drop is small"),
              std::string::npos);

    // A gas line that loses 30 % of its pressure gets the verdict in words.
    CFlowCase gas = c;
    gas.m_strFluid = "Air";
    gas.m_dTemperature = 300, gas.m_dPressure = 5e5;
    // The copy keeps the pipe, material and length of the water case, but the given quantity is
    // now the pressure drop. 1.5e5 Pa of 5e5 Pa is the 30.0 % in the sentence.
    gas.SetGiven(CFlowCase::GivenPressureDrop, 1.5e5);
    const CCaseResult g = solver.Solve(gas);
    ASSERT_TRUE(g.Solved());
    const std::string gasHtml = CCaseReport::Html(gas, g, solver);
    EXPECT_NE(gasHtml.find("<p class=\"compressibility\">Pressure drop 30.0 % of the pressure: use "
                           "the mean density.</p>"),
              std::string::npos);
    EXPECT_EQ(CCaseReport::ProgramVersion().rfind("Dravik 1.", 0), 0u);
}

TEST_F(CaseReport, NamesWithMarkupCharactersCannotBreakThePage) {
    // A database whose first fluid is called like a piece of markup.
    const std::string name = "Water <b>&\"x\"</b> 'y'";
    CFluPropArray db;
    std::string path = dir.File("DVFLUDB0.DAT");
    ASSERT_GE(db.LoadSave(path, false), 1);
    db.GetFluid(1).m_strName = name;
    // The renamed record goes to a second file and a separate solver, so the name passes through
    // the database file and the fixture's copy stays as it was.
    std::string out = dir.File("MARKUP.DAT");
    ASSERT_GE(db.LoadSave(out, true), 1);
    CCaseSolver s;
    ASSERT_EQ(s.Load(ini, dir.File("MARKUP.DAT")), "");

    CFlowCase c;
    c.m_nConduit = CFlowCase::HydraulicArea;
    c.m_dDiameter = 0.05, c.m_dFlowArea = 0.002;
    c.m_strConduitName = "</td></tr></table><script>x</script>";
    c.m_dRoughness = 1e-5, c.m_dLength = 10;
    c.m_strFluid = name;
    c.SetGiven(CFlowCase::GivenVelocity, 1);
    const CCaseResult r = s.Solve(c);
    ASSERT_TRUE(r.Solved()) << r.m_strMessage;
    const std::string html = CCaseReport::Html(c, r, s);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    const auto cells = Cells(html);
    EXPECT_EQ(One(cells, "fluid"), name);
    EXPECT_EQ(One(cells, "name"), name);
    EXPECT_EQ(One(cells, "conduit"), c.m_strConduitName);
    // Every table row of the page is one that the cell reader recognised.
    std::size_t rows = 0;
    // Row start tags are counted in the raw page, with p moved on after a find so the same one is
    // not counted twice. A row that the pattern in Cells rejects leaves this count above the
    // number of parsed rows.
    for (std::size_t p = 0; (p = html.find("<tr>", p)) != std::string::npos; ++p)
        ++rows;
    EXPECT_EQ(rows, cells.size());
    // A byte that is not valid UTF-8 becomes the three bytes of the replacement character U+FFFD.
    // The literals are split because b is a hex digit and would be read as part of the escape
    // before it.
    EXPECT_EQ(CCaseReport::Escape("a\xff"
                                  "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(CaseReport, AFailedCaseShowsItsErrorAndNoResults) {
    CFlowCase c;
    c.m_nConduit = CFlowCase::RoundPipe;
    c.m_dDiameter = 0.05, c.m_dRoughness = 1e-5, c.m_dLength = 0;
    c.m_dDensity = 1000, c.m_dViscosity = 1e-3;
    c.SetGiven(CFlowCase::GivenVolumeFlow, 1e-3);
    const CCaseResult r = solver.Solve(c);
    ASSERT_EQ(r.m_nStatus, -1001);
    const auto cells = Cells(CCaseReport::Html(c, r, solver));
    EXPECT_NE(CCaseReport::Html(c, r, solver).find("Not judged"), std::string::npos);
    EXPECT_EQ(One(cells, "status"), "-1001");
    EXPECT_EQ(One(cells, "message"), "length is zero");
    // This row stands in for the results. The given quantity is a volume flow, so a pressure drop
    // row could come only from results and must be absent.
    EXPECT_EQ(One(cells, "results"), "none: the calculation stopped");
    EXPECT_EQ(cells.count("pressure drop"), 0u);
}

} // namespace
