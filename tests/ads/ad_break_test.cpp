// Ad breaks against the level flow: a break that outlives its scene, and the timed break that waits
// for a calm moment of play.
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_fixture.h"
#include "platform/ui/button.h"

namespace cl::test {
namespace {

using AdBreak = AdScene;

TEST_F(AdBreak, AResumeBreakDuringNextsWaitLeavesTheNextLevelRunning) {
    services_with_ads_loaded();
    level(0);
    ASSERT_TRUE(start_level());
    finish_try(true);
    frames(1);
    ASSERT_TRUE(watch_to_the_end());  // the win panel's own interstitial
    ASSERT_TRUE(press("UiManager.nextlvl"));
    run(0.5);
    ads().set_app_state(false);
    ads().set_app_state(true);
    frames(1);
    ASSERT_TRUE(overlay_up()) << "the resume break begins under the loading panel";
    ASSERT_TRUE(run_until([&] { return scene() == level_scene_names()[1]; }, 5.0));
    ASSERT_TRUE(run_until([&] { return !overlay_up(); }, 5.0));
    ASSERT_TRUE(watch_to_the_end());
    EXPECT_EQ(engine().time().scale, 1.0f) << "the win panel's pause stays with the win panel's scene";
}

}  // namespace
}  // namespace cl::test

namespace cl::test {
namespace {

// The timed break keeps its 30 s interval but waits for calm play: never over the start panel, the
// guide, the countdown or a result panel, nor in the first 5 s of play.
TEST_F(AdBreak, TheTimedBreakWaitsForCalmPlay) {
    // seconds after the level's first frame at which the player presses start; slot 0 then shows the
    // camera guide (4 s), the countdown (5 s) and the tap guide
    for (double start_at : {40.0, 20.0, 26.5, 24.0}) {
        SCOPED_TRACE(start_at);
        services_with_ads_loaded();
        level(0);
        UiManager& u = ui();
        double played = -1.0, break_at = -1.0;
        for (double now = 0.0; now < start_at + 45.0 && break_at < 0.0; now += kFrame) {
            if (now >= start_at && shown(u.startpanel))
                u.startpanel->get_component_in_children<Button>()->click();
            if (shown(u.level1Guide)) u.level1Guide->get_component_in_children<Button>()->click();
            frames(1);
            if (played < 0.0 && play_started()) played = now;
            const bool busy =
                shown(u.startpanel) || shown(u.Guide) || shown(u.Counter) || shown(u.level1Guide);
            if (shown(facade().AdBreak)) {
                break_at = now;
                EXPECT_FALSE(busy) << "a break over the level's start at " << now;
            }
        }
        ASSERT_GE(played, 0.0);
        ASSERT_GE(break_at, 0.0) << "the break still comes once play is calm";
        EXPECT_GE(break_at - played, 5.0 - 2 * kFrame) << "not in the first 5 s of play";
        if (played + 5.0 < 30.0) {
            EXPECT_NEAR(break_at, 30.0, 0.1) << "calm play keeps the interval";
        }
        run_until([&] { return !overlay_up() && !ads().suspends_game(); }, 20.0);
    }
}

// The dusk level: a player who keeps the stick pushed through the break loses no time and no try to it.
TEST_F(AdBreak, TheClockAndTheTriesStandStillBehindTheBreakWhateverTheStickDoes) {
    services_with_ads_loaded();
    level(9);
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(run_until([&] { return shown(facade().AdBreak); }, 40.0));
    frames(1);
    const float clock = ui().t;
    joystick(0.0f, 1.0f);
    ASSERT_TRUE(run_until([&] { return !shown(facade().AdBreak); }, 4.0));
    EXPECT_FLOAT_EQ(ui().t, clock);
    EXPECT_FALSE(ui().result != LevelResult::none) << "no try is lost behind the card";
    EXPECT_EQ(prefs().get_int(keys::live, 0), 0);
    joystick(0.0f, 0.0f);
}

}  // namespace
}  // namespace cl::test
