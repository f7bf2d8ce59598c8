// dravik-cli size and pump run as processes.
#include "../cli/CliRunner.h"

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
