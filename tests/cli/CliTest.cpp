// dravik-cli run as a process: what it prints, what it writes and how it ends.
#include "CliRunner.h"
#include "batch/CaseTable.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "framework/Profile.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The variable must be set for the test process, since a std::string cannot be built from the null
// pointer that getenv gives for an unset name.
std::string SourceDir() {
    return std::getenv("DRAVIK_SOURCE_DIR");
}

class Cli : public ::testing::Test {
  protected:
    CTempDir dir; // an empty working folder: the shipped files are used
    CCliRunner cli{dir.Path().string()};

    // The results table as rows of named cells.
    static std::vector<std::map<std::string, std::string>> Table(const std::string& text) {
        // Reads one record per physical line, so a quoted cell with a line break in it would be
        // cut in two. The rows keep the order of the output, which lets the tests address them by
        // index.
        std::vector<std::map<std::string, std::string>> rows;
        std::istringstream in(text);
        std::string line;
        std::vector<std::string> head, cells;
        std::getline(in, line);
        EXPECT_EQ(CCaseTable::SplitRecord(line, head, 1000), "");
        while (std::getline(in, line)) {
            EXPECT_EQ(CCaseTable::SplitRecord(line, cells, 1000), "") << line;
            // A row that failed must still fill its columns, with empty cells where it has no
            // result. The loop below is bounded by both lists, so a wrong count is reported
            // without reading past the end.
            EXPECT_EQ(cells.size(), head.size()) << line;
            std::map<std::string, std::string> row;
            for (std::size_t i = 0; i < head.size() && i < cells.size(); ++i)
                row[head[i]] = cells[i];
            rows.push_back(row);
        }
        return rows;
    }
    static double Number(const std::string& text) {
        // Starts as NaN, which equals nothing: a text that does not parse and leaves v alone also
        // fails the comparison made with it.
        double v = std::nan("");
        EXPECT_TRUE(CQuantityText::ParseNumber(text, v)) << text;
        return v;
    }
};

// The four modes for a user's fluid in a round pipe, as the document solves them.
struct Mode {
    const char* option;
    const char* value; // SI
    // The order of the table below is relied on twice: SolveDocument takes mode - 301 as an index
    // into its fields, and the batch test takes the position in the table as the column to fill.
    int mode;
};
const Mode kModes[] = {{"--volume-flow", "0.004", 301},
                       {"--mass-flow", "3.5", 302},
                       {"--velocity", "1.7", 303},
                       {"--pressure-drop", "25000", 304}};

// Sets the same line that the tests pass as text: 80 m, 0.06 m, 4.5e-5 m, 998 kg/m3, 1.1e-3 Pa s
// and k = 2. A change here must be made in their options and rows too. It returns void because
// ASSERT_EQ needs that, and a failed assertion leaves this function but not the calling test.
void SolveDocument(CPipeDoc& doc, int mode, double given) {
    doc.m_bRememberValues = 0;
    doc.m_dLength = 80, doc.m_dDiameter = 0.06, doc.m_dRoughness = 4.5e-5;
    doc.m_dDensity = 998, doc.m_dViscosity = 1.1e-3, doc.m_dKFactor = 2;
    doc.m_nInputMode = static_cast<std::int16_t>(mode);
    // Mode 303, for example, gives index 2 and sets the velocity. The other three fields are left
    // for Calculate to fill.
    double* field[] = {&doc.m_dVolumeFlow, &doc.m_dMassFlow, &doc.m_dVelocity,
                       &doc.m_dPressureDrop};
    *field[mode - 301] = given;
    ASSERT_EQ(doc.Calculate(), 0);
}

TEST_F(Cli, SolveGivesTheDocumentsNumbersInEveryMode) {
    for (const Mode& m : kModes) {
        // SI values: the document gets exactly these doubles.
        const auto r = cli.Run({"solve", "--length", "80", "--diameter", "0.06", "--roughness",
                                "4.5e-5", "--density", "998", "--viscosity", "1.1e-3", "--k", "2",
                                m.option, m.value, "--json"});
        ASSERT_EQ(r.nExit, 0) << r.strErr;
        const auto j = nlohmann::json::parse(r.strOut);
        CPipeDoc doc;
        // The given value goes through the program's own number parser, so both sides start from
        // the same double.
        SolveDocument(doc, m.mode, Number(m.value));
        EXPECT_EQ(j["status"], 0);
        // Compared for equality and without a tolerance: the JSON must carry enough digits for
        // each double to be read back unchanged.
        EXPECT_EQ(j["volume_flow"].get<double>(), doc.m_dVolumeFlow) << m.option;
        EXPECT_EQ(j["mass_flow"].get<double>(), doc.m_dMassFlow) << m.option;
        EXPECT_EQ(j["velocity"].get<double>(), doc.m_dVelocity) << m.option;
        EXPECT_EQ(j["pressure_drop"].get<double>(), doc.m_dPressureDrop) << m.option;
        EXPECT_EQ(j["reynolds"].get<double>(), doc.m_dReynolds) << m.option;
        EXPECT_EQ(j["fanning"].get<double>(), doc.m_dFriction) << m.option;
        // The document's name for the regime has one more character in front than the one in the
        // JSON, so it is dropped before the comparison.
        EXPECT_EQ(j["regime"], std::string(CPipeDoc::RegimeName(doc.m_dReynolds)).substr(1));
    }
}

