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
    {"RedLight", "f5a7330c4d150e52"},   {"Arena", "64cd95ac43663492"},
    {"TugOfWar", "c7cafafea351d3a5"},   {"GlassBridge", "4c0863b77b58045e"},
    {"Dalgona", "ff23d9f965a1c095"},    {"Marbles", "dd72b2710be2de45"},
    {"FinalFight", "5ecde1c2a98d0122"}, {"GlassBridgeLong", "6a5eeff5c4ae8ad6"},
    {"MarblesFar", "8e39ef67bc5ed3c5"}, {"RedLightDusk", "d8061146f7b910b0"},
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
