/*
 * Plays the red light level through its UI and checks the flow around it: start button, countdown,
 * guide, pause, retry, next, home, the reward offer and the payout of coins. The tests press
 * buttons by handler name and push the joystick, then read the panels, the level clock, the stored
 * values and the logged analytics events. Stored values are set before the scene loads, because
 * the first frame already shows them. Two tests at the end follow the fifty coins of a win, first
 * through every way the count-up can be cut short and then coin by coin on disk.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/cameras/camfollow.h"
#include "levels/red_light/red_light_fixture.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

class LevelFlowTest : public RedLightScene {
protected:
    // straight over the line while the doll sings; succeeds once the win panel shows
    ::testing::AssertionResult win_level() {
        // A failed start is handed on as it is, so the caller's ASSERT_TRUE prints the reason from
        // start_play rather than a bare false.
        if (auto started = start_play(); !started) return started;
        player().thisRigidbody->move_position({0.0f, 0.0f, 27.0f});
        joystick(0.0f, 1.0f);
        const bool won = run_until([&] { return player().win; }, 3.0);
        // The stick is let go before the result is looked at, so it is not left pushed when the
        // line was missed.
        joystick(0.0f, 0.0f);
        if (!won) return ::testing::AssertionFailure() << "the finish line was not reached";
        if (!run_until([&] { return shown(ui().winpanel); }, 8.0))
            return ::testing::AssertionFailure() << "no win panel";
        return ::testing::AssertionSuccess();
    }
    int wallet() { return prefs().get_int("PlayerCoins", 0); }
};

TEST_F(LevelFlowTest, FirstFrameShowsTheLevelAndTheWallet) {
    load_services();
    prefs().set_int("firsttime", 0);
    // The stored number counts from zero: 4 is shown as LEVEL 5 and is reported as
    // level_no_5_start.
    prefs().set_int("levelno", 4);
    prefs().set_int("PlayerCoins", 230);
    load("RedLight");
    EXPECT_EQ(ui().LevelText->text, "LEVEL 5");
    EXPECT_FALSE(ui().LevelText->enabled());
    EXPECT_EQ(ui().Coins_text->text, "230");
    EXPECT_FLOAT_EQ(ui().fulltime, ui().t);
    EXPECT_TRUE(shown(ui().startpanel));
    EXPECT_FALSE(shown(ui().pausebutton));
    EXPECT_FALSE(ui().startcount);
    // This has to be an ASSERT, because the next line indexes the first event and an empty list
    // would be read out of bounds.
    ASSERT_EQ(engine().require<AnalyticsService>().events().size(), 1u);
    EXPECT_EQ(engine().require<AnalyticsService>().events()[0].name, "level_no_5_start");
}

TEST_F(LevelFlowTest, SlotZeroCountsDownThenWaitsForTheGuideTap) {
    load("RedLight");
    ASSERT_TRUE(press("UiManager.btnstart"));
    EXPECT_TRUE(shown(ui().Guide));
    EXPECT_FALSE(shown(ui().startpanel));
    std::vector<std::pair<double, std::string>> texts;
    const double t0 = engine().time().real;
    run_until(
        [&] {
            // A text is recorded when it changes, together with the seconds since the button
            // press. The empty check stands first because back() on an empty vector is undefined.
            if (shown(ui().Counter) && (texts.empty() || texts.back().second != ui().countertext->text))
                texts.push_back({engine().time().real - t0, ui().countertext->text});
            return shown(ui().level1Guide);
        },
        12.0);
    ASSERT_EQ(texts.size(), 5u);
    const char* expected[] = {"3", "2", "1", "GO", ""};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        EXPECT_EQ(texts[k].second, expected[k]);
        // Text k is due 4 + k seconds after the press: 3 at 4 s, 2 at 5 s, 1 at 6 s, GO at 7 s and
        // the empty text at 8 s, each within 0.05 s.
        EXPECT_NEAR(texts[k].first, 4.0 + static_cast<double>(k), 0.05);
    }
    EXPECT_FALSE(shown(ui().Counter));
    EXPECT_FALSE(shown(ui().Guide));
    EXPECT_TRUE(engine().find_object_of_type<camfollow>()->enabled()) << "the follow camera takes over";
    // The level clock must stand still for as long as the guide waits; the tap that closes the
    // guide is what sets GmRun and startcount.
    const float t = ui().t;
    run(2.0);
    EXPECT_FALSE(ui().startcount);
    EXPECT_FLOAT_EQ(ui().t, t);
    ASSERT_TRUE(press("UiManager.disable_level1Guide"));
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
    EXPECT_TRUE(shown(ui().gameplaypanel));
    EXPECT_TRUE(shown(ui().pausebutton));
    EXPECT_TRUE(ui().LevelText->enabled());
}

TEST_F(LevelFlowTest, LaterSlotsBeginPlayRightAfterTheCountdown) {
    prefs().set_int("firsttime", 0);
    prefs().set_int("level", 9);
    load("RedLightDusk");
    ASSERT_TRUE(press("UiManager.btnstart"));
    // The sum is the 4 s before the first text, five texts of 1 s each, and 0.1 s of margin.
    run(4.0 + 5.0 + 0.1);
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
    EXPECT_FALSE(shown(ui().level1Guide));
}

TEST_F(LevelFlowTest, PauseStopsTheClockAndARetryAfterResumeIsALosePanelRetry) {
    load_services();
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    frames(1);
    EXPECT_EQ(engine().time().scale, 0.0f);
    EXPECT_TRUE(ui().PausePanelEnabled);
    const float t = ui().t;
    joystick(0.0f, 1.0f);  // moving while paused neither resumes nor moves
    run(1.0);
    EXPECT_FLOAT_EQ(ui().t, t);
    EXPECT_EQ(engine().time().scale, 0.0f);
    joystick(0.0f, 0.0f);
    ASSERT_TRUE(press("UiManager.Resume_Game"));
    EXPECT_FALSE(ui().PausePanelEnabled);
    frames(2);
    // Two frames after the resume the clock must already have gone down, so resuming needs no
    // further input.
    EXPECT_LT(ui().t, t);
    joystick(0.0f, 1.0f);
    // Holding the stick forward without ever stopping loses the try, which brings up the lose
    // panel within the 20 s allowed.
    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 20.0));
    ASSERT_TRUE(press("UiManager.btn_retry"));
    // The earlier pause must leave nothing behind that would make this retry count as one from the
    // pause panel.
    EXPECT_EQ(engine().require<AnalyticsService>().events().back().name, "fail_restart_btn_clicked");
}

TEST_F(LevelFlowTest, NextFromAStoredLevelOutsideTheCycleLoadsARealLevel) {
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("level", 14);  // another build's store: plays slot 4, so Next leads to slot 5
    load("RedLight");
    ASSERT_TRUE(start_level());
    finish_try(true);
    frames(1);
    ASSERT_TRUE(press("UiManager.nextlvl"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    // Just adding one to the stored value would leave 15 here; the slot really played has to be
    // worked out first.
    EXPECT_EQ(prefs().get_int("level", -1), 5);
    EXPECT_EQ(scene(), level_scene_names()[5]);
}

TEST_F(LevelFlowTest, HomeLoadsTheMainMenuAfterTheLoadingWait) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    ASSERT_TRUE(press("UiManager.Home"));
    EXPECT_TRUE(shown(ui().Loading));
    // Home must lift the pause itself and at once, before the loading wait has run.
    EXPECT_EQ(engine().time().scale, 1.0f);
    // The two steps bracket the wait: the old scene is still there after 1.9 s and must be gone by
    // 2.4 s.
    run(1.9);
    EXPECT_EQ(scene(), "RedLight");
    ASSERT_TRUE(run_until_scene_change(0.5));
    EXPECT_EQ(scene(), "MainMenu");
}

// a per-frame trace: at debug level, so only a --debug run writes it
TEST_F(LevelFlowTest, TheLevelNumberIsLoggedEveryFrameAtDebugLevel) {
    prefs().set_int("firsttime", 0);
    prefs().set_int("levelno", 2);
    load("RedLight");
    log::set_debug(true);
    // Whatever was logged during loading is taken out and dropped here, so the count below covers
    // the three frames alone.
    log::take_recent();
    frames(3);
    // The switch belongs to the log and not to this test's engine, so it is turned off before the
    // checks and does not carry over into later tests.
    log::set_debug(false);
    int lines = 0;
    for (const LogLine& l : log::take_recent())
        if (l.text == "3") {
            ++lines;
            EXPECT_EQ(l.level, "debug");
        }
    EXPECT_EQ(lines, 3);
}

TEST_F(LevelFlowTest, ARewardPickUpPausesAndItsPanelHaltsPlayUntilAnswered) {
    engine().require<RemoteConfigService>().set_defaults({{"rewarded_panel_show", true}});
    load("RedLight");
    ASSERT_TRUE(start_play());
    GameObject* reward = engine().find_with_tag("Reward");
    ASSERT_NE(reward, nullptr);
    // The player is put one unit below the reward's height and one unit in front of it along z, so
    // a push forward walks into it.
    player().thisRigidbody->move_position(reward->transform().position() - glm::vec3(0.0f, 1.0f, 1.0f));
    joystick(0.0f, 1.0f);
    ASSERT_TRUE(run_until([&] { return ui().ingamereward; }, 2.0));
    joystick(0.0f, 0.0f);
    frames(1);
    EXPECT_FALSE(reward->active_self());
    EXPECT_EQ(engine().time().scale, 0.0f);
    EXPECT_TRUE(shown(ui().reward_panel));
    EXPECT_FALSE(player().GmRun);
    EXPECT_FALSE(ui().startcount);
    // Declining has to undo three separate stops: the time scale, the player's GmRun and the level
    // clock's startcount.
    ASSERT_TRUE(press("UiManager.Rewardpanel_No"));
    frames(1);
    EXPECT_EQ(engine().time().scale, 1.0f);
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
    EXPECT_TRUE(ui().ingamereward) << "a declined offer stays pending";
}

TEST_F(LevelFlowTest, ARewardedCharacterIsNeverTheCurrentOne) {
    load("RedLight");
    for (int current = 0; current < 5; ++current)
        for (int k = 0; k < 20; ++k) {
            // The draw is repeated because one lucky result proves little: if all five characters
            // were equally likely, 20 draws would miss the current one with a chance of 0.8 to the
            // power 20, about 1 percent, and this is done for five characters.
            prefs().set_int("SelectedCharacter", current);
            ui().ingamereward = true;
            ui().Givereward();
            const int drawn = prefs().get_int("SelectedCharacter", -1);
            EXPECT_NE(drawn, current);
            EXPECT_GE(drawn, 0);
            EXPECT_LE(drawn, 4);
            EXPECT_FALSE(ui().ingamereward);
        }
}

// The count-up pays step by step; whatever cuts it short pays the rest at once: always 50 in all.
TEST_F(LevelFlowTest, AWonLevelAlwaysPaysItsWholeFiftyCoins) {
    enum class Cut { None, NextAtOnce, PlayerGone, RunEnds };
    for (const Cut cut : {Cut::None, Cut::NextAtOnce, Cut::PlayerGone, Cut::RunEnds}) {
        SCOPED_TRACE(static_cast<int>(cut));
        // The store survives a restart, so the wallet is set back to 120 for each case; the sum
        // expected after the win is then 170 every time.
        restart();
        prefs().set_int("firsttime", 0);
        prefs().set_int("PlayerCoins", 120);
        load("RedLight");
        ASSERT_TRUE(win_level());
        switch (cut) {
            case Cut::None:
                run(6.0);
                break;
            case Cut::NextAtOnce:
                ASSERT_TRUE(press("UiManager.nextlvl"));
                ASSERT_TRUE(run_until_scene_change(3.0));
                break;
            case Cut::PlayerGone:
                run(2.0);
                // After 2 s some coins must still be owed, or destroying the player now would not
                // test the payment of the rest.
                EXPECT_LT(wallet(), 170);
                engine().destroy(&player().game_object());
                frames(1);
                break;
            case Cut::RunEnds:
                run(2.0);
                // The new run reads its wallet from what the old one saved, so the remaining coins
                // must have been paid and stored while the engine was shutting down.
                restart();
                break;
        }
        EXPECT_EQ(wallet(), 170);
        // The extra time would expose a count-up that goes on after the rest was paid, since the
        // wallet would climb past 170.
        run(6.0);
        EXPECT_EQ(wallet(), 170) << "and never more";
    }
}

// A kill can come at any frame of the count-up: what the label shows must already be on disk.
TEST_F(LevelFlowTest, EveryCoinTheLabelCountsIsCommittedAsItIsShown) {
    prefs().set_int("firsttime", 0);
    prefs().set_int("PlayerCoins", 50);
    load("RedLight");
    ASSERT_TRUE(win_level());
    std::string shown_text = ui().Coins_text->text;
    int changes = 0;
    run_until(
        [&] {
            if (ui().Coins_text->text != shown_text) {
                shown_text = ui().Coins_text->text;
                ++changes;
                // read as a new start of the game would after a kill now
                EXPECT_EQ(std::to_string(PrefsStore(data_.path()).get_int("PlayerCoins", 0)), shown_text);
            }
            return shown_text == "100";
        },
        8.0);
    EXPECT_EQ(shown_text, "100");
    // Fifty coins in at least ten steps means no more than five a step on average, so a label that
    // jumps straight to 100 fails.
    EXPECT_GE(changes, 10) << "the label counts up";
}

}  // namespace
}  // namespace cl::test
