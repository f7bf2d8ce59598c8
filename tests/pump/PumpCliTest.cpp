// dravik-cli size and pump run as processes.
#include "../cli/CliRunner.h"
#include "WaterFrictionHead.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class PumpCli : public ::testing::Test {
  protected:
    CTempDir dir; // an empty working folder: the shipped files are used
    CCliRunner cli{dir.Path().string()};

    // 10 L/s of water (998.2 kg/m3, 1.0016 mPa s), roughness 0.045 mm.
    std::vector<std::string> Water(std::vector<std::string> more) const {
        std::vector<std::string> a = {"size",     "--density",   "998.2kg/m3", "--viscosity",
                                      "1.0016cP", "--roughness", "0.045mm"};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    static const nlohmann::json* Candidate(const nlohmann::json& j, const std::string& pipe) {
        for (const auto& c : j["candidates"])
            if (c["pipe"] == pipe)
                return &c;
        return nullptr;
    }
};

} // namespace

TEST_F(PumpCli, SizeGivesTheHandTablesChoice) {
    // The hand table of the core's test (10 L/s, 3 m/s, 45 kPa per 100 m):
    // 3 in has 2.097 m/s but 55.1 kPa, 3-1/2 in 1.568 m/s and 26.5 kPa.
    const auto r = cli.Run(Water({"--volume-flow", "10L/s", "--json"}));
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const auto j = nlohmann::json::parse(r.strOut);
    EXPECT_EQ(j["pipe"], "3-1/2 in Sch 40");
    EXPECT_EQ(j["status"], 0);
    EXPECT_EQ(j["candidates"].size(), 23u);
    const nlohmann::json* three = Candidate(j, "3 in Sch 40");
    ASSERT_NE(three, nullptr);
    EXPECT_NEAR((*three)["velocity"].get<double>(), 2.097, 0.002);
    EXPECT_NEAR((*three)["drop_per_100m"].get<double>(), 55.1e3, 0.02 * 55.1e3);
    EXPECT_NEAR((*three)["diameter"].get<double>(), 0.07792, 1e-7);
    EXPECT_EQ((*three)["pass"], false);
    EXPECT_EQ((*Candidate(j, "3-1/2 in Sch 40"))["pass"], true);
    // The text form names the same size.
    const auto t = cli.Run(Water({"--volume-flow", "10L/s"}));
    ASSERT_EQ(t.nExit, 0) << t.strErr;
    EXPECT_NE(t.strOut.find("pipe                3-1/2 in Sch 40"), std::string::npos) << t.strOut;
}

