// Each level scene, played by its bot from a fixed start, ends its first try on a pinned state hash (the
// scene, the frame, the preferences, every object's pose and active flag, the generator). A change that
// alters the simulation moves a hash: check that the change means to, then renew the value it prints.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bots/autoplay.h"
#include "levels/support/level_fixture.h"
#include "platform/replay/state_hash.h"

namespace cl::test {
namespace {

struct Golden {
    const char* scene;
    const char* hash;
};

// in slot order; seed 7, the bots' dice 7, "level" at the scene's slot, the boot chain's services loaded
// first
const Golden kGolden[] = {
    {"RedLight", "8896e117c78e1d38"},   {"Arena", "5cb52f09756e3b7a"},
    {"TugOfWar", "3811ff2e99756746"},   {"GlassBridge", "807c5e0dbe8e0cdb"},
    {"Dalgona", "bf2430973f39f7c2"},    {"Marbles", "368f16cfb23cc7c8"},
    {"FinalFight", "b9c9ca6307b376f8"}, {"GlassBridgeLong", "68466bd89378fcdb"},
    {"MarblesFar", "e845e8664388d206"}, {"RedLightDusk", "4cc817c3b0ff5900"},
};

class GoldenRun : public LevelScene, public ::testing::WithParamInterface<Golden> {};

TEST(GoldenRunTable, PinsEveryLevelSceneOfTheBuildListInSlotOrder) {
    std::vector<std::string> pinned;
    for (const Golden& g : kGolden) pinned.emplace_back(g.scene);
    EXPECT_EQ(pinned, level_scene_names()) << "a level scene without its hash here, or one in another slot";
}

TEST_P(GoldenRun, TheBotPlayedTryEndsOnItsPinnedHash) {
    const std::string scene = GetParam().scene;
    const std::vector<std::string> scenes = level_scene_names();
    const auto at = std::find(scenes.begin(), scenes.end(), scene);
    ASSERT_NE(at, scenes.end()) << scene << " is not a level scene of the build list";
    restart();
    prefs().delete_all();
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("level", static_cast<int>(at - scenes.begin()));
    load(scene);
    AutoplayOptions o;
    o.cycles = 0;
    o.seed = 7;
    Autoplay bots(engine(), o);
    ASSERT_TRUE(run_until(
        [&] {
            bots.tick();
            return bots.tries_done() > 0 || bots.failed();
        },
        300.0));
    ASSERT_FALSE(bots.failed()) << bots.why();
    EXPECT_TRUE(bots.last_try_won());
    const std::string hash = hash_text(state_hash(engine()));
    EXPECT_EQ(hash, GetParam().hash) << scene << " now ends on frame " << engine().time().frame << " with {\""
                                     << scene << "\", \"" << hash << "\"},";
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenRun, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<Golden>& i) {
                             return std::string(i.param.scene);
                         });

}  // namespace
}  // namespace cl::test
