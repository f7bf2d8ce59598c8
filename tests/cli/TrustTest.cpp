// What a script unattended sees of each case that once read as a plain
// success: the status, the machine-readable flags and the exit code.
#include "CliRunner.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Json = nlohmann::json;

class Trust : public ::testing::Test {
  protected:
    CTempDir dir;
    CCliRunner cli{dir.Path().string()};
};

// Holds no temperature or pressure, so a test can append its own. The flow is included, which
// makes the line complete for a solve.
const std::vector<std::string> kWaterLine = {"--length",      "100", "--pipe",  "2 in Sch 40",
                                             "--material",    "CS",  "--fluid", "Water",
                                             "--volume-flow", "5L/s"};

// The keys of solve --json, on every object.
const char* const kKeys[] = {"status",
                             "message",
                             "volume_flow",
                             "mass_flow",
                             "velocity",
                             "pressure_drop",
                             "reynolds",
                             "regime",
                             "fanning",
                             "density",
                             "viscosity",
                             "temperature",
                             "pressure",
                             "given_temperature",
                             "given_pressure",
                             "range_reset",
                             "length",
                             "k",
                             "pipe",
                             "conduit",
                             "diameter",
                             "flow_area",
                             "roughness",
                             "material",
                             "fluid",
                             "warning",
                             "warning_code",
                             "warnings",
                             "note",
                             "note_code",
                             "compressibility",
                             "compressibility_ratio",
                             "row",
                             "input"};