TEST_F(PumpCli, SizeFollowsTheCriteria) {
    // 36 m3/h = 10 L/s. By hand from the velocities above: a 1.5 m/s limit
    // rules out 3-1/2 in (1.568) and leaves 4 in (1.218); 20 kPa per 100 m
    // rules out 3-1/2 in (26.5) as well; 1 m/s at least and 1.3 m/s at most
    // leave 4 in only.
    struct Case {
        std::vector<std::string> options;
        const char* pipe;
    } cases[] = {
        {{"--max-velocity", "1.5m/s"}, "4 in Sch 40"},
        {{"--max-drop-per-100m", "20kPa"}, "4 in Sch 40"},
        {{"--max-velocity", "1.3m/s", "--min-velocity", "1m/s"}, "4 in Sch 40"},
        {{"--max-velocity", "10ft/s"}, "3-1/2 in Sch 40"},
        {{"--family", "sch 40", "--max-drop-per-100m", "60kPa"}, "3 in Sch 40"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> a = {"--volume-flow", "36m3/h", "--json"};
        a.insert(a.end(), k.options.begin(), k.options.end());
        const auto r = cli.Run(Water(a));
        ASSERT_EQ(r.nExit, 0) << r.strErr;
        EXPECT_EQ(nlohmann::json::parse(r.strOut)["pipe"], k.pipe) << k.options[1];
    }
}

TEST_F(PumpCli, SizeSaysWhenNoSizeMeetsTheCriteria) {
    const auto r = cli.Run(Water({"--volume-flow", "10L/s", "--max-velocity", "3m/s",
                                  "--min-velocity", "3.5m/s", "--json"}));
    EXPECT_EQ(r.nExit, 1);
    const auto j = nlohmann::json::parse(r.strOut);
    EXPECT_EQ(j["status"], -1066);
    EXPECT_TRUE(j["pipe"].is_null());
    EXPECT_EQ(j["candidates"].size(), 23u);
    EXPECT_NE(j["message"].get<std::string>().find("No size of the family meets"),
              std::string::npos);
}

TEST_F(PumpCli, SizeRefusesWhatCannotBeSized) {
    struct Case {
        std::vector<std::string> options;
        const char* words;
    } cases[] = {
        {{"--volume-flow", "10L/s", "--pipe", "2 in Sch 40"}, "leave out --pipe"},
        {{"--volume-flow", "10L/s", "--family", "Sch 999"}, "No pipe of the chosen family"},
        {{"--pressure-drop", "10kPa"}, "needs a given volume flow or mass flow"},
        {{"--volume-flow", "10L/s", "--max-velocity", "-1m/s"}, "--max-velocity"},
        {{"--volume-flow", "10L/s", "--max-drop-per-100m", "5 furlong"}, "--max-drop-per-100m"},
    };
    for (const Case& k : cases) {
        const auto r = cli.Run(Water(k.options));
        EXPECT_EQ(r.nExit, 2) << k.words;
        EXPECT_NE(r.strErr.find(k.words), std::string::npos) << r.strErr;
    }
}

TEST_F(PumpCli, SizeWhereNoSizeCalculatesGivesTheReasonOnceAndNoCriteria) {
    // No roughness: every size fails alike before its service is known, so
    // no criteria were applied and no size has a verdict.
    const std::vector<std::string> args = {"size",     "--density",     "998.2kg/m3", "--viscosity",
                                           "1.0016cP", "--volume-flow", "10L/s",      "--json"};
    const auto r = cli.Run(args);
    ASSERT_EQ(r.nExit, 1) << r.strErr;
    const auto j = nlohmann::json::parse(r.strOut);
    EXPECT_EQ(j["status"], -1003);
    const std::string message = j["message"];
    const std::size_t at = message.find("roughness is missing");
    ASSERT_NE(at, std::string::npos) << message;
    EXPECT_EQ(message.find("roughness is missing", at + 1), std::string::npos) << message;
    EXPECT_TRUE(j["pipe"].is_null());
    EXPECT_TRUE(j["service"].is_null());
    EXPECT_TRUE(j["max_velocity"].is_null());
    EXPECT_TRUE(j["max_drop_per_100m"].is_null());
    ASSERT_FALSE(j["candidates"].empty());
    for (const auto& c : j["candidates"]) {
        EXPECT_EQ(c["pass"], false);
        for (const char* verdict : {"velocity_pass", "drop_pass", "min_velocity_pass"})
            EXPECT_TRUE(c[verdict].is_null()) << c.dump();
    }
    const auto t = cli.Run(std::vector<std::string>(args.begin(), args.end() - 1));
    ASSERT_EQ(t.nExit, 1) << t.strErr;
    EXPECT_EQ(t.strOut.find("up to 0"), std::string::npos) << t.strOut;
    EXPECT_NE(t.strOut.find("criteria            - (no size could be calculated)"),
              std::string::npos)
        << t.strOut;
}

namespace {

// The line of the core's test: open tank to open tank, a 6 m flooded
// suction of 4 in pipe falling 2 m, 150 m of 3 in pipe rising 20 m: 18 m of
// static head. Water 998.2 kg/m3, 1.0016 mPa s, vapour pressure 2339.2 Pa.
const char* const kLine =
    "line,segment,length [m],diameter [mm],roughness [mm],elevation [m],density,viscosity [cP],"
    "pressure [kPa],outlet_pressure [kPa],vapour_pressure [Pa]\n"
    "P-101,suction,6,102.26,0.045,-2,998.2,1.0016,101.325,101.325,2339.2\n"
    "P-101,discharge,150,77.92,0.045,20,,,,,\n";
// The same pump in catalogue units: m3/h, m, %.
const char* const kPump = "volume_flow [m3/h],head [m],efficiency [%],npsh_required [m],speed\n"
                          "0,42,0,1.2,2900\n14.4,41,45,1.4,\n28.8,38.5,64,1.9,\n"
                          "43.2,34,72,2.8,\n57.6,27.5,70,4.2,\n72,19,62,6.3,\n";

} // namespace

TEST_F(PumpCli, PumpOnALineWithEighteenMetresOfStaticHead) {
    CTempDir::Write(dir.File("line.csv"), kLine);
    CTempDir::Write(dir.File("pump.csv"), kPump);
    const auto r = cli.Run({"pump", "line.csv", "--curve", "pump.csv", "--at", "1", "--json"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const auto j = nlohmann::json::parse(r.strOut);
    EXPECT_EQ(j["status"], 0);
    const double q = j["volume_flow"], h = j["head"];
    // The line's head at that flow by hand: 18 m + the two pipes' friction.
    EXPECT_NEAR(h, 18.0 + WaterFrictionHead(q, 0.10226, 6) + WaterFrictionHead(q, 0.07792, 150),
                0.01 * (h - 18.0));
    EXPECT_GT(q, 0.012); // between the catalogue's 43.2 and 57.6 m3/h
    EXPECT_LT(q, 0.016);
    const double eff = j["efficiency"];
    EXPECT_NEAR(j["power"].get<double>(), 998.2 * 9.80665 * q * h / eff, 1e-6);
    // NPSHa = (p_suction - p_v) / (rho g): p_suction = 101325 + rho g 2 - the
    // suction pipe's friction.
    const double ps = 101325.0 + 998.2 * 9.80665 * (2.0 - WaterFrictionHead(q, 0.10226, 6));
    EXPECT_NEAR(j["npsh_available"].get<double>(), (ps - 2339.2) / (998.2 * 9.80665), 0.01);
    EXPECT_NEAR(j["npsh_margin"].get<double>(),
                j["npsh_available"].get<double>() - j["npsh_required"].get<double>(), 1e-12);
    for (const char* key : {"volume_flow", "head", "efficiency", "power", "npsh_available",
                            "npsh_required", "npsh_margin", "status", "message"})
        EXPECT_TRUE(j.contains(key)) << key;
    // The same curve inline, in L/s: the same operating point.
    const auto inl = cli.Run({"pump", "line.csv", "--at", "1", "--json", "--points",
                              "volume_flow [L/s],head [m],efficiency,npsh_required [m]; "
                              "0,42,0,1.2; 4,41,0.45,1.4; 8,38.5,0.64,1.9; 12,34,0.72,2.8; "
                              "16,27.5,0.70,4.2; 20,19,0.62,6.3"});
    ASSERT_EQ(inl.nExit, 0) << inl.strErr;
    EXPECT_NEAR(nlohmann::json::parse(inl.strOut)["volume_flow"].get<double>(), q, 1e-12);
    // The report.
    const auto rep =
        cli.Run({"pump", "line.csv", "--curve", "pump.csv", "--at", "1", "--report", "check.html"});
    ASSERT_EQ(rep.nExit, 0) << rep.strErr;
    const std::string html = CTempDir::Read(dir.File("check.html"));
    EXPECT_NE(html.find("Pump check: P-101"), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
}

TEST_F(PumpCli, PumpThatCannotMeetTheLine) {
    // 45 m of rise: 43 m static against the pump's 42 m shut-off.
    std::string line = kLine;
    line.replace(line.find(",20,,,,,"), 8, ",45,,,,,");
    CTempDir::Write(dir.File("line.csv"), line);
    CTempDir::Write(dir.File("pump.csv"), kPump);
    const auto r = cli.Run({"pump", "line.csv", "--curve", "pump.csv", "--at", "1", "--json"});
    EXPECT_EQ(r.nExit, 1);
    const auto j = nlohmann::json::parse(r.strOut);
    EXPECT_EQ(j["status"], -1061);
    EXPECT_TRUE(j["volume_flow"].is_null());
    EXPECT_TRUE(j["head"].is_null());
    // At 75 % speed (2175 rpm) the shut-off head is 0.5625 x 42 = 23.625 m,
    // still above the 18 m static head: the pump runs at a smaller flow, with
    // a head between the two.
    CTempDir::Write(dir.File("line.csv"), kLine);
    const auto s = cli.Run(
        {"pump", "line.csv", "--curve", "pump.csv", "--at", "1", "--json", "--speed", "2175"});
    ASSERT_EQ(s.nExit, 0) << s.strErr;
    const auto k = nlohmann::json::parse(s.strOut);
    EXPECT_LT(k["head"].get<double>(), 23.625);
    EXPECT_GT(k["head"].get<double>(), 18.0);
}

TEST_F(PumpCli, PumpRefusesBadInput) {
    CTempDir::Write(dir.File("line.csv"), kLine);
    CTempDir::Write(dir.File("pump.csv"), kPump);
    CTempDir::Write(dir.File("two.csv"), "volume_flow,head\n0,40\n0.01,30\n");
    CTempDir::Write(dir.File("header.csv"),
                    std::string(kLine).substr(0, std::string(kLine).find('\n') + 1));
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* words;
    } cases[] = {
        {{"pump", "line.csv", "--curve", "missing.csv"}, 2, "cannot read the pump curve"},
        {{"pump", "line.csv", "--curve", "two.csv"}, 2, "three points"},
        {{"pump", "line.csv"}, 2, "--curve"},
        {{"pump", "line.csv", "--curve", "pump.csv", "--trim", "1.5"}, 2, "--trim"},
        // 42 m x (1e300 / 2900)^2 is past any double; 42 m x (1e-300)^2 is zero.
        {{"pump", "line.csv", "--curve", "pump.csv", "--speed", "1e300"},
         2,
         "--speed: the curve at that speed is not valid: pump curve point 1: the head"},
        {{"pump", "line.csv", "--curve", "pump.csv", "--trim", "1e-300"},
         2,
         "--trim: the trimmed curve is not valid: pump curve point 1: the head"},
        {{"pump", "line.csv", "--curve", "pump.csv", "--line", "P-999"}, 2, "no line \"P-999\""},
        {{"pump", "header.csv", "--curve", "pump.csv"}, 2, "header.csv: no rows"},
        {{"size", "header.csv"}, 2, "header.csv: no rows"},
    };
    for (const Case& k : cases) {
        const auto r = cli.Run(k.args);
        EXPECT_EQ(r.nExit, k.exit) << k.words << ": " << r.strErr;
        EXPECT_NE(r.strErr.find(k.words), std::string::npos) << r.strErr;
    }
    // A boundary outside the line: that line fails with its own status.
    const auto r = cli.Run({"pump", "line.csv", "--curve", "pump.csv", "--at", "3", "--json"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(nlohmann::json::parse(r.strOut)["status"], -1063);
}

TEST_F(PumpCli, SizeEverySegmentOfALineFile) {
    // 10 L/s on 0.045 mm walls: 3-1/2 in Sch 40 (the hand table); the
    // discharge on a 1 mm wall: 3-1/2 in has 54.0 kPa per 100 m, 4 in 27.6
    // (Colebrook, python3-fluids): 4 in.
    CTempDir::Write(dir.File("size.csv"),
                    "line,segment,length [m],diameter [mm],roughness [mm],elevation [m],density,"
                    "viscosity [cP],pressure [kPa],volume_flow [L/s]\n"
                    "P-101,suction,6,102.26,0.045,-2,998.2,1.0016,101.325,10\n"
                    "P-101,discharge,150,77.92,1,20,,,,\n");
    const auto r = cli.Run({"size", "size.csv", "--json"});
    ASSERT_EQ(r.nExit, 0) << r.strErr;
    const auto j = nlohmann::json::parse(r.strOut);
    ASSERT_EQ(j["segments"].size(), 2u);
    EXPECT_EQ(j["segments"][0]["pipe"], "3-1/2 in Sch 40");
    EXPECT_EQ(j["segments"][0]["segment"], "suction");
    EXPECT_EQ(j["segments"][1]["pipe"], "4 in Sch 40");
    EXPECT_EQ(j["segments"][1]["candidates"].size(), 23u);
    // A line given by its pressures has no flow to size for.
    CTempDir::Write(dir.File("line.csv"), kLine);
    const auto p = cli.Run({"size", "line.csv", "--json"});
    EXPECT_EQ(p.nExit, 1);
    EXPECT_EQ(nlohmann::json::parse(p.strOut)["status"], -1067);
}

TEST_F(PumpCli, AffinityLawsAtThreeQuarterSpeed) {
    // --speed 2175 on the 2900 rpm curve against the curve scaled by hand:
    // flows x 0.75 (m3/h: 0, 10.8, 21.6, 32.4, 43.2, 54), heads x 0.5625
    // (23.625, 23.0625, 21.65625, 19.125, 15.46875, 10.6875), NPSHr x 0.5625.
    CTempDir::Write(dir.File("line.csv"), kLine);
    CTempDir::Write(dir.File("pump.csv"), kPump);
    const auto bySpeed = cli.Run(
        {"pump", "line.csv", "--curve", "pump.csv", "--at", "1", "--json", "--speed", "2175"});
    const auto byHand =
        cli.Run({"pump", "line.csv", "--at", "1", "--json", "--points",
                 "volume_flow [m3/h],head [m],efficiency [%],npsh_required [m]; 0,23.625,0,0.675; "
                 "10.8,23.0625,45,0.7875; 21.6,21.65625,64,1.06875; 32.4,19.125,72,1.575; "
                 "43.2,15.46875,70,2.3625; 54,10.6875,62,3.54375"});
    ASSERT_EQ(bySpeed.nExit, 0) << bySpeed.strErr;
    ASSERT_EQ(byHand.nExit, 0) << byHand.strErr;
    const auto a = nlohmann::json::parse(bySpeed.strOut), b = nlohmann::json::parse(byHand.strOut);
    for (const char* key : {"volume_flow", "head", "efficiency", "npsh_required"})
        EXPECT_NEAR(a[key].get<double>(), b[key].get<double>(), 1e-9 * b[key].get<double>()) << key;
}

TEST_F(PumpCli, NpshOfAFloodedSuctionAndASuctionLift) {
    // Water from the database at 80 degC; the suction 6 m of 4 in pipe
    // falling 2 m (flooded) or rising 2 m (a lift): the same losses, the
    // NPSH available 4 m apart at the same flow. A shut-off head well above
    // the line's keeps the flow near the same on both.
    const char* head = "line,segment,length [m],pipe,roughness [mm],elevation [m],fluid,"
                       "temperature [degC],pressure [kPa],outlet_pressure [kPa]\n";
    CTempDir::Write(dir.File("flooded.csv"),
                    std::string(head) +
                        "H,suction,6,4 in Sch 40,0.045,-2,Water,80,101.325,101.325\n"
                        "H,discharge,150,3 in Sch 40,0.045,20,,,,\n");
    CTempDir::Write(dir.File("lift.csv"),
                    std::string(head) + "H,suction,6,4 in Sch 40,0.045,2,Water,80,101.325,101.325\n"
                                        "H,discharge,150,3 in Sch 40,0.045,16,,,,\n");
    CTempDir::Write(dir.File("pump.csv"), kPump);
    const auto f = cli.Run({"pump", "flooded.csv", "--curve", "pump.csv", "--at", "1", "--json"});
    const auto l = cli.Run({"pump", "lift.csv", "--curve", "pump.csv", "--at", "1", "--json"});
    ASSERT_EQ(f.nExit, 0) << f.strErr;
    ASSERT_EQ(l.nExit, 0) << l.strErr;
    const auto a = nlohmann::json::parse(f.strOut), b = nlohmann::json::parse(l.strOut);
    // The same 18 m of static head: the same operating point.
    EXPECT_NEAR(a["volume_flow"].get<double>(), b["volume_flow"].get<double>(), 1e-12);
    EXPECT_NEAR(a["npsh_available"].get<double>() - b["npsh_available"].get<double>(), 4.0, 1e-9);
    // The vapour pressure: water at 80 degC, 47.414 kPa (IAPWS-95), within 1 %.
    EXPECT_NEAR(a["vapour_pressure"].get<double>(), 47414.47, 0.01 * 47414.47);
    // By hand the lift's NPSHa: (101325 - 47414) / (rho g) - 2 - h_s, about
    // 5.64 - 2 - 0.15 = 3.5 m (rho g = 974 x 9.81, 6 m of 4 in at 13.4 L/s),
    // against about 3.2 m required at 13.4 L/s: under the 1 m margin.
    EXPECT_NEAR(b["npsh_available"].get<double>(), 3.5, 0.15);
    EXPECT_EQ(b["status"], 3030);
    EXPECT_LT(b["npsh_margin"].get<double>(), 1.0);
}

TEST_F(PumpCli, ABadLineFailsAloneAndTheOthersStillRun) {
    // P-101's discharge names a fitting the library does not have; P-102 is
    // the good line of the other tests.
    const std::string out =
        "line,segment,length [m],diameter [mm],roughness [mm],elevation [m],fittings,density,"
        "viscosity [cP],pressure [kPa],outlet_pressure [kPa],vapour_pressure [Pa]\n"
        "P-101,suction,6,102.26,0.045,-2,,998.2,1.0016,101.325,101.325,2339.2\n"
        "P-101,discharge,150,77.92,0.045,20,2 no-such-fitting,,,,,\n"
        "P-102,suction,6,102.26,0.045,-2,,998.2,1.0016,101.325,101.325,2339.2\n"
        "P-102,discharge,150,77.92,0.045,20,,,,,,\n";
    CTempDir::Write(dir.File("lines.csv"), out);
    CTempDir::Write(dir.File("pump.csv"), kPump);
    const auto r = cli.Run({"pump", "lines.csv", "--curve", "pump.csv", "--at", "1", "--json"});
    EXPECT_EQ(r.nExit, 1) << r.strErr;
    std::vector<nlohmann::json> objects;
    std::size_t start = 0;
    for (std::size_t end; (end = r.strOut.find('\n', start)) != std::string::npos; start = end + 1)
        objects.push_back(nlohmann::json::parse(r.strOut.substr(start, end - start)));
    ASSERT_EQ(objects.size(), 2u) << r.strOut;
    EXPECT_EQ(objects[0]["line"], "P-101");
    EXPECT_EQ(objects[0]["status"], -1);
    EXPECT_NE(objects[0]["message"].get<std::string>().find("no-such-fitting"), std::string::npos);
    EXPECT_EQ(objects[1]["line"], "P-102");
    EXPECT_EQ(objects[1]["status"], 0);
}
