// The level flow every level runs inside, played on each level scene of the build list: a new level gets
// these for free once its scene carries the shared HUD.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/support/level_fixture.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

class LevelFlow : public LevelScene, public ::testing::WithParamInterface<std::string> {
protected:
    // the scene of this test at its own slot, after the boot chain's services
    void load_level(int coins = 0, int levelno = 0) {
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("isfirsttime", 1);  // the arena's one-time dialog is its own tests' business
        prefs().set_int("level", slot());
        prefs().set_int("levelno", levelno);
        prefs().set_int("PlayerCoins", coins);
        load(GetParam());
    }
    int slot() const {
        const auto names = level_scene_names();
        return static_cast<int>(std::find(names.begin(), names.end(), GetParam()) - names.begin());
    }
    int wallet() { return prefs().get_int("PlayerCoins", 0); }
    // a key pressed and let go, as a keyboard does
    void key(const std::string& name) {
        engine().input().key_down(name);
        frames(1);
        engine().input().key_up(name);
        frames(1);
    }
};

TEST_P(LevelFlow, FirstFrameShowsTheLevelNumberAndTheWalletAndWaitsForStart) {
    load_level(230, 4);
    EXPECT_EQ(ui().LevelText->text, "LEVEL 5");
    EXPECT_EQ(ui().Coins_text->text, "230");
    EXPECT_TRUE(shown(ui().startpanel));
    EXPECT_FALSE(shown(ui().pausebutton));
    EXPECT_FALSE(ui().startcount);
    EXPECT_EQ(event_names().back(), "level_no_5_start");
    const float t = ui().t;
    run(2.0);
    EXPECT_FLOAT_EQ(ui().t, t) << "the clock waits for the start button";
}

// the level number is traced every frame: an hour of play must not write it 200,000 times unless asked to
TEST_P(LevelFlow, TheFrameByFrameLevelLineIsWrittenOnlyWithDebug) {
    load_level(0, 4);
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        log::set_debug(debug);
        log::take_recent();
        frames(30);
        int lines = 0;
        for (const LogLine& l : log::take_recent()) lines += l.text == "5";
        EXPECT_EQ(lines, debug ? 30 : 0);
    }
    log::set_debug(false);
}

TEST_P(LevelFlow, StartRunsTheClockAndThePlayer) {
    load_level();
    ASSERT_TRUE(start_level());
    EXPECT_TRUE(shown(ui().gameplaypanel));
    EXPECT_TRUE(shown(ui().pausebutton));
    EXPECT_TRUE(ui().LevelText->enabled());
    if (auto* p = engine().find_object_of_type<LevelPlayer>()) {
        EXPECT_TRUE(p->running());
    }
    const float t = ui().t;
    run(1.0);
    if (LevelPlayer* p = level_player(); p && !p->uses_level_clock()) {
        EXPECT_FLOAT_EQ(ui().t, t) << "a level with its own clock leaves the flow's clock alone";
        EXPECT_FALSE(ui().startcount);
        return;
    }
    EXPECT_NEAR(ui().t, t - 1.0f, 0.05f);
}

TEST_P(LevelFlow, PauseStopsTheClockUntilResumed) {
    load_level();
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    frames(1);
    EXPECT_EQ(engine().time().scale, 0.0f);
    const float t = ui().t;
    run(1.0);
    EXPECT_FLOAT_EQ(ui().t, t);
    LevelPlayer* own_clock = level_player();
    if (own_clock && own_clock->uses_level_clock()) own_clock = nullptr;
    if (own_clock) {
        EXPECT_FALSE(own_clock->running()) << "the pause panel halts the level's own play";
    }
    ASSERT_TRUE(press("UiManager.Resume_Game"));
    run(0.5);
    if (own_clock) {
        EXPECT_TRUE(own_clock->running());
        EXPECT_FALSE(ui().startcount) << "resuming does not start a clock the level does not use";
    } else {
        EXPECT_LT(ui().t, t);
    }
    EXPECT_EQ(event_names().back(), "pause_resume_btn_clicked");
}

TEST_P(LevelFlow, AWinPaysFiftyAndNextLoadsTheFollowingSlot) {
    load_level(100, 3);
    ASSERT_TRUE(start_level());
    finish_try(true);
    finish_try(false);  // a later result of the same try is ignored
    EXPECT_FALSE(shown(ui().losepanel));
    run(5.0);
    EXPECT_EQ(wallet(), 150);
    // read as a new start of the game would after a kill at the win panel
    EXPECT_EQ(PrefsStore(data_.path()).get_int("PlayerCoins", 0), 150) << "the counted coins are on disk";
    ASSERT_TRUE(press("UiManager.nextlvl"));
    EXPECT_TRUE(shown(ui().Loading));
    ASSERT_TRUE(run_until_scene_change(3.0));
    EXPECT_EQ(prefs().get_int("level", -1), (slot() + 1) % 10);
    EXPECT_EQ(prefs().get_int("levelno", -1), 4);
    EXPECT_EQ(scene(), level_scene_names()[static_cast<std::size_t>((slot() + 1) % 10)]);
}