TEST_F(Cli, BatchGivesTheDocumentsNumbersInEveryMode) {
    // The four given quantities stand in the order of kModes, at the end of the header.
    std::string text = "length,diameter,roughness,density,viscosity,k,volume_flow,"
                       "mass_flow,velocity,pressure_drop\n";
    for (int i = 0; i < 4; ++i) {
        text += "80,0.06,4.5e-5,998,1.1e-3,2";
        // Row i fills its own column and leaves the other three empty. Row 1 ends in "2,,3.5,,", a
        // mass flow of 3.5 kg/s, because a second filled cell would be a second given quantity.
        for (int k = 0; k < 4; ++k)
            text += std::string(",") + (k == i ? kModes[i].value : "");
        text += "\n";
    }
    // With no file named, the batch reads its table from standard input.
    const auto r = cli.Run({"batch"}, text);
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const auto rows = Table(r.strOut);
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        CPipeDoc doc;
        SolveDocument(doc, kModes[i].mode, Number(kModes[i].value));
        const auto& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(Number(row.at("out_volume_flow [m3/s]")), doc.m_dVolumeFlow);
        EXPECT_EQ(Number(row.at("out_mass_flow [kg/s]")), doc.m_dMassFlow);
        EXPECT_EQ(Number(row.at("out_velocity [m/s]")), doc.m_dVelocity);
        EXPECT_EQ(Number(row.at("out_pressure_drop [Pa]")), doc.m_dPressureDrop);
        EXPECT_EQ(Number(row.at("reynolds")), doc.m_dReynolds);
        EXPECT_EQ(Number(row.at("fanning")), doc.m_dFriction);
        EXPECT_EQ(row.at("status"), "0");
        // The cell is compared as text, so the input must not come back reformatted.
        EXPECT_EQ(row.at("length"), "80") << "inputs are repeated as read";
    }
}

TEST_F(Cli, WrongOptionsEndWithTheirOwnMessageAndCode2) {
    // A complete line except for the flow, so the case with no extra options fails for the lack of
    // a given quantity.
    const std::vector<std::string> base = {"solve",  "--length",    "100m",
                                           "--pipe", "2 in Sch 40", "--material",
                                           "CS",     "--fluid",     "Water"};
    struct Bad {
        std::vector<std::string> extra;
        std::string message;
    } const bad[] = {
        {{"--volume-flow", "5 L/min/s"},
         "--volume-flow: unknown unit \"L/min/s\" for a volume "
         "flow; accepted: m3/s, m3/min"},
        {{"--volume-flow", "5", "--velocity", "1"},
         "two given quantities: volume_flow and "
         "velocity"},
        {{}, "no given quantity"},
        {{"--volume-flow", "5,5L/s"}, "--volume-flow: malformed number \"5,5L/s\""},
        {{"--volume-flow", "5L/s", "--fluid", "Watter"},
         "unknown fluid \"Watter\"; did you mean "
         "\"Water\""},
        {{"--volume-flow", "5L/s", "--pipe", "2 in Sch 99"}, "unknown pipe \"2 in Sch 99\""},
        {{"--volume-flow", "5L/s", "--units", "parsec"}, "--units: unknown unit \"parsec\""},
        {{"--volume-flow", "5L/s", "--bogus", "1"}, "--bogus"},
    };
    for (const Bad& b : bad) {
        // The extra options follow the base ones, and some repeat them: --fluid appears first as
        // Water and then as Watter. The message expected is about the second, so a later value
        // replaces an earlier one.
        std::vector<std::string> args = base;
        args.insert(args.end(), b.extra.begin(), b.extra.end());
        const auto r = cli.Run(args);
        EXPECT_EQ(r.nExit, 2) << b.message;
        EXPECT_NE(r.strErr.find(b.message), std::string::npos) << b.message << " | " << r.strErr;
        // A usage error keeps standard output empty, so a script that reads it gets no half
        // result.
        EXPECT_EQ(r.strOut, "") << b.message;
    }
    // A calculation error is a failed case, not a usage error.
    auto args = base;
    // The second --length replaces the 100m of the base. The value can be read, so the run gets as
    // far as the calculation, ends with code 1 and puts the message on both streams.
    args.insert(args.end(), {"--volume-flow", "5L/s", "--length", "-3"});
    const auto r = cli.Run(args);
    EXPECT_EQ(r.nExit, 1);
    EXPECT_NE(r.strOut.find("length is negative: -3"), std::string::npos) << r.strOut;
    EXPECT_NE(r.strErr.find("length is negative: -3"), std::string::npos) << r.strErr;
}

