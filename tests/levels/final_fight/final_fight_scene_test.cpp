/*
 * Plays the FinalFight scene through simulated taps, drags, axes and button presses, and checks
 * the run, the food, the fight and its result. The usual order is load, then start_run() for the
 * countdown and the guide, then reach_the_boss() for the run up the track, and after that kicks or
 * plain waiting. The player's bar is the state that ties the phases together: food fills it during
 * the run and the boss drains it in the fight, so several tests set it directly to force or rule
 * out a result. Parameterised classes on the same fixture cover steering, a double knock-out and
 * the layout of the two bars.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "flow/health_bar.h"
#include "levels/cameras/endcamfollow.h"
#include "levels/final_fight/endplayerctr.h"
#include "levels/final_fight/enemfight.h"
#include "levels/support/level_fixture.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/ui_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace cl::test {
namespace {

class FinalFight : public LevelScene {
protected:
    // The accessors look the component up at the time of the call, so they follow a new load; a
    // reference kept by a test belongs to the scene it was taken from.
    endplayerctr& player() { return the<endplayerctr>(); }
    enemfight& boss() { return the<enemfight>(); }
    Image& health() { return *health_image(player().game_object(), 2); }
    Image& boss_health() { return *health_image(boss().game_object(), 1); }
    float x() { return player().transform().position().x; }
    // The press and the release get a frame apiece, so the game has a step in which the pointer is
    // down and another in which it is up again.
    void tap() {
        engine().input().pointer_down(UiSystem::to_screen({540.0f, 900.0f}));
        frames(1);
        engine().input().pointer_up();
        frames(1);
    }
    // the tap, the 3-2-1-GO countdown and the guide's button: returns once the run is under way
    void start_run() {
        // An ASSERT that fails in here leaves this helper but not the test that called it, so a
        // countdown that hangs shows up again in the caller's later checks.
        tap();
        ASSERT_TRUE(run_until([&] { return player().isguide; }, 6.0));
        EXPECT_FALSE(player().gamerun) << "the guide waits for its button";
        ASSERT_TRUE(press("endplayerctr.disablelevel7Guide"));
        ASSERT_TRUE(player().gamerun);
    }
    // Gives false when the runner has not stopped following the track within 30 seconds; callers
    // assert on it, since the fight checks mean nothing before that point.
    bool reach_the_boss() {
        return run_until([&] { return player().stopfolow; }, 30.0);
    }
};

TEST_F(FinalFight, ATapCountsDownThenTheGuideStartsARunThatNeverStartsTheLevelClock) {
    load_services();
    load("FinalFight");
    EXPECT_TRUE(shown(ui().startpanel));
    run(1.0);
    EXPECT_FALSE(player().gamerun) << "nothing runs before the tap";
    tap();
    EXPECT_FALSE(shown(ui().startpanel));
    std::string seen;
    ASSERT_TRUE(run_until(
        [&] {
            const std::string& t = player().countertext->text;
            // The text is polled, so its last character is added only when it differs from the one
            // added before. "3", "2", "1" and "GO" therefore collect as "321O", with the O
            // standing for the whole of GO.
            if (!t.empty() && (seen.empty() || seen.back() != t.back())) seen += t.back();
            return player().isguide;
        },
        6.0));
    EXPECT_EQ(seen, "321O");
    EXPECT_TRUE(shown(player().Guide));
    // Here the guide is dismissed by a tap on the screen, where start_run() presses its button, so
    // both ways into the run are covered.
    tap();  // on the guide: the run begins
    EXPECT_TRUE(shown(player().playercanvas));
    EXPECT_TRUE(shown(ui().pausebutton));
    EXPECT_TRUE(ui().LevelText->enabled());
    EXPECT_FALSE(shown(player().Guide));
    const float z0 = player().transform().position().z;
    run(2.0);
    // At 0.16 m a step of 0.02 s the runner does 8 m/s, which is 16 m in the two seconds; the
    // tolerance of 0.3 m is a little under two steps.
    EXPECT_NEAR(player().transform().position().z - z0, 2.0f * player().speedForward, 0.3f);
    EXPECT_FALSE(ui().startcount);
}

// A drag moves the runner across by the drag since the last step; it never leaves [-4.5, 3].
struct Steer {
    const char* name;
    float drag_x;  // reference pixels, from the middle of the screen
    bool keys;     // steer with A / D (the device axes) instead
    // The range the runner must end in. The edge cases make it narrow: a 900 pixel drag to the
    // right has to finish between 2.5 and 3.0, so stopping early fails as well as leaving the
    // track.
    float min_x, max_x;
};

class FinalFightSteer : public FinalFight, public ::testing::WithParamInterface<Steer> {};

TEST_P(FinalFightSteer, KeepsTheRunnerOnTheTrack) {
    const Steer s = GetParam();
    load("FinalFight");
    start_run();
    Input& in = engine().input();
    if (s.keys) {
        // With keys only the sign of drag_x counts: it picks a full axis of 1 or -1, held for
        // three seconds so that the runner has time to reach the edge.
        in.set_device_axes(glm::vec2(s.drag_x > 0 ? 1.0f : -1.0f, 0.0f));
        run(3.0);
        // Dropping the axes first means the standstill check below sees a released key, while in
        // the drag branch the pointer is still down.
        in.set_device_axes(std::nullopt);
    } else {
        in.pointer_down(UiSystem::to_screen({540.0f, 900.0f}));
        frames(2);
        for (int k = 1; k <= 30; ++k) {
            // Thirty equal moves spread the drag over thirty frames, 2 pixels a frame for the
            // short drag and 30 for the long ones. From 540 a long drag ends at 1440 or -360,
            // beyond the sides of the screen, so the track limit has to stop the runner.
            in.pointer_move(UiSystem::to_screen({540.0f + s.drag_x * k / 30.0f, 900.0f}));
            frames(1);
        }
        run(1.0);  // held still: no further move
    }
    const float held = x();
    run(0.5);
    EXPECT_FLOAT_EQ(x(), held) << "holding still does not move the runner";
    in.pointer_up();
    // The small slack is for rounding, because the edge cases use the track limits themselves as
    // bounds.
    EXPECT_GE(x(), s.min_x - 1e-4f);
    EXPECT_LE(x(), s.max_x + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FinalFight, FinalFightSteer,
                         ::testing::Values(Steer{"ShortDragRight", 60.0f, false, 0.2f, 2.9f},
                                           Steer{"LongDragRightStopsAtTheEdge", 900.0f, false, 2.5f, 3.0f},
                                           Steer{"LongDragLeftStopsAtTheEdge", -900.0f, false, -4.5f, -4.0f},
                                           Steer{"KeyHeldLeft", -1.0f, true, -4.5f, -4.4f},
                                           Steer{"KeyHeldRight", 1.0f, true, 2.9f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalFight, FoodOnTheWayIsEatenAndAddsItsShareToThePowerBar) {
    load_services();
    load("FinalFight");
    start_run();
    // line the next two items up with the runner
    GameObject* food = engine().find("Food/Food_00");
    GameObject* next = engine().find("Food/Food_01");
    ASSERT_TRUE(food && next);
    // Both items take the runner's current x and a fixed height but keep their own z, so they are
    // met at their usual distance along the run without any steering.
    for (GameObject* f : {food, next}) f->transform().set_position({x(), 0.45f, f->transform().position().z});
    const float before = player().powerbar->fill_amount();
    ASSERT_TRUE(run_until([&] { return engine().find("Food/Food_01") == nullptr; }, 10.0));
    // The rise must equal two shares, so the test also fails if an item is missed or a third one
    // is eaten before Food_01 disappears.
    EXPECT_NEAR(player().powerbar->fill_amount(), before + 2 * endplayerctr::kFoodShare, 1e-5f);
    EXPECT_EQ(player().powerbar.get(), &health()) << "the food eaten is the health of the fight";
    EXPECT_TRUE(sound("eating") && sound("eating")->is_playing());
}

TEST_F(FinalFight, TheBossFallsAtTheTenthKickAndTheWinPanelPaysSevenSecondsLater) {
    load_services();
    prefs().set_int("PlayerCoins", 20);
    load("FinalFight");
    start_run();
    health().set_fill_amount(1.0f);  // enough to outlast any boss
    ASSERT_TRUE(reach_the_boss());
    EXPECT_TRUE(shown(player().fightpanel));
    EXPECT_TRUE(boss().fight);
    EXPECT_LT(glm::distance(player().transform().position(), boss().transform().position()), 1.2f);
    ASSERT_TRUE(press("endplayerctr.kicking"));
    // The press itself counts as the first kick, and `last` is read after it. Nothing presses
    // again in the loop, so nine more drops of the boss's bar must follow from that one press to
    // make ten.
    int kicks = 1;
    float last = boss_health().fill_amount();
    ASSERT_TRUE(run_until(
        [&] {
            if (boss_health().fill_amount() < last) ++kicks;
            last = boss_health().fill_amount();
            return boss().die;
        },
        10.0));
    EXPECT_EQ(kicks, 10);
    EXPECT_TRUE(player().win);
    EXPECT_FALSE(player().die);
    EXPECT_FALSE(boss().fight);
    const double won = engine().time().game;
    ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 8.0));
    EXPECT_NEAR(engine().time().game - won, 7.0, 0.1);
    run(5.0);
    // The purse started at 20, so the win is worth 50; the five seconds before this leave the
    // panel time to pay it out.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 70);
    EXPECT_FALSE(shown(ui().losepanel));
}

// Never steered, the runner eats only what happens to lie in its lane, and the bar it starts with is no
// match for the boss even with every kick from the first moment. The bot steers into the food and wins.
TEST_F(FinalFight, AKickerWhoNeverSteersLosesOnMostSeedsWhileTheBotWins) {
    int lazy_wins = 0;
    int bot_wins = 0;
    const int seeds[] = {1, 2, 3, 4, 5};
    for (const int seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Both halves of the loop restart with the same seed, so the runner that is not steered
        // and the bot face the same random draws.
        restart_seeded(static_cast<std::uint64_t>(seed));
        load("FinalFight");
        start_run();
        ASSERT_TRUE(reach_the_boss());
        ASSERT_TRUE(press("endplayerctr.kicking"));
        // Either result ends the wait; the bool is then added as 0 or 1. A try with no result in
        // 20 seconds fails here instead of passing as a loss.
        ASSERT_TRUE(run_until([&] { return player().win || player().die; }, 20.0));
        lazy_wins += player().win;

        restart_seeded(static_cast<std::uint64_t>(seed));
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", 6);
        load("FinalFight");
        bot_wins += bot_wins_a_try(seed);
    }
    // One lucky run in five is tolerated for the player who does not steer, while the bot has to
    // win on all five seeds.
    EXPECT_LE(lazy_wins, 1);
    EXPECT_EQ(bot_wins, 5);
}

// No kick is pressed after the gate, so the boss's hits alone must empty whatever bar the run
// left. The boss's win and the player's death are two flags for the same result and are checked
// together.
TEST_F(FinalFight, APlayerWhoNeverKicksLosesToTheBoss) {
    load_services();
    load("FinalFight");
    start_run();
    ASSERT_TRUE(reach_the_boss());
    ASSERT_TRUE(run_until([&] { return player().die; }, 30.0));
    EXPECT_TRUE(boss().win);
    EXPECT_FALSE(boss().fight);
    EXPECT_FALSE(player().win);
    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 8.0));
    EXPECT_FALSE(ui().startcount);
    EXPECT_FALSE(shown(ui().winpanel));
}

class FinalFightOutcome : public FinalFight, public ::testing::WithParamInterface<bool> {};

TEST_P(FinalFightOutcome, BarsThatEmptyInTheSameStepMakeOneResult) {
    load_services();
    load("FinalFight");
    start_run();
    ASSERT_TRUE(reach_the_boss());
    const bool hud = GetParam();
    // Taken away only after the boss is reached, since the start and the run use the HUD. The
    // frame that follows lets the removal settle before the bars are emptied.
    if (!hud) engine().destroy(&ui().game_object());  // the fight alone decides, without the level flow
    frames(1);
    // Both bars are set between two frames, so the next step finds them empty together and the
    // order of the fighters' updates has to settle on one winner.
    boss_health().set_fill_amount(0.0f);
    health().set_fill_amount(0.0f);
    // Eight seconds outlast the seven between the end of the fight and its panel, so a second
    // result that came late would still be caught.
    run(8.0);
    EXPECT_NE(player().win, player().die) << "won or lost, never both";
    EXPECT_NE(boss().die, boss().win);
    if (hud) {
        // Asked only when the HUD was kept, because ui() has no object to return once it has been
        // destroyed.
        EXPECT_NE(shown(ui().winpanel), shown(ui().losepanel));
    }
}

INSTANTIATE_TEST_SUITE_P(FinalFight, FinalFightOutcome, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "WithTheHud" : "WithoutAHud");
});

// The two bars over the fighters, as the main camera shows them on the reference screen, drawn apart at
// every frame of the fight, won or lost: the player stands within a metre of the boss and both bars face the
// camera.
class FinalFightBars : public FinalFight, public ::testing::WithParamInterface<bool> {
protected:
    // the bar's rectangle in reference pixels; false when it is hidden or behind the camera
    bool drawn_at(Image& bar, glm::vec4& r) {
        const Camera* cam = Camera::main_camera();
        if (!cam || !bar.enabled() || !bar.game_object().active_in_hierarchy()) return false;
        // The projection uses the reference aspect and the same width and height go to
        // world_image_rect, so the rectangle comes out in reference pixels. It holds x, y, width
        // and height, and is to be read only after a true result.
        const glm::mat4 vp =
            cam->projection_matrix(Camera::kScreenWidth / Camera::kScreenHeight) * cam->view_matrix();
        return world_image_rect(bar, vp, Camera::kScreenWidth, Camera::kScreenHeight, r);
    }
};

TEST_P(FinalFightBars, ThePlayersAndTheBosssHealthBarsNeverOverlap) {
    const bool kicks = GetParam();
    load_services();
    load("FinalFight");
    start_run();
    if (kicks) health().set_fill_amount(1.0f);
    ASSERT_TRUE(reach_the_boss());
    int both = 0;
    std::ostringstream first;
    auto apart = [&] {
        glm::vec4 a, b;
        // A frame in which either bar is not drawn has nothing to compare and is left out of the
        // count.
        if (!drawn_at(health(), a) || !drawn_at(boss_health(), b)) return;
        ++both;
        // The rectangles overlap when they cross on both axes. The comparisons are strict, so bars
        // that merely touch are apart: one from 100 with width 200 and one from 300 give 300 <
        // 300, which is false.
        const bool overlap = a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
        // Only the first overlap is written down, so a failure names one moment rather than a long
        // run of frames.
        if (overlap && first.str().empty())
            first << "at " << engine().time().game << " s: player (" << a.x << ", " << a.y << ", " << a.z
                  << " x " << a.w << "), boss (" << b.x << ", " << b.y << ", " << b.z << " x " << b.w << ")";
    };
    // the kicker presses again as the hint hand comes back, as a player does
    ASSERT_TRUE(run_until(
        [&] {
            if (kicks && !player().kick) press("endplayerctr.kicking");
            apart();
            return shown(ui().winpanel) || shown(ui().losepanel);
        },
        40.0));
    EXPECT_EQ(shown(ui().winpanel), kicks);
    // Guards against an empty pass: if the bars were hidden or behind the camera, no overlap could
    // be found and the check below would hold for nothing.
    EXPECT_GT(both, 60) << "both bars on screen for the fight";
    EXPECT_TRUE(first.str().empty()) << "the bars overlap " << first.str();
}

INSTANTIATE_TEST_SUITE_P(FinalFight, FinalFightBars, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Won" : "Lost"); });

TEST_F(FinalFight, APlayerWithAnEmptyBarAtTheGateLosesThereWithoutAFight) {
    load("FinalFight");
    start_run();
    // emptied just before the gate, past the last food
    ASSERT_TRUE(run_until([&] { return player().transform().position().z > 80.0f; }, 20.0));
    health().set_fill_amount(0.0f);
    ASSERT_TRUE(run_until([&] { return player().winlevel; }, 5.0));
    frames(2);
    EXPECT_TRUE(player().die);
    // Measured once the loss is decided. The same distance two seconds later shows that the runner
    // did not go on towards the boss.
    const float gap = glm::distance(player().transform().position(), boss().transform().position());
    run(2.0);
    EXPECT_FLOAT_EQ(glm::distance(player().transform().position(), boss().transform().position()), gap)
        << "no run up to the boss";
    EXPECT_FALSE(shown(player().fightpanel));
    EXPECT_FALSE(boss().fight);
}

TEST_F(FinalFight, TheFollowCameraTrailsTheRunWithItsSmoothingThenTheFightViewTakesOver) {
    load("FinalFight");
    endcamfollow& cam = the<endcamfollow>();
    start_run();
    run(3.0);
    // 0.1 of the way each 0.02 s step behind a runner doing 0.16 m a step: a steady lag of 1.44 m
    const float lag = player().transform().position().z + cam.offset.z - cam.transform().position().z;
    // When the lag is steady, the runner adds 0.16 m and the camera closes a tenth of the sum: 0.9
    // * (1.44 + 0.16) = 1.44. A changed speed or smoothing moves this figure.
    EXPECT_NEAR(lag, 0.16f * 0.9f / 0.1f, 0.1f);
    ASSERT_TRUE(reach_the_boss());
    run(3.0);
    EXPECT_LT(glm::distance(cam.transform().position(), player().campos->transform().position()), 0.01f);
}

TEST_F(FinalFight, TheHintHandComesBackTwoSecondsAfterTheLastKickPress) {
    load("FinalFight");
    start_run();
    health().set_fill_amount(1.0f);
    ASSERT_TRUE(reach_the_boss());
    EXPECT_FALSE(shown(player().Animated_hand)) << "not before the first press";
    player().kicking();
    // The checks at 1.9 and 2.1 seconds stand on either side of the two second wait.
    run(1.9);
    EXPECT_FALSE(shown(player().Animated_hand));
    run(0.2);
    EXPECT_TRUE(shown(player().Animated_hand));
    player().kicking();  // pressing again only hides it and restarts the wait
    EXPECT_FALSE(shown(player().Animated_hand));
    // The second press comes 2.1 seconds after the first, so this check falls at 3.6, before the
    // restarted wait would end at 4.1.
    run(1.5);
    EXPECT_FALSE(shown(player().Animated_hand));
}

}  // namespace
}  // namespace cl::test
