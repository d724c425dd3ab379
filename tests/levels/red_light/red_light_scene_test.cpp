/*
 * Plays the red light level frame by frame through the real engine and checks what a player would
 * meet: being caught or not, the clock, the panels, the coins, the retries, the crowd and the
 * reported events. A test loads the scene, usually calls start_play, steers with the joystick and
 * polls with run_until, then reads the state kept by the UI, the doll and the player. Services,
 * where a test needs them, are loaded before the level, and saved values are written between the
 * two loads so that the level starts with them.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/red_light/drav_ai_player.h"
#include "levels/red_light/red_light_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cl::test {
namespace {

// The sum paid is read from the saved coins: 120 before the win and 170 after it. The test also
// pins the order: the clock stops at the line, the panel comes later, and the coins are counted up
// last.
TEST_F(RedLightScene, PlayerWhoMovesOnlyWhileTheDollSingsWinsAndIsPaidFifty) {
    load_services();
    prefs().set_int("PlayerCoins", 120);
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(play_carefully());
    EXPECT_FALSE(ui().startcount);
    const float t_at_win = ui().t;
    EXPECT_GT(t_at_win, 5.0f) << "a careful player has seconds to spare";

    // Together with the 0.3 s limit below, this brackets the win panel's delay between 6.9 and 7.2
    // s after the line is reached.
    run(6.9);
    EXPECT_FALSE(shown(ui().winpanel));
    EXPECT_FLOAT_EQ(ui().t, t_at_win) << "the finish line stops the timer";
    ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 0.3));
    EXPECT_TRUE(shown(ui().Coins_Attraction));
    EXPECT_TRUE(shown(ui().wineffet));
    frames(1);
    EXPECT_EQ(engine().time().scale, 0.0f);

    // 1 s pause, then 50 steps of 0.06 s, all in real time while the game is paused
    run(1.5);
    // After 1.5 s about half a second of counting has passed, roughly 8 of the 50 steps, so the
    // sum must lie strictly between start and end. An award paid at once, or one held up by the
    // paused game clock, would fail here.
    const int midway = prefs().get_int("PlayerCoins", 0);
    EXPECT_GT(midway, 120);
    EXPECT_LT(midway, 170);
    EXPECT_EQ(ui().Coins_text->text, std::to_string(midway));
    run(4.0);
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 170);
    EXPECT_EQ(ui().Coins_text->text, "170");
}

TEST_F(RedLightScene, PlayerWhoKeepsMovingIsCaughtInTheFirstFrameOfTheLook) {
    load_services();
    load("RedLight");
    ASSERT_TRUE(start_play());
    joystick(0.0f, 1.0f);
    // No frame runs between this wait and the checks below, so the player has to be caught and
    // outlined in the very frame in which animcor turns true.
    ASSERT_TRUE(run_until([&] { return doll().animcor; }, 10.0));
    EXPECT_TRUE(player().die);
    EXPECT_TRUE(player().game_object().get_component<Outline>()->highlighted);
    const double caught_at = engine().time().game;

    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 8.0));
    // The delay is measured in game time, from the catch to the lose panel. By then the outline is
    // off again and the collider has become a trigger.
    EXPECT_NEAR(engine().time().game - caught_at, 5.6, 0.1);
    EXPECT_FALSE(player().game_object().get_component<Outline>()->highlighted);
    EXPECT_TRUE(player().game_object().get_component<BoxCollider>()->is_trigger);
    EXPECT_FALSE(ui().startcount);
    frames(1);
    EXPECT_EQ(engine().time().scale, 0.0f);
    EXPECT_EQ(ui().losepanel->find_child("Tries/Count")->get_component<Label>()->text, "2")
        << "two retries left";
}

// Caught in her look, the player gets the lose panel while the doll is still looking: her "STOP!" stays
// shown, and the panel must hide it, with or without the top banner pushing it down.
TEST_F(RedLightScene, TheLosePanelHidesTheDollsStop) {
    // The inset is set before the scene loads, and the whole loss is played again for each value,
    // because the banner space moves the panel and could uncover the word.
    for (const float top : {0.0f, 150.0f}) {
        SCOPED_TRACE("top inset " + std::to_string(top));
        engine().ui().set_safe_insets({top, 0.0f});
        load_services();
        load("RedLight");
        ASSERT_TRUE(start_play());
        joystick(0.0f, 1.0f);
        ASSERT_TRUE(run_until([&] { return player().die; }, 10.0));
        // The catch has already happened, so letting go of the stick cannot undo the loss.
        joystick(0.0f, 0.0f);
        ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 8.0));
        frames(2);
        GameObject& stop = *doll().stop;
        ASSERT_TRUE(stop.active_in_hierarchy()) << "she is still looking";
        const glm::vec4 s = stop.get_component<RectTransform>()->screen_rect();
        const std::vector<GameObject*> order = engine().ui().draw_order();
        const auto at = std::find(order.begin(), order.end(), &stop);
        ASSERT_NE(at, order.end());
        // Only objects later in the draw order can cover the word, so the search starts one past
        // it. Rectangles are x, y, width, height: a word at (100, 200, 300 x 80) is hidden by an
        // image that starts at or before (100, 200) and reaches at least x 400 and y 280. One
        // opaque, enabled image must cover all of it; two halves do not count.
        const bool hidden = std::any_of(at + 1, order.end(), [&](GameObject* o) {
            const auto* img = o->get_component<Image>();
            const glm::vec4 r = o->get_component<RectTransform>()->screen_rect();
            return img && img->enabled() && img->color.a >= 1.0f && r.x <= s.x && r.y <= s.y &&
                   r.x + r.z >= s.x + s.z && r.y + r.w >= s.y + s.w;
        });
        EXPECT_TRUE(hidden) << "STOP! at (" << s.x << ", " << s.y << ", " << s.z << " x " << s.w
                            << ") shows through the lose panel";
    }
}

// what the level-1 guide tells a new player must be what the bar and the doll do: the bar fills while she
// sings (moving is safe), and it is all red exactly while she can see the player
TEST_F(RedLightScene, TheGuideDescribesTheBarAsItBehaves) {
    load("RedLight");
    ASSERT_TRUE(press("UiManager.btnstart"));
    ASSERT_TRUE(run_until([&] { return shown(ui().level1Guide); }, 15.0));
    std::vector<std::string> lines;
    // A line that is not found is left out, which makes the list shorter and fails the comparison
    // below instead of dereferencing null.
    for (const char* line : {"Line1", "Line2", "Line3"})
        if (GameObject* o = ui().level1Guide->find_child(line))
            lines.push_back(o->get_component<Label>()->text);
    const std::vector<std::string> expected{"Steer: joystick or WASD",
                                            "Run while the doll sings and the bar fills",
                                            "Freeze while the bar is all red"};
    EXPECT_EQ(lines, expected);
    ASSERT_TRUE(press("UiManager.disable_level1Guide"));

    Image& bar = *ui().red->get_component<Image>();
    int looking_frames = 0;
    // The condition returns false on purpose: run_until then serves as a 20 s loop that checks the
    // bar after each frame, and running out of time is the expected end.
    ASSERT_FALSE(run_until(
        [&] {
            if (doll().animcor) {
                ++looking_frames;
                // mytimer counts down to the look. At 0.05 s or less the bar is not judged, since
                // it is then too close to full to tell singing from looking.
                EXPECT_GE(bar.fill_amount(), 0.999f) << "she looks: the bar is all red";
            } else if (doll().mytimer > 0.05f) {
                EXPECT_LT(bar.fill_amount(), 0.999f) << "she sings: the bar is still filling";
            }
            return false;
        },
        20.0));
    // Without at least one frame of looking, the all-red check above would pass without having
    // tested anything.
    EXPECT_GT(looking_frames, 0);
}

// The joystick is never touched, and the check waits until the look is over, so a catch at any
// moment of it would be seen.
TEST_F(RedLightScene, StandingStillThroughTheWholeLookIsSafe) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(run_until([&] { return doll().animcor; }, 10.0));
    ASSERT_TRUE(run_until([&] { return !doll().animcor; }, 10.0));
    EXPECT_FALSE(player().die);
}

// The saved "live" counts used tries: 0 to 1, then to 2, and the third retry sets it back to 0 and
// leads to the next slot, Arena. A retry from the pause panel uses up a try just as a loss does,
// which is why the middle pass goes that way.
TEST_F(RedLightScene, ThreeFailedTriesMoveOnToTheNextSlotWithTheLevelNumberKept) {
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("levelno", 7);
    load("RedLight");
    // A failed ASSERT in here leaves only the lambda; the loop that called it carries on.
    auto lose = [&] {
        ASSERT_TRUE(start_play());
        joystick(0.0f, 1.0f);
        ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 20.0));
        joystick(0.0f, 0.0f);
        frames(1);
    };
    struct Try {
        bool from_pause;
        int live_after;
        const char* scene_after;
    };
    for (const Try& t : {Try{false, 1, "RedLight"}, Try{true, 2, "RedLight"}, Try{false, 0, "Arena"}}) {
        SCOPED_TRACE(t.live_after);
        if (t.from_pause) {
            ASSERT_TRUE(start_play());
            ASSERT_TRUE(press("UiManager.Pause_Game"));
            ASSERT_TRUE(press("UiManager.btn_retry"));
        } else {
            lose();
            // Read before Retry is pressed, because the press is what raises "live". The first
            // loss has live 0 and shows "2"; the third has live 2 and shows "0".
            EXPECT_EQ(ui().losepanel->find_child("Tries/Count")->get_component<Label>()->text,
                      std::to_string(2 - prefs().get_int("live", 0)));
            ASSERT_TRUE(press("UiManager.btn_retry"));
        }
        EXPECT_TRUE(shown(ui().Loading));
        ASSERT_TRUE(run_until_scene_change(3.0));
        frames(1);
        EXPECT_EQ(scene(), t.scene_after);
        EXPECT_EQ(prefs().get_int("live", -1), t.live_after);
        EXPECT_EQ(prefs().get_int("levelno", -1), 7);
        // The label shows levelno plus one, so a saved 7 reads "LEVEL 8", and it stays so even in
        // Arena because failed tries do not raise levelno.
        EXPECT_EQ(ui().LevelText->text, "LEVEL 8");
    }
    // The slot has moved on from 0 to 1 although levelno is still 7: the two are saved and
    // advanced separately.
    EXPECT_EQ(prefs().get_int("level", -1), 1);
}

// The player still steers for half a second after the loss begins; touching the line then must not start a
// win on top of it, and Retry must leave the scene whatever the other routine would have done.
TEST_F(RedLightScene, ALossInTheLastStepsBeforeTheLineStaysALossAndRetryReloads) {
    enum class Cause { timeout, caught };
    for (Cause cause : {Cause::timeout, Cause::caught}) {
        SCOPED_TRACE(cause == Cause::timeout ? "timeout" : "caught");
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("PlayerCoins", 100);
        load("RedLight");
        ASSERT_TRUE(start_play());
        if (cause == Cause::timeout) {
            // At 60 frames a second 0.05 s is about three frames, so the clock runs out before the
            // player can reach the line.
            ui().t = 0.05f;
        } else {
            // Waits for the last 0.2 s of the song, about 12 frames, so that the look begins while
            // the player is on the way to the line.
            ASSERT_TRUE(run_until([&] { return doll().mytimer < 0.2f; }, 10.0));
        }
        // The player is put just short of the line and steers on for 2 s, which carries the touch
        // into the half second after the loss has begun.
        player().thisRigidbody->move_position({0.0f, 0.0f, 28.0f});
        joystick(0.0f, 1.0f);
        run(2.0);
        joystick(0.0f, 0.0f);
        EXPECT_TRUE(player().die);
        // With the 2 s above this makes 8.5 s, longer than the 5.6 s the lose panel takes and the
        // roughly 7 s a win panel would take, so a win started by mistake has had its time.
        run(6.5);
        EXPECT_TRUE(shown(ui().losepanel));
        EXPECT_FALSE(shown(ui().winpanel));
        EXPECT_EQ(ui().losepanel->find_child("Title")->get_component<Label>()->text,
                  cause == Cause::timeout ? "TIME'S UP" : "CAUGHT");
        ASSERT_TRUE(press("UiManager.btn_retry"));
        ASSERT_TRUE(run_until_scene_change(3.0)) << "Retry left the loading panel up";
        frames(1);
        EXPECT_EQ(scene(), "RedLight");
        EXPECT_FALSE(shown(ui().winpanel));
        // Three seconds in the reloaded scene leave room for a coin award carried over from the
        // lost try to show itself; the 1 s pause before counting would hide it from an immediate
        // check.
        run(3.0);
        EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 100) << "a lost try pays nothing";
        for (const std::string& name : event_names())
            EXPECT_EQ(name.find("_completed"), std::string::npos) << name;
        // Both passes share one engine, and the lose panel stops its clock, so the scale is put
        // back before the next pass loads.
        engine().set_time_scale(1.0f);
    }
}

// Slot 9 is the last one, so Next goes to slot 0, while levelno has no such limit and goes on from
// 12 to 13.
TEST_F(RedLightScene, NextAtTheLastSlotWrapsToTheFirstLevel) {
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("level", 9);
    prefs().set_int("levelno", 12);
    load("RedLightDusk");
    // The panel is opened by hand so that Next can be pressed without playing the level to a win.
    ui().winpanel->set_active(true);
    ASSERT_TRUE(press("UiManager.nextlvl"));
    EXPECT_EQ(prefs().get_int("level", -1), 0);
    EXPECT_EQ(prefs().get_int("levelno", -1), 13);
    // The old scene must still be there after 1.9 s and gone within the next 0.5 s, which brackets
    // the delay behind Next.
    run(1.9);
    EXPECT_EQ(scene(), "RedLightDusk");
    ASSERT_TRUE(run_until_scene_change(0.5));
    // no character screen in this run: slot 0 is build index 3
    EXPECT_EQ(engine().scenes().active_scene_build_index(), 3);
    EXPECT_EQ(scene(), "RedLight");
}

// ticks once a second, at 0.2 of the saved volume until the last fifth of the level time, then at full volume
TEST_F(RedLightScene, ClockTicksQuietlyThenLoudlyInTheLastFifth) {
    struct Case {
        float t;
        float saved_volume;
    };
    // The second case repeats the 10 s level at half the saved volume, to show that both loudness
    // levels scale with it: 0.1 when quiet and 0.5 when loud. The others vary the length, since
    // the loud part is a share of the level time.
    for (const Case c : {Case{10.0f, 1.0f}, Case{10.0f, 0.5f}, Case{45.0f, 1.0f}, Case{3.0f, 1.0f}}) {
        SCOPED_TRACE(c.t);
        restart();
        load_services();
        prefs().set_float("MusicVolume", c.saved_volume);
        load("RedLight");
        // Both are set together because the loud part is measured against fulltime, not against
        // what is left. The guide is switched off so that the start button leads into play with no
        // second press.
        ui().t = ui().fulltime = c.t;
        ui().isguide = false;
        ASSERT_TRUE(press("UiManager.btnstart"));
        const double started = engine().time().game;
        std::vector<std::pair<float, float>> ticks;  // seconds left, volume
        bool negative_shown = false;
        run_until(
            [&] {
                // ts stands at exactly 1 in the frame of a tick. The test on t leaves out the time
                // before the clock has moved, when ts may have that value without a tick.
                if (ui().ts == 1.0f && ui().t < c.t) ticks.push_back({ui().t, sound("Clock")->volume});
                negative_shown |= ui().timershow->text.front() == '-';
                // Runs 1.5 s past zero, so that a label following the clock below zero, or a tick
                // after the end, would be noticed.
                return ui().t < -1.5f;
            },
            c.t + 10.0);
        frames(1);
        ASSERT_FALSE(ticks.empty());
        EXPECT_NEAR(c.t - ticks.front().first, 1.0, 0.05) << "the first tick comes 1 s after the start";
        EXPECT_NEAR(static_cast<double>(ticks.size()), std::floor(c.t), 1.0);
        int loud = 0;
        for (auto [left, volume] : ticks) {
            EXPECT_GE(left, 0.0f);
            // With 10 s and a saved volume of 0.5, the limit is 2 s: a tick at 3 s left plays at
            // 0.1 and one at 2 s left at 0.5.
            const float expected = (left <= 0.2f * c.t ? 1.0f : 0.2f) * c.saved_volume;
            EXPECT_FLOAT_EQ(volume, expected) << "tick at " << left << " s left";
            loud += volume == c.saved_volume;
        }
        // A 10 s level gives 2 + 1 = 3 loud ticks, at about 2, 1 and 0 s left; 45 s gives 10. One
        // more or less is allowed, as a tick may fall a frame to either side of the limit.
        EXPECT_NEAR(loud, std::floor(0.2 * c.t) + 1, 1.0);
        EXPECT_FALSE(negative_shown);
        EXPECT_EQ(ui().timershow->text, "0");
        (void)started;
    }
}

TEST_F(RedLightScene, DollSingsFasterEachCycleUpToTheSixth) {
    load_services();
    load("RedLight");
    // Seven cycles take far longer than a normal level, so the clock is set to 1000 s to keep a
    // timeout out of the test.
    ui().t = ui().fulltime = 1000.0f;
    ASSERT_TRUE(start_play());
    struct Cycle {
        float pitch, phase, turn_speed;
    };
    // Pitch rises by 0.2 a cycle up to 2.0 and the turn by 75 degrees per second up to 375. From
    // the second cycle on the song lasts 8 s divided by the pitch, such as 8 / 1.6 = 5 s; the
    // first lasts 5 s. The seventh row repeats the sixth to show that the growth has stopped.
    const std::vector<Cycle> expected = {{1.0f, 5.0f, 75.0f},         {1.2f, 8.0f / 1.2f, 150.0f},
                                         {1.4f, 8.0f / 1.4f, 225.0f}, {1.6f, 5.0f, 300.0f},
                                         {1.8f, 8.0f / 1.8f, 375.0f}, {2.0f, 4.0f, 375.0f},
                                         {2.0f, 4.0f, 375.0f}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k + 1);
        // the first frame of a cycle plays the song
        if (k > 0) {
            // firsttime drops to false when a cycle is over and is true again once the next song
            // has started, so this wait and the single frame after it land on the start of the new
            // song.
            ASSERT_TRUE(run_until([&] { return !doll().firsttime; }, 30.0));
        }
        frames(1);
        ASSERT_TRUE(doll().firsttime);
        EXPECT_NEAR(sound("enem")->pitch, expected[k].pitch, 1e-5);
        EXPECT_NEAR(doll().timestage, expected[k].phase, 1e-4);
        // time the song
        const double sing_start = engine().time().game;
        ASSERT_TRUE(run_until([&] { return doll().animcor; }, 30.0));
        EXPECT_NEAR(engine().time().game - sing_start, expected[k].phase, 0.05);
        // the turn toward the field, degrees per second
        const float y0 = doll().transform().euler_angles().y;
        frames(1);
        const float y1 = doll().transform().euler_angles().y;
        // The yaw falls as she turns, and it may wrap below zero. From 0.5 to 359.25 the
        // difference is -358.75; adding 360 gives 1.25 degrees, which in one frame of 1/60 s is 75
        // degrees per second.
        const float turned = std::fmod(y0 - y1 + 360.0f, 360.0f);
        EXPECT_NEAR(turned / static_cast<float>(kFrame), expected[k].turn_speed, 0.5f);
        ASSERT_TRUE(run_until([&] { return doll().startturn; }, 10.0));
        // She may stop up to one frame's turn away from 181, so the tolerance grows with the
        // speed: 6.25 degrees at 375 per second.
        EXPECT_NEAR(doll().transform().euler_angles().y, 181.0f, expected[k].turn_speed * kFrame + 0.01);
    }
    EXPECT_FALSE(player().die);
}

TEST_F(RedLightScene, ContestantsFreezeOrAreDoomedAtEachLook) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(run_until([&] { return doll().animcor; }, 10.0));
    // Gives the contestants one frame to react to the look before their positions and fates are
    // recorded.
    frames(1);
    auto crowd = engine().find_objects_of_type<Drav_AiPlayer>();
    ASSERT_GE(crowd.size(), 60u);
    std::vector<glm::vec3> at_look;
    int doomed = 0;
    for (auto* c : crowd) {
        at_look.push_back(c->transform().position());
        EXPECT_TRUE(c->onetime);
        doomed += c->die;
        EXPECT_EQ(c->game_object().get_component<Outline>()->highlighted, c->die);
    }
    // Who is doomed is left to chance, so only a range is checked: 9 to 34 of at least 60.
    EXPECT_GT(doomed, 8);
    EXPECT_LT(doomed, 35);
    // contestants that touch may push each other; the others must stand exactly where the look found them
    auto alone = [&](std::size_t k) {
        // Compares positions from the moment of the look. Anyone with a neighbour closer than 1
        // unit is left out of the standing-still check.
        for (std::size_t j = 0; j < crowd.size(); ++j)
            if (j != k && glm::length(at_look[j] - at_look[k]) < 1.0f) return false;
        return true;
    };
    run(2.5);  // every doomed one is shot within 2.3 s
    int checked = 0;
    for (std::size_t k = 0; k < crowd.size(); ++k) {
        Drav_AiPlayer* c = crowd[k];
        if (alone(k)) {
            ++checked;
            EXPECT_LT(glm::length(c->transform().position() - at_look[k]), 1e-4f)
                << "nobody moves during a look";
        }
        // By now the doomed have been shot and their colliders are triggers, while the survivors
        // must still be solid.
        EXPECT_EQ(c->game_object().get_component<BoxCollider>()->is_trigger, c->die);
        if (c->die) {
            // rfind with position 0 can match only at the start, so any state whose name begins
            // with "die" is accepted.
            EXPECT_EQ(c->game_object().get_component<Animator>()->current_state().rfind("die", 0), 0u);
        }
    }
    EXPECT_GT(checked, 20);
    ASSERT_TRUE(run_until([&] { return !doll().animcor; }, 10.0));
    frames(1);
    // The crowd is looked up afresh here. The shot are removed later on, so from this point the
    // old list serves only for its size, not for its pointers.
    for (auto* c : engine().find_objects_of_type<Drav_AiPlayer>())
        if (!c->die) {
            EXPECT_FALSE(c->onetime) << "cleared on the first frame after the look";
        }
    // Five seconds see the shot removed but end before the second look, whose song alone lasts
    // about 6.7 s, so no new victims disturb the count.
    run(5.0);
    EXPECT_EQ(engine().find_objects_of_type<Drav_AiPlayer>().size(), crowd.size() - doomed)
        << "the shot are gone 7 s after they fell";
}

TEST_F(RedLightScene, EveryContestantStillOnTheFieldIsShotAtTheTimeout) {
    load("RedLight");
    auto crowd = engine().find_objects_of_type<Drav_AiPlayer>();
    Drav_AiPlayer* finisher = crowd.front();
    // Only this contestant is moved up to the line, keeping its own x, so exactly one of the crowd
    // finishes before the clock runs out.
    finisher->transform().set_position({finisher->transform().position().x, 0.0f, 29.0f});
    // 2.5 s is shorter than the first song of 5 s. The doll never looks before the timeout, so the
    // deaths below come from the clock alone.
    ui().t = ui().fulltime = 2.5f;
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(run_until([&] { return finisher->win; }, 3.0));
    ASSERT_TRUE(run_until([&] { return ui().t <= 0.0f; }, 5.0));
    frames(1);
    for (auto* c : crowd) EXPECT_EQ(c->die, c != finisher);
    EXPECT_TRUE(player().die);
    // The shots are spread over time: die is set at once, but the colliders turn into triggers
    // only as each one is hit.
    run(2.5);
    for (auto* c : crowd) EXPECT_EQ(c->game_object().get_component<BoxCollider>()->is_trigger, c != finisher);
    EXPECT_FALSE(finisher->die);
    EXPECT_EQ(finisher->game_object().get_component<Animator>()->current_state(), "idle2");
}

TEST_F(RedLightScene, OneLevelReportsItsRoadInOrder) {
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("levelno", 4);
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    ASSERT_FALSE(player().GmRun) << "the pause panel halts play";
    ASSERT_TRUE(press("UiManager.Resume_Game"));
    EXPECT_TRUE(player().GmRun);
    EXPECT_TRUE(ui().startcount);
    // straight to the line while the doll still sings
    player().thisRigidbody->move_position({0.0f, 0.0f, 27.0f});
    joystick(0.0f, 1.0f);
    ASSERT_TRUE(run_until([&] { return player().win; }, 3.0));
    joystick(0.0f, 0.0f);
    ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 8.0));
    ASSERT_TRUE(press("UiManager.nextlvl"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    // The new level reports its start in its first frame, which supplies the last name of the
    // list.
    frames(1);
    std::vector<std::string> names;
    for (const auto& e : engine().require<AnalyticsService>().events()) names.push_back(e.name);
    // The whole list is compared, so an extra, repeated or swapped event fails as well as a lost
    // one. The start and next events use levelno plus one, 5 and then 6, while the pause and
    // completed events carry 1 in this run.
    EXPECT_EQ(names, (std::vector<std::string>{"level_no_5_start", "level_no_1_pause", "pause_panel_enter",
                                               "pause_resume_btn_clicked", "level_no_1_completed",
                                               "level_no_5_next_btn_comp", "level_no_6_start"}));
}

// load_services is left out on purpose. The analytics service still exists but must stay empty,
// there is no sound manager, and the level has to get through to its lose panel all the same.
TEST_F(RedLightScene, WithoutServicesTheLevelPlaysSilentlyAndReportsNothing) {
    load("RedLight");
    ASSERT_TRUE(start_play());
    joystick(0.0f, 1.0f);
    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 20.0));
    EXPECT_TRUE(engine().require<AnalyticsService>().events().empty());
    EXPECT_EQ(Drav_SoundManager::instance.get(), nullptr);
}

}  // namespace
}  // namespace cl::test