TEST_F(Trust, EverySeenCaseSaysWhatHappened) {
    struct Seen {
        const char* what;
        // Appended after the base options. Cases with an empty base spell out their whole line
        // here.
        std::vector<std::string> args; // besides the base case's
        std::vector<std::string> base;
        int exit;
        int status;
        // A null here means that the key must be present with the value null, not that it may be
        // absent.
        Json rangeReset;      // null, "T", "P" or "T,P"
        Json compressibility; // null or the verdict
    };
    // Without a flow, temperature or pressure: the case that uses it adds a pressure and a
    // velocity, and the drop over 2000 m then exceeds the pressure at the inlet.
    const std::vector<std::string> air = {"--length",   "2000m", "--pipe",  "2 in Sch 40",
                                          "--material", "CS",    "--fluid", "Air"};
    // The three gas cases at 5 bar differ in the drop alone: 0.1 bar is 2 % of the inlet pressure
    // and fine, 1.5 bar is 30 % and calls for the compressible calculation, 2.5 bar is 50 % and
    // not valid. None of these verdicts changes the status or the exit code.
    const std::vector<std::string> gas = {"--length",      "100m",    "--diameter", "50mm",
                                          "--roughness",   "0.045mm", "--fluid",    "Air",
                                          "--temperature", "20degC"};
    // The sign of the status decides the rest: negative is a failed case with exit code 1, zero a
    // plain result, and positive a result with a warning that still ends with 0. The warnings
    // 3000, 3001 and 3002 stand for a moved temperature, a moved pressure and both. Negative
    // values are joined to their option with "=", which makes them one argument.
    const Seen seen[] = {
        {"bare numbers are K and Pa: both moved",
         {"--temperature", "20", "--pressure", "3"},
         kWaterLine,
         0,
         3002,
         "T,P",
         nullptr},
        {"only T moved",
         {"--temperature", "250degC", "--pressure", "20bar"},
         kWaterLine,
         0,
         3000,
         "T",
         nullptr},
        {"only P moved",
         {"--temperature", "20degC", "--pressure", "0.5bar"},
         kWaterLine,
         0,
         3001,
         "P",
         nullptr},
        {"a water line at 1 bar",
         {"--temperature", "20degC", "--pressure", "1bar"},
         kWaterLine,
         0,
         0,
         nullptr,
         nullptr},
        {"water at 200 degC",
         {"--temperature", "200degC", "--pressure", "20bar"},
         kWaterLine,
         0,
         0,
         nullptr,
         nullptr},
        {"below absolute zero", {"--temperature=-5"}, kWaterLine, 1, -1030, nullptr, nullptr},
        {"-300 degC", {"--temperature=-300degC"}, kWaterLine, 1, -1030, nullptr, nullptr},
        {"negative pressure", {"--pressure=-2bar"}, kWaterLine, 1, -1031, nullptr, nullptr},
        {"zero pressure", {"--pressure=0"}, kWaterLine, 1, -1031, nullptr, nullptr},
        {"outlet below zero",
         {"--pressure", "3bar", "--velocity", "30"},
         air,
         1,
         -1033,
         nullptr,
         nullptr},
        {"gas line at 30 %",
         {"--pressure", "5bar", "--pressure-drop", "1.5bar"},
         gas,
         0,
         0,
         nullptr,
         "use_compressible"},
        {"gas line at 50 %",
         {"--pressure", "5bar", "--pressure-drop", "2.5bar"},
         gas,
         0,
         0,
         nullptr,
         "not_valid"},
        {"gas line at 2 %",
         {"--pressure", "5bar", "--pressure-drop", "0.1bar"},
         gas,
         0,
         0,
         nullptr,
         "fine"},
        {"gauge pressure",
         {"--pressure", "2barg", "--pressure-drop", "0.1bar"},
         gas,
         0,
         0,
         nullptr,
         "fine"},
        {"material forgotten",
         {"--length", "100", "--pipe", "2 in Sch 40", "--fluid", "Water", "--volume-flow", "5L/s"},
         {},
         1,
         -1003,
         nullptr,
         nullptr},
        {"a smooth wall",
         {"--length", "100", "--diameter", "50mm", "--roughness", "0", "--fluid", "Water",
          "--temperature", "20degC", "--volume-flow", "5L/s"},
         {},
         0,
         0,
         nullptr,
         nullptr},
        {"the saturated liquid by its tag",
         {"--length", "100", "--pipe", "2 in Sch 40", "--material", "CS", "--fluid", "Propane {sl}",
          "--temperature", "15degC", "--pressure", "10bar", "--velocity", "1"},
         {},
         0,
         0,
         nullptr,
         nullptr},
    };
    for (const Seen& s : seen) {
        // Adds the name of the case to each failure reported in this pass of the loop.
        SCOPED_TRACE(s.what);
        std::vector<std::string> args = {"solve"};
        args.insert(args.end(), s.base.begin(), s.base.end());
        args.insert(args.end(), s.args.begin(), s.args.end());
        args.push_back("--json");
        const auto r = cli.Run(args);
        EXPECT_EQ(r.nExit, s.exit) << r.strErr;
        // A failed case prints its JSON object too, so the output can be parsed whatever the exit
        // code.
        const Json j = Json::parse(r.strOut);
        // Keys without a value are present as null, so a script can read the same set in each
        // case.
        for (const char* key : kKeys)
            EXPECT_TRUE(j.contains(key)) << key;
        EXPECT_EQ(j["status"], s.status) << j["message"];
        EXPECT_EQ(j["range_reset"], s.rangeReset);
        EXPECT_EQ(j["compressibility"], s.compressibility);
        if (s.status < 0) {
            // A failed case: no result, its message on standard error too.
            EXPECT_TRUE(j["pressure_drop"].is_null());
            EXPECT_TRUE(j["density"].is_null());
            EXPECT_NE(r.strErr.find(j["message"].get<std::string>()), std::string::npos)
                << r.strErr;
        }
        // A warning leaves the result and exit code 0 in place, and so it is easy to miss. With
        // --strict the same line must end with code 1 and its own status, -1034, in place of the
        // warning.
        if (s.status > 0) {
            EXPECT_EQ(j["warning_code"], s.status);
            // A strict run refuses it.
            args.push_back("--strict");
            const auto strict = cli.Run(args);
            EXPECT_EQ(strict.nExit, 1);
            EXPECT_EQ(Json::parse(strict.strOut)["status"], -1034);
        }
    }
}

TEST_F(Trust, ResetNamesFromWhatToWhat) {
    std::vector<std::string> args = {"solve"};
    args.insert(args.end(), kWaterLine.begin(), kWaterLine.end());
    args.insert(args.end(), {"--temperature", "20", "--pressure", "3", "--json"});
    const Json j = Json::parse(cli.Run(args).strOut);
    // Numbers without a unit, so 20 is in kelvin and 3 in pascal. The given values stay as typed,
    // while temperature and pressure below hold what the calculation used.
    EXPECT_EQ(j["given_temperature"], 20.0);
    EXPECT_EQ(j["given_pressure"], 3.0);
    EXPECT_EQ(j["temperature"], 273.0); // the record's lower limit
    EXPECT_EQ(j["pressure"], 100000.0);
    const std::string m = j["message"];
    // The message must name both ends of each move, so that a reader who meant 20 degC sees at
    // once what was understood.
    EXPECT_NE(m.find("T 20 K -> 273 K"), std::string::npos) << m;
    EXPECT_NE(m.find("P 3 Pa -> 100000 Pa"), std::string::npos) << m;
}

