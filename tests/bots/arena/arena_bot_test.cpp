/*
 * Plays the arena level with its bot, first in the real scene and then in a small one built to
 * make kicks miss. The real scene's JSON is changed in memory before it loads, and a try is judged
 * by its win and by how many fighters stand before and after it. In the small scene the test calls
 * the bot's steering itself, once per poll, and watches one fighter's health bar. In both, the
 * engine is searched only after the scene has loaded.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bots/arena/arena_bot.h"
#include "levels/arena/drav_l2_player_cont.h"
#include "levels/arena/lvl2_player_ai.h"
#include "levels/support/level_fixture.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace cl::test {
namespace {

class ArenaBotPlay : public LevelScene {
protected:
    // A fighter counts while its die flag is false. One that the search no longer finds also drops
    // out, so the difference between two calls is the number that fell.
    int fighters_standing() {
        int n = 0;
        for (lvl2playerAi* f : engine().find_objects_of_type<lvl2playerAi>()) n += !f->die;
        return n;
    }
    // The preferences go in after the restart and before the load, so the scene's components start
    // with them in place. Level 1 is the Arena's slot, counted from 0.
    void load_arena(std::uint64_t seed, float damage_scale) {
        restart_seeded(seed);
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", 1);
        prefs().set_int("isfirsttime", 1);
        nlohmann::json scene = scene_file("Arena");
        // Both ends of the damage range grow by the same factor, so 2 to 4 would become 6 to 12 at
        // a scale of 3. Each lvl2playerAi here must spell out both keys: indexing a missing one
        // inserts null, and get<float>() throws on that.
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
TEST_F(ArenaBotPlay, WinsItsFirstTryWhateverTheDrawsAndKicksFightersDown) {
    for (const float damage_scale : {1.0f, 3.0f}) {
        // Summed over the six seeds, so a single try won without a fall does not fail the test.
        int fallen = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "damage x" << damage_scale << ", seed " << seed);
            load_arena(seed, damage_scale);
            const int before = fighters_standing();
            // The multiplier keeps the bot's dice off the number that seeds the level: seed 2
            // gives the level 2 and the bot 15838.
            EXPECT_TRUE(bot_wins_a_try(seed * 7919, 120.0));
            fallen += before - fighters_standing();
        }
        if (damage_scale == 1.0f) {
            EXPECT_GT(fallen, 0) << "a bot that only runs never kicks anyone down";
        }
    }
}

// A stands against the player without quite touching it, and the last fighter the player touched, B, is
// out of reach: kicks at A land nowhere until the bot sees A's bar hold and steps into A.
constexpr const char* kNearMiss = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "NavMeshSurface", "size": [30, 0.2, 30]},
                                                             {"type": "BoxCollider", "size": [30, 0.2, 30]}]},
  {"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}], "children": [
     {"name": "Joystick", "rect": [60, 1420, 400, 400], "components": [{"type": "Image"}, {"type": "Joystick"}]},
     {"name": "KickButton", "rect": [700, 1500, 300, 300], "components": [
        {"type": "Image"}, {"type": "Button", "on_click": ["Drav_L2_PlayerCont.kicking"]},
        {"type": "Animator", "states": ["attention"], "default_state": "attention"}]}]},
  {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, 0], "components": [
     {"type": "Rigidbody", "use_gravity": false, "freeze_rotation": true},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "Drav_L2_PlayerCont", "thisRigidbody": "Player", "buttonAnimator": "Canvas/KickButton",
      "joystick": "Canvas/Joystick", "moveSpeed": 200, "maxX": 9, "maxZ": 9}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]},
  {"name": "A", "tag": "Player", "position": [0.64, 0, 0], "components": [
     {"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "NavMeshAgent", "speed": 0.0, "stopping_distance": 0.9},
     {"type": "lvl2playerAi", "playerDamageMin": 0, "playerDamageMax": 0}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]},
  {"name": "B", "tag": "Player", "position": [-8, 0, 8], "components": [
     {"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "NavMeshAgent", "speed": 0.0, "stopping_distance": 0.9},
     {"type": "lvl2playerAi"}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]}
]})";

// The boxes of the player and A are 0.6 wide and their centres 0.64 apart, which leaves a gap of
// 0.04. A has speed 0 and cannot close it, so the bot has to. B stands about 11.3 away.
TEST_F(ArenaBotPlay, KicksThatDoNotLandSendItIntoTheTargetAgain) {
    load_json(kNearMiss);
    frames(1);
    auto& pc = *engine().find_object_of_type<Drav_L2_PlayerCont>();
    pc.GmRun = true;
    pc.enemplayer = engine().find("B");
    Image* a_bar = engine().find("A")->get_component<lvl2playerAi>()->img.get();
    ASSERT_TRUE(a_bar);
    cl::ArenaBot bot(pc);
    BotHands hands(engine());
    Random dice(1);
    BotContext c{engine(), hands, dice, false};
    // The bot steers before the bar is read, so a kick that lands ends the wait at the next poll
    // at the latest. The result of the wait is not needed, as the check below reads the bar again.
    run_until(
        [&] {
            bot.steer(c);
            return a_bar->fill_amount() < 1.0f;
        },
        3.0);
    EXPECT_LT(a_bar->fill_amount(), 1.0f) << "the kicks went on landing on no one";
}

}  // namespace
}  // namespace cl::test
