// dravik-cli line and dravik-cli fittings run as processes: the file's
// contract, the output's, and how they end.
#include "batch/CaseTable.h"
#include "cli/CliRunner.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Each test writes its CSV into the fixture's folder, runs the program there through the shared
// runner, then checks the exit status, the output and any files the run wrote. gtest builds a new
// fixture for each test, so one test's files are not there for the next. Three tests share the
// same table and depend on its mix: a two-segment line with a given flow, a line with an unknown
// fitting, and a line whose flow follows from its two pressures. Changing a row there shifts the
// row, heading and circle counts expected below.
class LineCli : public ::testing::Test {
  protected:
    CTempDir dir; // an empty working folder: the shipped files are used
    // Must stay declared after dir: members are initialised in declaration order, and this one
    // reads the folder's path.
    CCliRunner cli{dir.Path().string()};

    // Parses each output line as a document of its own. A blank or malformed line makes parse
    // throw, which fails the test, so stray text on standard output is caught too.
    static std::vector<nlohmann::json> JsonLines(const std::string& text) {
        std::vector<nlohmann::json> out;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

// The README's line: 12 L/s of water at 20 degC from a pump, 40 m of 4 in,
// a reducer, 180 m of 3 in rising 18 m with a heat exchanger, into a tank.
const char* const kFile =
    "line,segment,length [m],pipe,material,elevation [m],fittings,fixed_loss,fluid,"
    "temperature [degC],pressure [bar],volume_flow [L/s],outlet_pressure [bar]\n"
    "P-101,suction,40,4 in Sch 40,CS,0,\"2 elbow-90-lr; 1 gate\",,Water,20,6,12,\n"
    "P-101,discharge,180,3 in Sch 40,CS,18,\"1 contraction; 9 elbow-90; 1 globe; 1 exit\","
    "35kPa@12L/s,,,,,\n"
    "P-102,,10,4 in Sch 40,CS,0,\"1 elbow-99\",,Water,20,6,12,\n"
    "P-103,,40,4 in Sch 40,CS,0,,,Water,20,6,,5.5\n";

TEST_F(LineCli, SolvesEachLineAndNamesTheBadOne) {
    CTempDir::Write(dir.File("lines.csv"), kFile);
    const auto r = cli.Run({"line", "lines.csv"});
    EXPECT_EQ(r.nExit, 1) << r.strErr; // one line failed
    std::istringstream in(r.strOut);
    std::string row;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells;
    // Splitting at raw newlines works only as long as no quoted cell contains one.
    while (std::getline(in, row)) {
        ASSERT_EQ(CCaseTable::SplitRecord(row, cells, 100), "");
        rows.push_back(cells);
    }
    ASSERT_EQ(rows.size(), 1u + 3u + 1u + 2u); // header, P-101 2+total, P-102 total, P-103 1+total
    EXPECT_EQ(rows[0][0], "line");
    EXPECT_EQ(rows[3][1], "total");
    EXPECT_EQ(rows[4][0], "P-102");
    EXPECT_NE(rows[4][3].find("unknown fitting \"elbow-99\""), std::string::npos) << rows[4][3];
    EXPECT_NE(rows[4][3].find("line 4"), std::string::npos);
    EXPECT_EQ(rows[6][2], "0");
}

TEST_F(LineCli, JsonLinesKeepTheContract) {
    CTempDir::Write(dir.File("lines.csv"), kFile);
    const auto r = cli.Run({"line", "--json", "-j", "0", "lines.csv"});
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    const auto lines = JsonLines(r.strOut);
    // One object per pipe line, not per table row: the two P-101 rows become its segments.
    ASSERT_EQ(lines.size(), 3u);
    const nlohmann::json& a = lines[0];
    for (const char* key : {"line", "status", "message", "volume_flow", "mass_flow",
                            "pressure_drop", "outlet_pressure", "warnings", "segments"})
        EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_EQ(a["line"], "P-101");
    ASSERT_EQ(a["segments"].size(), 2u);
    double sum = 0;
    for (const auto& s : a["segments"]) {
        for (const char* key :
             {"velocity", "reynolds", "regime", "fanning", "friction_loss", "fittings_loss",
              "fixed_loss", "static_head", "pressure_drop", "outlet_pressure"})
            EXPECT_TRUE(s.contains(key)) << key;
        const double parts = s["friction_loss"].get<double>() + s["fittings_loss"].get<double>() +
                             s["fixed_loss"].get<double>() + s["static_head"].get<double>();
        // The tolerance is relative and needs a positive sum. That holds because neither segment
        // falls; a negative sum would give a negative tolerance and fail.
        EXPECT_NEAR(s["pressure_drop"].get<double>(), parts, 1e-9 * parts);
        sum += parts;
    }
    EXPECT_NEAR(a["pressure_drop"].get<double>(), sum, 1e-9 * sum);
    // Results are in SI units: the 6 bar inlet is 6e5 Pa, less the losses of both segments.
    EXPECT_NEAR(a["outlet_pressure"].get<double>(), 6e5 - sum, 1e-6);
    // Static head of the rise, rho g dz with the density the line used
    // (mass over volume flow), standard gravity.
    const double rho = a["mass_flow"].get<double>() / a["volume_flow"].get<double>();
    EXPECT_NEAR(rho, 998.2, 2.0); // the database's water at 20 degC
    // About 998.2 * 9.80665 * 18, or 176 kPa.
    EXPECT_NEAR(a["segments"][1]["static_head"].get<double>(), rho * 9.80665 * 18, 1e-6);
    // The line runs at 12 L/s, the very flow the loss is quoted for, so the 35 kPa appears
    // unscaled.
    EXPECT_NEAR(a["segments"][1]["fixed_loss"].get<double>(), 35000, 1e-6);
    EXPECT_EQ(lines[1]["status"], -1);
    // A failed line keeps the key with a null value. The key has to exist here, since operator[]
    // on a const json object must not be given a missing one.
    EXPECT_TRUE(lines[1]["volume_flow"].is_null());
    // Given pressures: the flow reproduces the outlet pressure.
    EXPECT_EQ(lines[2]["status"], 0) << lines[2]["message"];
    EXPECT_NEAR(lines[2]["outlet_pressure"].get<double>(), 5.5e5, 1e-3);
    // More than 10 L/s, so a zero or trivial flow cannot pass.
    EXPECT_GT(lines[2]["volume_flow"].get<double>(), 0.01);
}

TEST_F(LineCli, ReportHoldsTheProfileOfEveryLine) {
    CTempDir::Write(dir.File("lines.csv"), kFile);
    const auto r = cli.Run({"line", "lines.csv", "--report", "r.html", "-o", "out.csv"});
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    const std::string html = CTempDir::Read(dir.File("r.html"));
    auto count = [&html](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos;
             at = html.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<h2>"), 3u);
    EXPECT_EQ(count("<h3>Pressure profile</h3>"), 2u); // the failed line has none
    EXPECT_EQ(count("<svg"), 2u);
    // A line of n segments has n + 1 boundaries: 3 for P-101 and 2 for P-103.
    EXPECT_EQ(count("<circle"), 3u + 2u); // boundaries of P-101 and P-103
    EXPECT_NE(html.find("unknown fitting &quot;elbow-99&quot;"), std::string::npos);
    EXPECT_NE(html.find("Darcy = 4 x Fanning"), std::string::npos);
    EXPECT_NE(CTempDir::Read(dir.File("out.csv")).find("P-101,total"), std::string::npos);
}

TEST_F(LineCli, ThreadsGiveTheSameOutputInTheFileOrder) {
    std::string text = "line,length [m],pipe,material,elevation [m],fittings,fluid,density,"
                       "viscosity,pressure [bar],volume_flow [L/s],outlet_pressure [bar]\n";
    // Mixes the kinds of input. Even i names Water, odd i gives density and viscosity instead;
    // multiples of 3 give an outlet of 3 bar and leave the flow blank, the others a flow of 2 to
    // 12 L/s. For example, i = 3 has given properties, a 3 m rise and an unknown flow.
    for (int i = 0; i < 300; ++i)
        text += "L" + std::to_string(i) + ",50,3 in Sch 40,CS," + std::to_string(i % 7) +
                ",\"3 elbow-90\"," + (i % 2 ? ",998,0.001," : "Water,,,") + "6," +
                (i % 3 ? std::to_string(2 + i % 11) + "," : ",3") + "\n";
    CTempDir::Write(dir.File("many.csv"), text);
    const auto one = cli.Run({"line", "--json", "-j", "1", "many.csv"});
    const auto all = cli.Run({"line", "--json", "-j", "4", "many.csv"});
    EXPECT_EQ(one.nExit, 0) << one.strErr;
    // Compares the whole text, so a changed order or a single differing digit fails.
    EXPECT_EQ(all.strOut, one.strOut);
    EXPECT_EQ(JsonLines(one.strOut).size(), 300u);
}

TEST_F(LineCli, UsageErrorsAndTheFittingsList) {
    // Status 2 means the input could not be used at all, as opposed to 1 when single lines fail.
    EXPECT_EQ(cli.Run({"line", "missing.csv"}).nExit, 2);
    CTempDir::Write(dir.File("bad.csv"), "line,bogus\nA,1\n");
    const auto bad = cli.Run({"line", "bad.csv"});
    EXPECT_EQ(bad.nExit, 2);
    EXPECT_NE(bad.strErr.find("unknown column \"bogus\""), std::string::npos) << bad.strErr;

    const auto f = cli.Run({"fittings", "--json"});
    ASSERT_EQ(f.nExit, 0) << f.strErr;
    const auto list = nlohmann::json::parse(f.strOut);
    // A lower bound, not an exact count, so fittings can be added without touching the test.
    ASSERT_GT(list.size(), 40u);
    bool crane = false, threeK = false;
    for (const auto& item : list) {
        EXPECT_TRUE(item.contains("name") && item.contains("method") && item.contains("source"));
        EXPECT_FALSE(item["source"].get<std::string>().empty()) << item["name"];
        crane = crane || item["method"] == "crane";
        threeK = threeK || item["method"] == "3k";
    }
    EXPECT_TRUE(crane && threeK);
    const auto text = cli.Run({"fittings"});
    EXPECT_EQ(text.nExit, 0);
    EXPECT_NE(text.strOut.find("Darcy"), std::string::npos);
    EXPECT_NE(text.strOut.find("elbow-90-lr"), std::string::npos);
}

} // namespace