TEST_F(Cli, BadRowsFailAloneAndTheOutputIsComplete) {
    // Without the transition blend a pressure drop whose answer lies in the
    // jump of f at Re 2000 never converges.
    const std::string ini = dir.File("FFAVG0.INI");
    // The settings are changed in a copy inside the test's folder, so the shipped file stays as it
    // is for the other tests.
    CTempDir::Write(ini, CTempDir::Read(SourceDir() + "/data/DRAVIK.INI"));
    CProfile::WriteString(ini, "OPTIONS", "FFAVG", "0");
    CProfile::WriteString(ini, "OPTIONS", "FLUIDB",
                          std::string(std::getenv("DRAVIK_BINARY_DIR")) + "/data/DVFLUDB0.DAT");
    // The velocity at a Reynolds number of 2000, about 0.0789 m/s.
    const double V2000 = 2000 * 0.001 / (998 * 0.0254);
    // The laminar Fanning factor at Re 2000 is 16 / 2000 = 0.008, which gives a drop of about 39.1
    // Pa over the 10 m. The factor 1.2 lifts that to about 47 Pa, above what laminar flow gives
    // there and within the jump to the turbulent factor.
    const double dP = 1.2 * 2 * 998 * V2000 * V2000 * 0.008 * 10 / 0.0254;
    const std::string text = "line,length,diameter,roughness,density,viscosity,volume_flow,"
                             "pressure_drop\n"
                             "ok1,10,0.0254,1e-5,998,0.001,1e-4,\n"
                             "jump,10,0.0254,1e-5,998,0.001,," +
                             CQuantityText::FormatNumber(dP) +
                             "\n"
                             "unit,10,0.0254,1e-5,998,0.001,5 furlong/s,\n"
                             "wide,10,0.0254,1e-5,998,0.001,1e-4,,surplus\n"
                             "ok2,10,0.0254,1e-5,998,0.001,2e-4,\n";
    // The settings option belongs to the program and stands before the command.
    const auto r = cli.Run({"--ini", ini, "batch", "-o", "out.csv"}, text);
    EXPECT_EQ(r.nExit, 1);
    EXPECT_NE(r.strErr.find("3 of 5 rows failed"), std::string::npos) << r.strErr;
    const auto rows = Table(CTempDir::Read(dir.File("out.csv")));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].at("status"), "0");
    // A calculation that fails keeps its own status, -1020, while the two rows that could not be
    // read as a case get -1.
    EXPECT_EQ(rows[1].at("status"), "-1020");
    EXPECT_EQ(rows[1].at("message"), "calculation from del.P failed");
    EXPECT_EQ(rows[1].at("out_velocity [m/s]"), "");
    EXPECT_EQ(rows[2].at("status"), "-1");
    EXPECT_NE(rows[2].at("message").find("line 4: volume_flow: unknown unit \"furlong/s\""),
              std::string::npos);
    EXPECT_EQ(rows[3].at("status"), "-1");
    EXPECT_NE(rows[3].at("message").find("line 5 has 9 cells, the header 8"), std::string::npos);
    EXPECT_EQ(rows[4].at("status"), "0");
    EXPECT_EQ(rows[4].at("line"), "ok2");
}

