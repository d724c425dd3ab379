#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levels/arena/lvl2_player_ai.h"
#include "levels/support/level_fixture.h"
#include "platform/scene/engine.h"

namespace cl::test {
namespace {

class ArenaBot : public LevelScene {
protected:
    int fighters_standing() {
        int n = 0;
        for (lvl2playerAi* f : engine().find_objects_of_type<lvl2playerAi>()) n += !f->die;
        return n;
    }
    void load_arena(std::uint64_t seed, float damage_scale) {
        restart_seeded(seed);
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", 1);
        prefs().set_int("isfirsttime", 1);
        nlohmann::json scene = scene_file("Arena");
        for (auto& f : (*object_in(scene, "Fighters"))["children"])
            for (auto& comp : f["components"])
                if (comp["type"] == "lvl2playerAi")
                    for (const char* key : {"playerDamageMin", "playerDamageMax"})
                        comp[key] = comp[key].get<float>() * damage_scale;
        load_json(scene.dump());
    }
};

// The level's draws and the bot's dice both vary: on the real fighters, and on fighters that hit three
// times as hard, the bot wins its first try. On the real ones it wins by fighting as well as running;
// against the harder hitters its bar soon runs low and it only runs.
TEST_F(ArenaBot, WinsItsFirstTryWhateverTheDrawsAndKicksFightersDown) {
    for (const float damage_scale : {1.0f, 3.0f}) {
        int fallen = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "damage x" << damage_scale << ", seed " << seed);
            load_arena(seed, damage_scale);
            const int before = fighters_standing();
            EXPECT_TRUE(bot_wins_a_try(seed * 7919, 120.0));
            fallen += before - fighters_standing();
        }
        if (damage_scale == 1.0f) {
            EXPECT_GT(fallen, 0) << "a bot that only runs never kicks anyone down";
        }
    }
}

}  // namespace
}  // namespace cl::test
