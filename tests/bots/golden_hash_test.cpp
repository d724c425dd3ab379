// Each level scene, played by its bot from a fixed start, ends its first try on a pinned state hash (the
// scene, the frame, the preferences, every object's pose and active flag, the generator). A change that
// alters the simulation moves a hash: check that the change means to, then renew the value it prints.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "bots/autoplay.h"
#include "levels/support/level_fixture.h"
#include "platform/replay/state_hash.h"

namespace cl::test {
namespace {

// seed 7, the bots' dice 7, "level" at the scene's slot, the boot chain's services loaded first
const std::map<std::string, std::string> kGolden = {
    {"RedLight", "f6109d7d9bb125c3"},   {"Arena", "e171f7e12fecebe9"},
    {"TugOfWar", "f79eb909500a144f"},   {"GlassBridge", "49ec8dd6ddcd8140"},
    {"Dalgona", "ff23d9f965a1c095"},    {"Marbles", "dd72b2710be2de45"},
    {"FinalFight", "5ecde1c2a98d0122"}, {"GlassBridgeLong", "a390097f43d08ced"},
    {"MarblesFar", "8e39ef67bc5ed3c5"}, {"RedLightDusk", "b545208e96c7ed75"},
};

class GoldenRun : public LevelScene {};

TEST_F(GoldenRun, EveryLevelSceneEndsItsBotPlayedTryOnItsPinnedHash) {
    const std::vector<std::string> scenes = level_scene_names();
    for (std::size_t slot = 0; slot < scenes.size(); ++slot) {
        const std::string& scene = scenes[slot];
        SCOPED_TRACE(scene);
        restart();
        prefs().delete_all();
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", static_cast<int>(slot));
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
        const auto pinned = kGolden.find(scene);
        EXPECT_TRUE(pinned != kGolden.end() && pinned->second == hash)
            << scene << " now ends on frame " << engine().time().frame << " with {\"" << scene << "\", \""
            << hash << "\"},";
    }
}

}  // namespace
}  // namespace cl::test