TEST_F(Trust, AnAmbiguousNameIsRefusedWithItsTaggedNames) {
    // Two records share this name and differ in the tag. Taking either of them would give a
    // plausible result for perhaps the wrong phase, so the run ends as a usage error and lists
    // both.
    const auto r = cli.Run({"solve", "--length", "100", "--pipe", "2 in Sch 40", "--material", "CS",
                            "--fluid", "Propane", "--velocity", "1"});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_NE(r.strErr.find("\"Propane {g}\""), std::string::npos) << r.strErr;
    EXPECT_NE(r.strErr.find("\"Propane {sl}\""), std::string::npos) << r.strErr;
    // A near name is offered with its tag, never bare.
    const auto near = cli.Run({"solve", "--length", "100", "--pipe", "2 in Sch 40", "--material",
                               "CS", "--fluid", "Propan", "--velocity", "1"});
    EXPECT_NE(near.strErr.find("did you mean \"Propane {g}\", \"Propane {sl}\"?"),
              std::string::npos)
        << near.strErr;
    // The name is matched without regard to case, and the JSON gives it back as the database
    // spells it.
    const auto tagged = cli.Run({"solve", "--length", "100", "--pipe", "2 in Sch 40", "--material",
                                 "CS", "--fluid", "propane {g}", "--velocity", "1", "--pressure",
                                 "2bar", "--temperature", "350", "--json"});
    EXPECT_EQ(Json::parse(tagged.strOut)["fluid"], "Propane {g}");
}

TEST_F(Trust, BatchJsonLinesCarryTheKeysOfSolveAndTheRowsOwnColumns) {
    // The unit in a column's header holds for the bare numbers beneath it, so -300 in the second
    // row is degC and below absolute zero. The tag column is no input of the calculation and is
    // carried along.
    const std::string table = "tag,length [m],pipe,material,fluid,temperature [degC],pressure "
                              "[bar],volume_flow [L/s]\n"
                              "P-1,100,2 in Sch 40,CS,Water,20,1,5\n"
                              "P-2,100,2 in Sch 40,CS,Water,-300,1,5\n"
                              "P-3,100,2 in Sch 40,CS,Water,250,1,5\n";
    const auto r = cli.Run({"batch", "--json"}, table);
    // One failed row is enough for code 1, although the other two have results.
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    std::vector<Json> rows;
    std::size_t start = 0;
    // Splits at the newlines and parses each line as an object of its own. Text after the last
    // newline would not be reached, so a last line without its newline shows up as a missing row
    // in the count below.
    for (std::size_t end; (end = r.strOut.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(Json::parse(r.strOut.substr(start, end - start)));
    ASSERT_EQ(rows.size(), 3u);
    for (const Json& j : rows)
        for (const char* key : kKeys)
            EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(rows[0]["status"], 0);
    EXPECT_EQ(rows[0]["input"]["tag"], "P-1");
    EXPECT_EQ(rows[0]["row"], 2);
    EXPECT_EQ(rows[1]["status"], -1030);
    EXPECT_EQ(rows[2]["status"], 3000);
    // Only the temperature is named: at 1 bar the pressure of this row lies within the range, as
    // it does in the first row.
    EXPECT_EQ(rows[2]["range_reset"], "T");
    // The CSV carries the tag column and the flags in their own columns.
    const auto csv = cli.Run({"batch", "--strict"}, table);
    EXPECT_EQ(csv.nExit, 1);
    EXPECT_EQ(csv.strOut.rfind("tag,length [m],", 0), 0u) << csv.strOut;
    EXPECT_NE(csv.strOut.find("\nP-3,100,"), std::string::npos);
    // The commas on both sides make this a whole cell and not a part of a longer text.
    EXPECT_NE(csv.strOut.find(",-1034,"), std::string::npos) << csv.strOut;
}

TEST_F(Trust, TheCommandLineSaysWhatABareNumberIs) {
    const auto help = cli.Run({"--help"});
    // The rule behind the moved 20 and 3 in the tests above must be found in the help itself.
    EXPECT_NE(help.strOut.find("A number without a unit is SI"), std::string::npos);
    const auto units = cli.Run({"units"});
    EXPECT_EQ(units.nExit, 0);
    EXPECT_NE(units.strOut.find("barg"), std::string::npos) << units.strOut;
    EXPECT_NE(units.strOut.find("temperature [K]"), std::string::npos) << units.strOut;
    const auto version = cli.Run({"--version"});
    EXPECT_EQ(version.nExit, 0);
    EXPECT_EQ(version.strOut.rfind("dravik-cli ", 0), 0u) << version.strOut;
}

} // namespace

namespace {

TEST_F(Trust, ListsFilterAndSplitNumbersFromTexts) {
    // The filter matches part of a name and ignores case, so "propane" finds both tagged records.
    const auto text = cli.Run({"fluids", "propane"});
    EXPECT_EQ(text.nExit, 0);
    EXPECT_NE(text.strOut.find("Propane {g}"), std::string::npos) << text.strOut;
    EXPECT_NE(text.strOut.find("Propane {sl}"), std::string::npos) << text.strOut;
    EXPECT_EQ(text.strOut.find("Water"), std::string::npos) << "filtered out";
    // This list is an array at the top level, while the pipes come inside an object under the key
    // "pipes".
    const Json list = Json::parse(cli.Run({"fluids", "Water", "--json"}).strOut);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]["name"], "Water");
    // The method is given twice, as a number for programs and as a text for readers, so neither
    // has to be taken out of the other.
    EXPECT_TRUE(list[0]["density_method"].is_number_integer());
    EXPECT_EQ(list[0]["density_method_name"], "temperature polynomial");
    const auto csv = cli.Run({"fluids", "sea", "--csv"});
    EXPECT_EQ(csv.strOut.rfind("number,name,state,", 0), 0u) << csv.strOut;
    EXPECT_NE(csv.strOut.find(",Sea water,liquid,"), std::string::npos) << csv.strOut;
    const auto pipes = cli.Run({"pipes", "sch 40", "--csv"});
    EXPECT_EQ(pipes.strOut.rfind("kind,name,length [mm]\n", 0), 0u) << pipes.strOut;
    // The table gives the diameter in millimetres, 52.48, where the JSON below has 0.05248 in
    // metres.
    EXPECT_NE(pipes.strOut.find("\npipe,2 in Sch 40,52.48\n"), std::string::npos) << pipes.strOut;
    EXPECT_EQ(pipes.strOut.find("Sch 80"), std::string::npos) << pipes.strOut;
    const Json catalogue = Json::parse(cli.Run({"pipes", "--json"}).strOut);
    EXPECT_EQ(catalogue["pipes"][8]["name"], "2 in Sch 40");
    // dump gives the text of the number. A single-precision value widened to double would show a
    // tail of further digits, so this holds only if the output rounds it back to the catalogue's
    // figure.
    EXPECT_EQ(catalogue["pipes"][8]["diameter"].dump(), "0.05248");
}

