// The played session of scenarios/ads-session.txt (boot, menu, shop, a won level, Next) under each ad
// fault switch: the road and the coins come out the same, only the ads and what they pay differ.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// One ad condition and its expected outcome: `line` is the script command that sets it, and
// `ads_pay` says whether full-screen ads should earn anything under it.
struct Switch {
    const char* name;
    const char* line;
    bool ads_pay;
};

class AdSession : public ::testing::TestWithParam<Switch> {};

TEST_P(AdSession, PlaysBootToNextWithTheSameRoadAndCoins) {
    const auto dir = std::filesystem::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "scenarios";
    std::ifstream in(dir / "ads-session.txt");
    std::stringstream session;
    session << in.rdbuf();
    TempDir data;
    const auto script = data.path() / "session.txt";
    // The switch line goes first so that it is in force before the session's own commands. The
    // unnamed stream closes at the end of this statement, so the script is complete on disk before
    // the game starts.
    std::ofstream(script) << GetParam().line << "\n" << session.str();
    // The same seed in each case makes the runs comparable, and the fresh data folder keeps coins
    // and ownership from carrying over.
    ChildProcess game({CHALKLINE_BINARY, "--headless", "--seed", "1", "--data-dir",
                       (data.path() / "d").string(), "--script", script.string()});
    std::vector<std::string> lines;
    ASSERT_EQ(game.finish(&lines), 0);
    nlohmann::json last;
    // With exceptions off, a line that is not JSON parses to a discarded value and fails
    // is_object(), so plain replies are skipped and the last state dump wins.
    for (const std::string& l : lines)
        if (auto j = nlohmann::json::parse(l, nullptr, false); j.is_object() && j.contains("scene")) last = j;
    ASSERT_TRUE(last.is_object());
    EXPECT_EQ(last["scene"], "GlassBridge");
    EXPECT_EQ(last["prefs"].value("PlayerCoins", 0), 50);
    EXPECT_EQ(last["prefs"].value("CharacterOwned_1", 0), GetParam().ads_pay ? 1 : 0);
    EXPECT_EQ(last["ads"]["showing"], nullptr);
    // full-screen impressions (a display failure still leaves the banners paying)
    int paid = 0;
    // Each true condition adds 1. An event without a format counts as full-screen, since its
    // default "" differs from "Banner".
    for (const auto& e : last["events"])
        paid += e["name"] == "ad_impression_paid" && e["params"].value("ad_format_", "") != "Banner";
    if (GetParam().ads_pay) {
        EXPECT_GT(paid, 3);
    } else {
        EXPECT_EQ(paid, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySwitch, AdSession,
                         ::testing::Values(Switch{"ads_on", "ads fail none", true},
                                           Switch{"no_fill", "ads fill 0", false},
                                           Switch{"load_fails", "ads fail load", false},
                                           Switch{"display_fails", "ads fail show", false},
                                           Switch{"no_network", "ads network off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cl::test