TEST_F(Cli, BadTablesAreRefusedWithCode2) {
    struct Bad {
        // The third text contains zero bytes, so it is built with its length of 10; from the
        // literal alone the string would end at the first zero. The literal is split after \x7f
        // because the E that follows is a hex digit and would be taken into the escape.
        std::string text;
        std::string message;
    } const bad[] = {
        {"", "standard input: the input is empty"},
        {"length [furlongs],diameter\n1,2\n", "column \"length\": unknown unit \"furlongs\""},
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "not text"},
    };
    for (const Bad& b : bad) {
        const auto r = cli.Run({"batch"}, b.text);
        EXPECT_EQ(r.nExit, 2) << b.message;
        EXPECT_NE(r.strErr.find(b.message), std::string::npos) << r.strErr;
    }
    // A header alone is a line list of no lines: the results header, exit 0.
    const auto empty = cli.Run({"batch"}, "length,diameter\n");
    EXPECT_EQ(empty.nExit, 0) << empty.strErr;
    // The input columns are repeated first and the results follow, even when there is no row to
    // show them for.
    EXPECT_EQ(empty.strOut.rfind("length,diameter,out_volume_flow [m3/s],", 0), 0u) << empty.strOut;
    EXPECT_EQ(std::count(empty.strOut.begin(), empty.strOut.end(), '\n'), 1);
    const auto r = cli.Run({"batch", "no-such-file.csv"});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_NE(r.strErr.find("cannot read \"no-such-file.csv\""), std::string::npos);
}

TEST_F(Cli, ThreadsGiveByteIdenticalOutput) {
    // More rows than one block, all four modes, shipped and user fluids.
    std::string text = "line,length,diameter,roughness,fluid,density,viscosity,temperature,"
                       "volume_flow,mass_flow,velocity,pressure_drop\n";
    // The empty name stands for a user's fluid, which brings its own density and viscosity.
    const char* fluids[] = {"Water", "", "Air", "Methane", "n-Hexane"};
    for (int i = 0; i < 20000; ++i) {
        const std::string fluid = fluids[i % 5];
        // Both branches of the fluid yield two cells, "850,0.01" or a lone comma for two empty
        // ones, so the columns after them stay in place.
        text += std::to_string(i) + "," + std::to_string(10 + i % 90) + "," +
                CQuantityText::FormatNumber(0.01 + 0.001 * (i % 300)) + ",4.5e-5," + fluid + "," +
                (fluid.empty() ? "850,0.01" : ",") + "," + std::to_string(280 + i % 60);
        // Five fluids and four modes have no common factor, so each pair of them comes up once in
        // every 20 rows. Row 1, for instance, is a user's fluid with a mass flow of 0.5 * 2 = 1.
        const int mode = i % 4;
        const double given[] = {1e-3 * (1 + i % 17), 0.5 * (1 + i % 13), 0.3 * (1 + i % 11),
                                100.0 * (1 + i % 97)};
        for (int k = 0; k < 4; ++k)
            text += "," + (k == mode ? CQuantityText::FormatNumber(given[k]) : std::string());
        text += "\n";
    }
    CTempDir::Write(dir.File("many.csv"), text);
    const auto one = cli.Run({"batch", "many.csv", "-j", "1"});
    const auto eight = cli.Run({"batch", "-j", "8", "many.csv"});
    // The exit codes are compared with each other and not with 0: rows of this broad mix may fail,
    // but then they must fail alike for any number of threads.
    ASSERT_EQ(one.nExit, eight.nExit);
    EXPECT_EQ(std::count(one.strOut.begin(), one.strOut.end(), '\n'), 20001);
    // Compared inside EXPECT_TRUE, which does not print the two long texts when they differ.
    EXPECT_TRUE(one.strOut == eight.strOut) << "-j 8 differs from -j 1";
    // And standard input gives the same as the file.
    EXPECT_TRUE(cli.Run({"batch", "-j", "3"}, text).strOut == one.strOut);
}

TEST_F(Cli, SweepPointsAgreeWithSolve) {
    const std::vector<std::string> line = {"--length",   "100m", "--pipe",  "2 in Sch 40",
                                           "--material", "CS",   "--fluid", "Water",
                                           "--pressure", "5bar"};
    auto args = line;
    args.insert(args.begin(), "sweep");
    // Six points make five intervals of 19 / 5 = 3.8, so the flows are 1, 4.8, 8.6, 12.4, 16.2 and
    // 20 L/s.
    args.insert(args.end(), {"--vary", "volume-flow=1..20L/s", "--steps", "6"});
    const auto r = cli.Run(args);
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const auto rows = Table(r.strOut);
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        // The column keeps the unit of the range. Its text is handed on to solve unchanged, so
        // both commands calculate from the same number and the results can be compared exactly.
        const std::string q = rows[n].at("volume_flow [L/s]");
        EXPECT_NEAR(Number(q), 1 + 19.0 * static_cast<double>(n) / 5, 1e-12);
        auto solve = line;
        solve.insert(solve.begin(), "solve");
        solve.insert(solve.end(), {"--volume-flow", q + "L/s", "--json"});
        const auto s = cli.Run(solve);
        ASSERT_EQ(s.nExit, 0) << s.strErr;
        const auto j = nlohmann::json::parse(s.strOut);
        EXPECT_EQ(Number(rows[n].at("out_pressure_drop [Pa]")), j["pressure_drop"].get<double>());
        EXPECT_EQ(Number(rows[n].at("reynolds")), j["reynolds"].get<double>());
    }
}