TEST_F(Trust, ADashIsStandardOutputAndATroughGivesItsAngleInDegrees) {
    // The trough is one cell with commas in it, hence the quotes: width 1 m, height 0.5 m and an
    // angle of 30. Were the angle kept in radians on the way out, the description would not read
    // 30 deg.
    const auto r =
        cli.Run({"batch", "--json", "-o", "-"}, "length,trough,roughness,density,viscosity,"
                                                "velocity\n10,\"1,0.5,30\",0,1000,0.001,1\n");
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_NE(r.strOut.find("Trough W,H = 1, 0.5 m, angle 30 deg"), std::string::npos) << r.strOut;
}

} // namespace

namespace {

TEST_F(Trust, GaugePressuresAreTakenAgainstOneAtmosphereAndADropHasNone) {
    const std::vector<std::string> line = {"solve", "--length",      "100m",    "--diameter",
                                           "50mm",  "--roughness",   "0.045mm", "--fluid",
                                           "Air",   "--temperature", "20degC",  "--json"};
    auto args = line;
    args.insert(args.end(), {"--pressure", "2barg", "--pressure-drop", "0.1bar"});
    const Json j = Json::parse(cli.Run(args).strOut);
    // 2 barg is 200000 Pa above one standard atmosphere of 101325 Pa, so the calculation must be
    // given 301325 Pa.
    EXPECT_EQ(j["given_pressure"], 2e5 + 101325.0);
    // A drop is a difference of two pressures in which the atmosphere cancels, so 0.1 bar is 10000
    // Pa with nothing added.
    EXPECT_EQ(j["pressure_drop"], 1e4);
    args = line;
    // For the same reason a drop in barg has no meaning. It is refused with code 2 and not quietly
    // read as bar.
    args.insert(args.end(), {"--pressure", "2bar", "--pressure-drop", "0.1barg"});
    const auto refused = cli.Run(args);
    EXPECT_EQ(refused.nExit, 2);
    EXPECT_NE(refused.strErr.find("has no gauge"), std::string::npos) << refused.strErr;
}

} // namespace