TEST_P(LevelFlow, TheThirdLostTryMovesOnToTheNextSlot) {
    load_level();
    for (int live = 1; live <= 3; ++live) {
        SCOPED_TRACE(live);
        ASSERT_TRUE(start_level());
        finish_try(false);
        frames(1);
        // the retries left after this one, and the button says where the last one leads
        EXPECT_EQ(ui().losepanel->find_child("Tries/Count")->get_component<Label>()->text,
                  std::to_string(3 - live));
        EXPECT_EQ(ui().losepanel->find_child("Retry/Text")->get_component<Label>()->text,
                  live < 3 ? "RETRY" : "NEXT LEVEL");
        ASSERT_TRUE(press("UiManager.btn_retry"));
        ASSERT_TRUE(run_until_scene_change(3.0));
        frames(1);
        EXPECT_EQ(prefs().get_int("live", -1), live % 3);
        EXPECT_EQ(scene(),
                  level_scene_names()[static_cast<std::size_t>(live < 3 ? slot() : (slot() + 1) % 10)]);
    }
    EXPECT_EQ(wallet(), 0) << "a lost level pays nothing";
}

// whatever a level's own routines do to the time scale once the player has chosen, the scene is left
TEST_P(LevelFlow, RetryAndNextLeaveTheSceneEvenWhenTheGameIsPausedAgain) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "next" : "retry");
        load_level();
        ASSERT_TRUE(start_level());
        finish_try(won);
        frames(1);
        ASSERT_TRUE(press(won ? "UiManager.nextlvl" : "UiManager.btn_retry"));
        frames(1);
        engine().set_time_scale(0.0f);
        ASSERT_TRUE(run_until_scene_change(3.0));
        engine().set_time_scale(1.0f);
    }
}

// a player without a mouse: Enter on the start panel and the guides, Esc to pause and resume, and Enter,
// Tab, Space and the arrows on the result panels and the pause menu
TEST_P(LevelFlow, TheKeyboardReachesEveryButtonOfTheFlow) {
    load_level();
    key("return");
    ASSERT_TRUE(run_until(
        [&] {
            if (shown(ui().level1Guide)) key("return");
            return play_started();
        },
        20.0))
        << "the clock never started";
    key("escape");
    EXPECT_TRUE(shown(ui().pausePanel));
    EXPECT_EQ(engine().time().scale, 0.0f);
    key("escape");
    EXPECT_FALSE(shown(ui().pausePanel));
    EXPECT_EQ(engine().time().scale, 1.0f);

    struct Ending {
        const char* name;
        bool paused, won;
        std::vector<std::string> keys;
        std::string scene_after;  // empty: this level again
    };
    const std::string next = level_scene_names()[static_cast<std::size_t>((slot() + 1) % 10)];
    for (const Ending& e :
         {Ending{"next", false, true, {"return"}, next}, Ending{"retry", false, false, {"tab", "space"}, ""},
          Ending{"home", false, false, {"tab", "tab", "return"}, "MainMenu"},
          Ending{"home from pause", true, false, {"escape", "down", "down", "return"}, "MainMenu"}}) {
        SCOPED_TRACE(e.name);
        load_level();
        ASSERT_TRUE(start_level());
        if (!e.paused) finish_try(e.won);
        frames(1);
        for (const std::string& k : e.keys) key(k);
        ASSERT_TRUE(run_until_scene_change(3.0));
        EXPECT_EQ(scene(), e.scene_after.empty() ? GetParam() : e.scene_after);
        engine().set_time_scale(1.0f);
    }
}

TEST_P(LevelFlow, HomeLoadsTheMainMenuAfterTheLoadingWait) {
    load_level();
    ASSERT_TRUE(start_level());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    ASSERT_TRUE(press("UiManager.Home"));
    EXPECT_TRUE(shown(ui().Loading));
    run(1.9);
    EXPECT_EQ(scene(), GetParam());
    ASSERT_TRUE(run_until_scene_change(0.5));
    EXPECT_EQ(scene(), "MainMenu");
}

// Levels that run their own start panel and clock and use the flow only for the pause button, the level
// label and the result panels' buttons; their own tests play that part of the flow.
std::vector<std::string> levels_on_the_flows_start_and_clock() {
    std::vector<std::string> out;
    for (const std::string& name : level_scene_names())
        if (name != "Dalgona") out.push_back(name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelFlow, ::testing::ValuesIn(levels_on_the_flows_start_and_clock()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace cl::test