TEST_F(Cli, LogSweepIsEvenlySpacedInLog) {
    const auto r = cli.Run({"sweep", "--length", "10", "--diameter", "0.05", "--roughness", "1e-5",
                            "--density", "1000", "--viscosity", "0.001", "--vary",
                            "pressure_drop=10..1e6", "--steps", "11", "--log", "-j", "4"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const auto rows = Table(r.strOut);
    ASSERT_EQ(rows.size(), 11u);
    // From 10 to 1e6 are five decades in ten intervals, so the logarithm grows by 0.5 per point:
    // 10, 31.6, 100 and so on. The rows must come in this order although four threads work on
    // them.
    for (std::size_t n = 0; n < rows.size(); ++n)
        EXPECT_NEAR(std::log10(Number(rows[n].at("pressure_drop"))),
                    1 + 0.5 * static_cast<double>(n), 1e-12);
    // Zero has no logarithm, so a range that starts there is refused as a usage error.
    const auto bad = cli.Run(
        {"sweep", "--length", "10", "--diameter", "0.05", "--vary", "velocity=0..2", "--log"});
    EXPECT_EQ(bad.nExit, 2);
    EXPECT_NE(bad.strErr.find("above zero"), std::string::npos);
}

TEST_F(Cli, ListsReportAndTheWorkingFoldersSettings) {
    auto r = cli.Run({"fluids"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_NE(r.strOut.find("Water"), std::string::npos);
    EXPECT_NE(r.strOut.find("IAPWS-95"), std::string::npos);
    r = cli.Run({"pipes", "--json"});
    ASSERT_EQ(r.nExit, 0);
    const auto j = nlohmann::json::parse(r.strOut);
    // The index depends on the order of the shipped catalogue; an entry added before this pipe
    // moves it.
    EXPECT_EQ(j["pipes"][8]["name"], "2 in Sch 40");
    // The catalogue holds single-precision diameters.
    EXPECT_NEAR(j["pipes"][8]["diameter"].get<double>(), 0.05248, 1e-8);

    r = cli.Run({"solve", "--length", "100m", "--pipe", "2 in Sch 40", "--material", "CS",
                 "--fluid", "Water", "--temperature", "20degC", "--volume-flow", "5L/s", "--report",
                 "line.html"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const std::string html = CTempDir::Read(dir.File("line.html"));
    EXPECT_NE(html.find("<td>2 in Sch 40</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>5 L/s</td>"), std::string::npos);

    // A DRAVIK.INI in the working folder comes first, with the database it names.
    std::string ini = CTempDir::Read(SourceDir() + "/data/DRAVIK.INI");
    // Inserts a new first pipe in front of the old one. The semicolon at the end of the insertion
    // lands before the old "Pipe1=" and turns that entry into a comment, so the key stays unique.
    ini.replace(ini.find("Pipe1="), 0, "Pipe1=Test pipe,0.1\n;");
    // Written after the runs above, which had to see the shipped settings: from here on each run
    // in this folder picks up this file.
    CTempDir::Write(dir.File("DRAVIK.INI"), ini);
    CTempDir::Write(
        dir.File("DVFLUDB0.DAT"),
        CTempDir::Read(std::string(std::getenv("DRAVIK_BINARY_DIR")) + "/data/DVFLUDB0.DAT"));
    r = cli.Run({"pipes"});
    EXPECT_EQ(r.strOut.find("pipe"), 0u);
    EXPECT_NE(r.strOut.find("\nTest pipe"), std::string::npos) << r.strOut;
    EXPECT_EQ(cli.Run({"--db", "missing.dat", "fluids"}).nExit, 2);
    // Compared after the last run, so it covers the listing and the failed one alike.
    EXPECT_EQ(CTempDir::Read(dir.File("DRAVIK.INI")), ini) << "the settings file is never written";
}

} // namespace
