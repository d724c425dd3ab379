/*
 * Tests the arena level, where the player and computer fighters kick each other's health bars down
 * until the clock runs out. ArenaScene loads the full level and starts it through the UI. Two
 * small scenes written as JSON text put a few fighters at known distances, so that targets and
 * kick timing can be checked without the level flow; those tests set GmRun by hand in place of the
 * start button. Wins are followed on to the coins they pay and to the one-time dialog. Two tests
 * also feed in bad scene data and expect the load to fail with a message naming the fault.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/health_bar.h"
#include "levels/arena/drav_l2_player_cont.h"
#include "levels/arena/lvl2_player_ai.h"
#include "levels/support/level_fixture.h"
#include "menus/onenable_dialog.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/haptics.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace cl::test {
namespace {

class ArenaScene : public LevelScene {
protected:
    // Looked up afresh on each call, so it stays right after a reload; the scene must hold a
    // Drav_L2_PlayerCont, because the result is dereferenced unchecked.
    Drav_L2_PlayerCont& pc() { return *engine().find_object_of_type<Drav_L2_PlayerCont>(); }
    // Each call builds a new list, so a fighter that has been destroyed drops out and an index can
    // mean someone else after a fall.
    std::vector<lvl2playerAi*> fighters() { return engine().find_objects_of_type<lvl2playerAi>(); }
    // start button, countdown, guide: returns once play runs
    void start_arena() {
        // An ASSERT in a helper leaves the helper and not the test, so after a failure here the
        // calling test still runs on.
        ASSERT_TRUE(press("UiManager.btnstart2"));
        ASSERT_TRUE(run_until([&] { return shown(ui().level1Guide); }, 8.0));
        ASSERT_TRUE(press("UiManager.offlevel2Guide"));
        ASSERT_TRUE(pc().GmRun);
    }
    // runs round a square and kicks at each corner: the fighters chase, the slowest fall behind
    bool fight_while_moving(double max_seconds) {
        const glm::vec2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const double began = engine().time().game;
        // The time is looked at once a round, and a round takes 1.2 + 0.7 = 1.9 s. With a limit of
        // 60 the last round therefore starts at about 58.9 s and ends near 60.8 s.
        for (int k = 0; engine().time().game - began < max_seconds; ++k) {
            joystick(dirs[k % 4].x, dirs[k % 4].y);
            run(1.2);
            // The stick is released before the kick because moving ends the kicking.
            joystick(0, 0);
            press("Drav_L2_PlayerCont.kicking");
            run(0.7);
            // A loss and running out of time both give false; a caller who must tell them apart
            // has to look at die.
            if (pc().win || pc().die) return pc().win;
        }
        return false;
    }
};

TEST_F(ArenaScene, FightersStandStillBeforePlayThenWalkToTheirNearestOtherFighterAndKick) {
    load("Arena");
    std::vector<glm::vec3> at_start;
    for (auto* f : fighters()) at_start.push_back(f->transform().position());
    ASSERT_GE(at_start.size(), 5u);
    ASSERT_TRUE(press("UiManager.btnstart2"));
    run(3.0);
    for (std::size_t i = 0; i < at_start.size(); ++i)
        EXPECT_EQ(fighters()[i]->transform().position(), at_start[i]) << "no one moves before play";

    ASSERT_TRUE(run_until([&] { return shown(ui().level1Guide); }, 8.0));
    ASSERT_TRUE(press("UiManager.offlevel2Guide"));
    // One frame is enough for each fighter to pick a target, and short enough that the starting
    // positions still hold for the check below.
    frames(1);
    std::vector<GameObject*> everyone = engine().find_objects_with_tag("Player");
    for (std::size_t i = 0; i < fighters().size(); ++i) {
        lvl2playerAi* f = fighters()[i];
        ASSERT_TRUE(f->mainplayer) << f->game_object().name;
        EXPECT_NE(f->mainplayer.get(), &f->game_object()) << "a fighter never targets itself";
        float nearest = 1e9f;
        for (GameObject* o : everyone)
            if (o != &f->game_object())
                nearest = std::min(nearest, glm::distance(o->transform().position(), at_start[i]));
        // Distances are compared rather than objects, so two neighbours that are equally near both
        // pass; the 0.05 covers what anyone moved in that one frame.
        EXPECT_NEAR(glm::distance(f->mainplayer->transform().position(), at_start[i]), nearest, 0.05f)
            << f->game_object().name;
    }
    ASSERT_TRUE(run_until([&] { return fighters()[0]->stay; }, 6.0))
        << "the first fighter reaches the player";
    EXPECT_LE(fighters()[0]->ag->remaining_distance(), fighters()[0]->reach);
    // By the time the first fighter stands in reach, the player's bar must already have lost
    // something, which shows that arriving leads to a kick.
    EXPECT_LT(pc().img->fill_amount(), 1.0f);
}

TEST_F(ArenaScene, APlayerWhoNeverKicksIsBeatenAndTheLosePanelFollowsSevenSecondsLater) {
    load_services();
    load("Arena");
    start_arena();
    ASSERT_TRUE(run_until([&] { return pc().die; }, 60.0));
    // The clock must have more than 3 s left at the death, so this loss comes from the fighters
    // and not from the time.
    EXPECT_GT(ui().t, 3.0f) << "the level time outlasts an idle player";
    EXPECT_FALSE(pc().win);
    EXPECT_EQ(ui().result, LevelResult::lost);
    const double died = engine().time().game;
    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 8.0));
    // The wait is measured in game time from the frame in which the death was seen, with 0.1 s of
    // slack.
    EXPECT_NEAR(engine().time().game - died, 7.0, 0.1);
    EXPECT_FALSE(ui().startcount);
    EXPECT_FALSE(shown(ui().winpanel)) << "the clock reaching 0 after the death wins nothing";
    // This runs past the moment the clock would have reached zero, when a player still standing
    // would have won.
    run(ui().t + 1.0);
    EXPECT_FALSE(pc().win);
}

// One press of KICK at GO and the stick never touched: the fighters stop short of a player who stands,
// so its kicks find no one, and it falls long before the clock. The bot, which runs and kicks, wins.
TEST_F(ArenaScene, APlayerWhoOnlyKicksLosesOnMostSeedsWhileTheBotWins) {
    int lazy_wins = 0;
    int bot_wins = 0;
    const int seeds[] = {1, 2, 3, 4, 5};
    for (const int seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Both halves of a round restart with the same seed, so the idle player and the bot begin
        // from the same random state.
        restart_seeded(static_cast<std::uint64_t>(seed));
        prefs().set_int("level", 1);
        prefs().set_int("isfirsttime", 1);
        load("Arena");
        start_arena();
        ASSERT_TRUE(press("Drav_L2_PlayerCont.kicking"));
        ASSERT_TRUE(run_until([&] { return pc().win || pc().die; }, 60.0));
        // A bool adds as 0 or 1, so the sum is the number of seeds won.
        lazy_wins += pc().win;

        restart_seeded(static_cast<std::uint64_t>(seed));
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", 1);
        // With 1 stored the one-time dialog counts as already shown, so it does not come up over
        // the win panel.
        prefs().set_int("isfirsttime", 1);
        load("Arena");
        bot_wins += bot_wins_a_try(seed, 120.0);
    }
    EXPECT_LE(lazy_wins, 1);
    EXPECT_EQ(bot_wins, 5);
}

// The fighters made to crowd in: wider bodies that stop inside the player's, so every step pushes.
TEST_F(ArenaScene, AStillPlayerIsNeitherShovedAcrossTheArenaNorPushedIntoTheFloor) {
    // The changes are made to a parsed copy of the scene, which is then loaded as text, so the
    // scene file itself stays as it is.
    nlohmann::json scene = scene_file("Arena");
    nlohmann::json* everyone = object_in(scene, "Fighters");
    ASSERT_TRUE(everyone);
    for (auto& f : (*everyone)["children"])
        for (auto& comp : f["components"]) {
            // The name check keeps the player's own body unchanged. A box 0.9 wide reaches 0.45
            // from its centre, so with a stopping distance of 0.7 a fighter facing the player
            // overlaps a body wider than 0.5.
            if (f["name"] != "Player" && comp["type"] == "BoxCollider") comp["size"] = {0.9, 1.8, 0.9};
            if (comp["type"] == "NavMeshAgent") comp["stopping_distance"] = 0.7;
        }
    load_json(scene.dump());
    start_arena();
    const glm::vec3 start = pc().transform().position();
    float farthest = 0.0f;
    float lowest = start.y;
    // The function always returns false, so it can serve as a run_until condition that merely
    // measures. In the first run it stands before the || so that every frame is measured, the one
    // of the death included.
    const auto watch = [&] {
        const glm::vec3 p = pc().transform().position();
        // This distance leaves out the height, which is followed separately through the lowest y.
        farthest = std::max(farthest, glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z)));
        lowest = std::min(lowest, p.y);
        return false;
    };
    run_until([&] { return watch() || pc().die; }, 60.0);
    ASSERT_TRUE(pc().die) << "the fighters came and kicked";
    run_until(watch, 6.0);  // the fallen body, with fighters still about
    EXPECT_LT(farthest, 0.25f);
    EXPECT_GT(lowest, start.y - 0.02f);
}

// Two computer fighters next to each other and the player far off: each first goes for the other.
constexpr const char* kPair = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "NavMeshSurface", "size": [30, 0.2, 30]},
                                                             {"type": "BoxCollider", "size": [30, 0.2, 30]}]},
  {"name": "KickButton", "components": [{"type": "Animator", "states": ["attention"], "default_state": "attention"}]},
  {"name": "Player", "tag": "Player", "position": [0, 0, -9], "components": [
     {"type": "Rigidbody", "use_gravity": false, "freeze_rotation": true},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "Drav_L2_PlayerCont", "thisRigidbody": "Player", "buttonAnimator": "KickButton"}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]},
  {"name": "A", "tag": "Player", "position": [0, 0, 0], "components": [
     {"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "NavMeshAgent", "speed": 2.0, "stopping_distance": 0.9},
     {"type": "lvl2playerAi", "retargetTime": RETARGET}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]},
  {"name": "B", "tag": "Player", "position": [0, 0, 1.5], "components": [
     {"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "NavMeshAgent", "speed": 2.0, "stopping_distance": 0.9},
     {"type": "lvl2playerAi", "retargetTime": RETARGET}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]}
]})";

TEST_F(ArenaScene, FightersWithImpossibleValuesAreRefusedWhenTheSceneLoads) {
    struct Case {
        const char* slot;
        const char* fields;
        const char* named;
        // A case that names no type is about the fighter itself; the one for the walking agent
        // gives its own.
        const char* type = "lvl2playerAi";
    };
    const Case cases[] = {
        {R"("retargetTime": RETARGET)", R"("retargetTime": -1)", "retargetTime"},
        {R"("retargetTime": RETARGET)", R"("reach": 0)", "reach"},
        {R"("retargetTime": RETARGET)", R"("playerDamageMin": 0.5, "playerDamageMax": 0.1)",
         "playerDamageMin"},
        {R"("retargetTime": RETARGET)", R"("fighterDamageMin": -0.1)", "fighterDamageMin"},
        {R"("stopping_distance": 0.9)", R"("stopping_distance": 0.9, "repath_distance": -1)",
         "repath_distance", "NavMeshAgent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        restart();
        std::string scene = kPair;
        const std::string slot = c.slot;
        // The search goes on from at + 1 because a replacement may begin with the very text it
        // replaces, as in the stopping_distance case. Starting again from the same place would
        // find it for ever.
        for (auto at = scene.find(slot); at != std::string::npos; at = scene.find(slot, at + 1))
            scene.replace(at, slot.size(), c.fields);
        // This fills the placeholders the case left in place, since a bare RETARGET is not valid
        // JSON; 8 is the length of that word. The 0 put in does not contain the word, so the loop
        // ends.
        for (auto at = scene.find("RETARGET"); at != std::string::npos; at = scene.find("RETARGET"))
            scene.replace(at, 8, "0");
        // If the load succeeds the text stays empty and neither name is found in it, so a scene
        // that is wrongly accepted fails the test.
        std::string error;
        try {
            load_json(scene);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(c.type), std::string::npos) << error;
    }
}

TEST_F(ArenaScene, FightersOnEachOtherTurnToSomeoneElseAfterTheirRetargetTime) {
    struct Case {
        // Kept as text because it is pasted into the JSON; 0 stands for a fighter that never
        // changes its target.
        const char* retarget;
        bool turns;
    };
    for (const Case c : {Case{"0", false}, Case{"3.0", true}}) {
        SCOPED_TRACE(testing::Message() << "retargetTime " << c.retarget);
        restart();
        std::string scene = kPair;
        for (auto at = scene.find("RETARGET"); at != std::string::npos; at = scene.find("RETARGET"))
            scene.replace(at, 8, c.retarget);
        load_json(scene);
        pc().GmRun = true;
        GameObject* player = engine().find("Player");
        frames(2);
        // A and B stand 1.5 apart while the player is 9 away from one and 10.5 from the other, so
        // each must choose its neighbour first.
        for (auto* f : fighters())
            ASSERT_NE(f->mainplayer.get(), player) << "the nearest is the other fighter";
        // The two steps lie on either side of the 3 s limit: about 2.8 s have passed at the first
        // check and about 3.2 s at the second.
        run(2.8);
        for (auto* f : fighters()) EXPECT_NE(f->mainplayer.get(), player) << "not before its time";
        run(0.4);
        for (auto* f : fighters()) EXPECT_EQ(f->mainplayer.get() == player, c.turns);
        // Six more seconds are time for two further changes of target; a fighter that has turned
        // to the player must still be on it.
        run(6.0);
        for (auto* f : fighters())
            EXPECT_EQ(f->mainplayer.get() == player, c.turns) << "the player is never given up on";
    }
}

// The arena is slot 1; the one-time dialog pays the first win there, every other win pays at once.
struct WinCase {
    // This becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int isfirsttime;
    bool dialog;
};

class ArenaWin : public ArenaScene, public ::testing::WithParamInterface<WinCase> {};

TEST_P(ArenaWin, AFightingPlayerWhoKeepsMovingWinsWhenTheClockReachesZeroAndIsPaidFiftyOnce) {
    const WinCase c = GetParam();
    load_services();
    prefs().set_int("level", 1);
    prefs().set_int("PlayerCoins", 120);
    prefs().set_int("isfirsttime", c.isfirsttime);
    load("Arena");
    start_arena();
    ASSERT_TRUE(fight_while_moving(60.0));
    // The win has to come from the clock running out, with health still left, and not from felling
    // every fighter.
    EXPECT_LE(ui().t, 0.0f);
    EXPECT_GT(pc().img->fill_amount(), 0.0f);
    run(0.5);
    for (auto* f : fighters()) EXPECT_TRUE(f->ag->is_stopped) << "fighters stop once time is up";
    ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 5.0));
    auto* dialog = engine().find_object_of_type<Onenable_Dialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(dialog->characterunlock_panel), c.dialog);
    run(6.0);
    if (c.dialog) {
        // Six seconds with the panel open must leave the wallet at 120; it is the press on OK that
        // owns the dialog and the unlocked character.
        EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 120) << "the dialog's OK pays";
        EXPECT_FALSE(pc().WinCashAnimImg->enabled());
        ASSERT_TRUE(press("Onenable_Dialog.Ok"));
        EXPECT_FALSE(shown(dialog->characterunlock_panel));
        EXPECT_EQ(prefs().get_int("isfirsttime", 0), 1);
        EXPECT_EQ(prefs().get_int("SelectedCharacter", 0), 1);
        EXPECT_EQ(prefs().get_int("CharacterOwned_1", 0), 1);
        restart();  // the keys were saved, not only written
        EXPECT_EQ(prefs().get_int("CharacterOwned_1", 0), 1);
        return;
    }
    // Without the dialog the win pays by itself, 120 + 50 = 170, and those six seconds are enough
    // for the whole count-up.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 170);
    EXPECT_TRUE(pc().WinCashAnimImg->enabled());
    EXPECT_TRUE(shown(ui().Coins_Attraction));
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaWin,
                         ::testing::Values(WinCase{"FirstWinShowsTheDialog", 0, true},
                                           WinCase{"LaterWinsPayAtOnce", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaScene, TheDialogsOkPaysFiftyCoins) {
    load_services();
    prefs().set_int("level", 1);
    prefs().set_int("PlayerCoins", 10);
    load("Arena");
    // The panel is opened by hand, with no fight won, so the 50 coins can come from the dialog's
    // OK alone; 10 + 50 gives the 60 below.
    ui().winpanel->set_active(true);
    ASSERT_TRUE(press("Onenable_Dialog.Ok"));
    run(5.0);
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 60);
    EXPECT_TRUE(pc().WinCashAnimImg->enabled());
}

// The win panel's "$$$" badge pulses to 1.2 times its size about its centre: even then it leaves the
// "+50" that flies to the wallet uncovered.
TEST_F(ArenaScene, TheCashBadgeNeverCoversTheCoinAward) {
    load("Arena");
    ui().winpanel->set_active(true);
    ui().Coins_Attraction->set_active(true);
    GameObject* cash = engine().find("Canvas/WinPanel/CashAnim");
    GameObject* award = engine().find("Canvas/CoinsAttraction/Text");
    ASSERT_TRUE(cash && award);
    glm::vec4 c = cash->get_component<RectTransform>()->screen_rect();
    // The rectangle is x, y, width, height. Growing it to 1.2 times about its centre moves the
    // corner back by a tenth of the size: a badge 100 wide at x 200 becomes 120 wide at x 190.
    c = {c.x - c.z * 0.1f, c.y - c.w * 0.1f, c.z * 1.2f, c.w * 1.2f};
    const glm::vec4 a = award->get_component<RectTransform>()->screen_rect();
    // Two rectangles overlap when their spans cross in both directions; with strict comparisons,
    // edges that just touch do not count.
    const bool overlap = c.x < a.x + a.z && a.x < c.x + c.z && c.y < a.y + a.w && a.y < c.y + c.w;
    EXPECT_FALSE(overlap) << "$$$ at y " << c.y << ".." << c.y + c.w << ", +50 at y " << a.y << ".."
                          << a.y + a.w;
}

// A player and one fighter, close enough to touch; no level flow.
constexpr const char* kDuel = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "NavMeshSurface", "size": [20, 0.2, 20]},
                                                             {"type": "BoxCollider", "size": [20, 0.2, 20]}]},
  {"name": "KickButton", "components": [{"type": "Animator", "states": ["attention"], "default_state": "attention"}]},
  {"name": "Stick", "components": [{"type": "Joystick"}]},
  {"name": "Player", "tag": "Player", "components": [
     {"type": "Rigidbody", "use_gravity": false, "freeze_rotation": true},
     {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.95, 0]},
     {"type": "Animator"},
     {"type": "Drav_L2_PlayerCont", "thisRigidbody": "Player", "joystick": "Stick",
      "buttonAnimator": "KickButton"}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]},
  {"name": "Dummy", "tag": "Player", "position": [0, 0, 1.2], "components": [
     {"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
     {"type": "BoxCollider", "size": [0.9, 1.8, 0.9], "center": [0, 0.95, 0]},
     {"type": "Animator"},
     {"type": "NavMeshAgent", "speed": 0.0},
     {"type": "lvl2playerAi"}],
   "children": [{"name": "Shadow"}, {"name": "Bar", "children": [{"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]}]}]}
]})";

// Starts every test with the player already touching the one fighter and free to kick, so a single
// call of kicking() lands.
class Duel : public ArenaScene {
protected:
    void SetUp() override {
        ArenaScene::SetUp();
        load_json(kDuel);
        pc().GmRun = true;
        joystick(0.0f, 1.0f);  // walks into the fighter: the last one touched is the one kicked
        run(0.3);
        joystick(0.0f, 0.0f);
        frames(2);
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // fighter to kick.
        ASSERT_EQ(pc().enemplayer.get(), engine().find("Dummy"));
    }
    // The fighter is dereferenced unchecked, so this must not be called once it has fallen and
    // been removed.
    lvl2playerAi& dummy() { return *engine().find("Dummy")->get_component<lvl2playerAi>(); }
    float dummy_health() { return dummy().img->fill_amount(); }
};

TEST_F(Duel, EachLandedKickTakesAFifthEverySixTenthsAndTheSixthFellsAFullBar) {
    pc().kicking();
    // The first kick lands within the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(dummy_health(), 0.8f);
    pc().kicking();  // pressing again while kicking changes nothing
    EXPECT_FLOAT_EQ(dummy_health(), 0.8f);
    // Two presses give a single pulse, so the second one did not start a kicking of its own.
    EXPECT_EQ(engine().system<Haptics>()->pulses(), std::vector<std::string>{"selection"});
    int kicks = 1;
    // The limit of ten ends the loop if the fighter never falls.
    while (!dummy().die && kicks < 10) {
        const float before = dummy_health();
        run(0.55);
        EXPECT_FLOAT_EQ(dummy_health(), before) << "no kick lands sooner than 0.6 s after the last";
        // The next kick has to land between 0.55 and 0.75 s after the last one; the wait stops on
        // the frame in which the bar drops, so each round is timed from a real hit.
        ASSERT_TRUE(run_until([&] { return dummy_health() < before; }, 0.2));
        ++kicks;
        frames(1);
    }
    EXPECT_EQ(kicks, 6) << "five subtractions of 0.2 leave a little";
    EXPECT_TRUE(dummy().die);
    run(1.1);
    EXPECT_EQ(engine().find("Dummy"), nullptr) << "a fallen fighter goes 1 s later";
}

TEST_F(Duel, AKickPressedSoonAfterMovingKeepsOneKickEverySixTenths) {
    pc().kicking();
    // This stops well inside the 0.6 s between two kicks, so the routine from the first press is
    // still waiting when the second press comes.
    run(0.2);
    joystick(0.0f, -0.01f);  // a nudge ends the kicking after the current step
    frames(1);
    joystick(0.0f, 0.0f);
    EXPECT_FALSE(pc().stay);
    pc().kicking();  // while the first routine still waits
    EXPECT_FLOAT_EQ(dummy_health(), 0.8f) << "the press joins the running kick instead of kicking at once";
    // Counted from the first press, kicks fall at 0, 0.6 and 1.2 s, and this run ends at about 1.4
    // s. Three kicks take 1.0 down to 0.4.
    run(1.2);
    // one routine: kicks 0.6 s apart, two in 1.2 s; two routines would have emptied the bar
    EXPECT_NEAR(dummy_health(), 0.4f, 0.001f);
}

TEST_F(Duel, AKickOutOfReachStillPlaysAndBuzzesButLandsNothing) {
    engine().find("Dummy")->transform().set_position({0, 0, 3.0f});
    // The frames let the game notice that the two no longer touch, which is what clears kick.
    frames(2);
    EXPECT_FALSE(pc().kick);
    pc().kicking();
    frames(1);
    EXPECT_FLOAT_EQ(dummy_health(), 1.0f);
    EXPECT_EQ(engine().system<Haptics>()->pulses().size(), 1u);
    // rfind with position 0 can match at the very start alone, so this asks whether the state's
    // name begins with "kick".
    EXPECT_EQ(engine().find("Player")->get_component<Animator>()->current_state().rfind("kick", 0), 0u);
}

TEST_F(Duel, AFighterAtTheEdgeOfReachKicksOncePerSixTenths) {
    GameObject* player = engine().find("Player");
    player->get_component<Drav_L2_PlayerCont>()->GmRun = true;
    // Target and flag are set by hand so that the fighter attacks at once, without first having to
    // choose and reach someone.
    dummy().mainplayer = player;
    dummy().findit = true;
    float last = pc().img->fill_amount();
    int hits = 0;
    // the fighter is put in and out of reach every other frame for 3 s
    for (int f = 0; f < 180; ++f) {
        const glm::vec3 p = player->transform().position();
        // Frames 0 and 1 put the fighter 0.9 away, frames 2 and 3 put it 1.4 away, and so on. The
        // offset is taken from where the player is now, so it holds even if the player has been
        // pushed.
        dummy().transform().set_position(p + glm::vec3(0, 0, (f / 2) % 2 ? 1.4f : 0.9f));
        frames(1);
        if (pc().img->fill_amount() < last) ++hits;
        last = pc().img->fill_amount();
    }
    // At one kick per 0.6 s, 3 s hold five gaps and so at most six kicks, counting the one at the
    // start. A new routine for every return into reach would give many more.
    EXPECT_LE(hits, 6) << "one kick routine, however often the reach flickers";
    EXPECT_GE(hits, 3);
}

TEST_F(Duel, TheFacingSurvivesTheFrameThatEndsAPickUpPause) {
    engine().set_time_scale(0.0f);
    frames(2);
    const glm::quat before = engine().find("Player")->transform().rotation();
    joystick(1.0f, 0.0f);
    frames(1);
    const glm::quat q = engine().find("Player")->transform().rotation();
    // With time stopped a frame lasts zero game seconds, and a movement divided by that would
    // spoil the rotation. The facing must come through this frame unchanged.
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_EQ(q, before);
    frames(2);
    EXPECT_EQ(engine().time().scale, 1.0f) << "moving ends the pause";
}

TEST_F(Duel, TheKickButtonAnimatesAgainFiveSecondsAfterTheLastPress) {
    pc().kicking();
    EXPECT_FALSE(pc().buttonAnimator->enabled());
    // 4.9 s and then 0.2 s more put one check on each side of the 5 s mark.
    run(4.9);
    EXPECT_FALSE(pc().buttonAnimator->enabled());
    run(0.2);
    EXPECT_TRUE(pc().buttonAnimator->enabled());
}

// Bad designer data is refused when the scene loads, with the object and what is wrong.
struct BadArena {
    const char* name;
    std::string scene;
    // A piece of the expected error text, searched for inside the whole message, so the rest of
    // the wording may change.
    const char* message;
};

class ArenaData : public ArenaScene, public ::testing::WithParamInterface<BadArena> {};

TEST_P(ArenaData, IsRefusedOnLoad) {
    try {
        load_json(GetParam().scene);
        // Reached when the load throws nothing. An exception of another type than SceneError is
        // not caught here and fails the test as well.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// the duel with the last occurrence of `from` replaced (the fighter's part comes last)
std::string duel_with(const std::string& from, const std::string& to) {
    std::string s = kDuel;
    const auto at = s.rfind(from);
    // If the text is not found the duel comes back unchanged; that scene loads, so a pattern that
    // no longer fits makes the test fail instead of passing unnoticed.
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// Each case breaks one thing and leaves the JSON valid: the frame loses its fill image, the
// fighter takes the player's name, or the link to the button's animator gives way to an unrelated
// field.
INSTANTIATE_TEST_SUITE_P(
    Arena, ArenaData,
    ::testing::Values(BadArena{"FighterWithoutItsBar",
                               duel_with(R"({"name": "Frame", "children": [
     {"name": "Fill", "components": [{"type": "Image"}]}]})",
                                         R"({"name": "Frame"})"),
                               "health bar"},
                      BadArena{"TwoFightersWithOneName",
                               duel_with(R"("name": "Dummy")", R"("name": "Player")"), "distinct names"},
                      BadArena{"NoKickButtonAnimator",
                               duel_with(R"("buttonAnimator": "KickButton")", R"("moveSpeed": 200.0)"),
                               "buttonAnimator"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cl::test
