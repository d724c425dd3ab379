// The tug of war played headless on the real scene: the count, the timing bar, the rope, the falls and
// the result.
#include <string>

#include <gtest/gtest.h>

#include "audio/level_sounds.h"
#include "levels/support/level_fixture.h"
#include "levels/tug_of_war/level_3_arrow.h"
#include "levels/tug_of_war/level_3_character.h"
#include "levels/tug_of_war/level_3_conroller.h"
#include "levels/tug_of_war/level_3_start.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace cl::test {
namespace {

class TugOfWarScene : public LevelScene {
protected:
    // The base class sets up the engine first, then the services load, then the stored values are
    // written. The tests measure against these: 40 coins become 90 after a win and stay 40 after a
    // loss, and level 2 becomes 3.
    void SetUp() override {
        LevelScene::SetUp();
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", 2);
        prefs().set_int("PlayerCoins", 40);
    }
    Level_3_Conroller& rope() { return the<Level_3_Conroller>(); }
    Level_3_Arrow& bar() { return the<Level_3_Arrow>(); }
    float arrow_x() { return bar().game_object().get_component<RectTransform>()->rect.x; }
    float zone_x() { return bar().target->rect.x; }
    // the start button and the 3-2-1-GO count (5 s of real time)
    void start_contest() {
        ASSERT_TRUE(press("Level_3_Start.btn_start"));
        // Six seconds leave one to spare over the count. A failed ASSERT here returns from this
        // helper only, and the calling test carries on.
        ASSERT_TRUE(run_until([&] { return rope().game_run; }, 6.0));
    }
    // The key is down for exactly one frame. The release is set afterwards and is seen by the next
    // frame the caller runs.
    void tap() {
        engine().input().key_down("space");
        frames(1);
        engine().input().key_up("space");
    }
    // taps whenever the arrow has slid below the zone's centre, at most ten times a second, as a player
    // tapping in rhythm does
    bool play_in_rhythm(double max_seconds) {
        // Starts well above the limit of 6 to let the first tap come without a wait.
        int since_tap = 100;
        Input& in = engine().input();
        const bool done = run_until(
            [&] {
                // True means the contest ended, whoever won; callers check the winner themselves.
                if (!rope().game_run) return true;
                // The key goes up before each decision, which makes every tap a new press and not
                // one long hold.
                in.key_up("space");
                // Six checks between taps give the ten taps a second at 60 frames a second. The
                // counter rises even while the arrow is above the centre, so a tap that is due
                // comes as soon as the arrow slides below it.
                if (++since_tap >= 6 && arrow_x() < zone_x()) {
                    in.key_down("space");
                    since_tap = 0;
                }
                return false;
            },
            max_seconds);
        in.key_up("space");
        return done;
    }
    // the clip on the music player's source
    std::string music() { return LevelSounds::Instance->audioSource->clip.name(); }
    // Each team starts with eight; a list of 6 therefore means two falls.
    int falls(const std::vector<Ref<GameObject>>& team) { return 8 - static_cast<int>(team.size()); }
};

TEST_F(TugOfWarScene, TheCountRunsThreeTwoOneGoThenTheContestStarts) {
    load("TugOfWar");
    EXPECT_FALSE(rope().game_run);
    EXPECT_FALSE(shown(rope().panel_arrow));
    ASSERT_TRUE(press("Level_3_Start.btn_start"));
    Level_3_Start& s = the<Level_3_Start>();
    EXPECT_TRUE(shown(s.Counter));
    EXPECT_FALSE(s.panel_start->child(0)->active_self()) << "the start button goes at once";
    // Each text lasts one second: one frame to let it change, then the rest of the second. The
    // empty text takes the fifth second, during which the contest must still be waiting.
    for (const char* text : {"3", "2", "1", "GO", ""}) {
        frames(1);
        EXPECT_EQ(s.countertext->text, text);
        EXPECT_FALSE(rope().game_run);
        run(1.0 - kFrame);
    }
    // The five passes use up the whole count, leaving only a little slack for the start.
    ASSERT_TRUE(run_until([&] { return rope().game_run; }, 0.2));
    EXPECT_FALSE(shown(s.Counter));
    EXPECT_FALSE(shown(s.panel_start));
    EXPECT_TRUE(shown(rope().panel_arrow));
    EXPECT_TRUE(shown(ui().pausebutton));
    EXPECT_TRUE(ui().LevelText->enabled());
    EXPECT_FALSE(ui().startcount) << "the contest has no clock";
    EXPECT_EQ(music(), "music_level_2");
}

TEST_F(TugOfWarScene, ARhythmicTapperWinsThePaidLevelAndNextLeadsToTheBridge) {
    load("TugOfWar");
    start_contest();
    ASSERT_TRUE(play_in_rhythm(40.0));
    Level_3_Conroller& c = rope();
    EXPECT_LE(c.enemies.size(), 6u);
    // With two opponents down the back speed is 0.45 + 0.5 = 0.95 and the forward speed 0.45 - 0.5
    // = -0.05. The forward speed may thus drop below zero, and the rope then moves the player's
    // way even without a pull.
    EXPECT_EQ(c.players.size(), 8u) << "a rhythmic tapper loses nobody";
    // each opponent lost is a quarter unit per second in the player's favour
    EXPECT_FLOAT_EQ(c.rope_back_speed, 0.45f + 0.25f * static_cast<float>(falls(c.enemies)));
    EXPECT_FLOAT_EQ(c.rope_forward_speed, 0.45f - 0.25f * static_cast<float>(falls(c.enemies)));

    run(0.8);  // knife, rope cut, the fling
    EXPECT_FALSE(shown(c.rope));
    EXPECT_FALSE(shown(c.panel_arrow));
    for (const Ref<GameObject>& e : c.enemies) {
        auto* rb = e->get_component<Rigidbody>();
        // A kinematic body ignores forces, so it has to be switched to dynamic before the fling
        // can move it.
        EXPECT_FALSE(rb->is_kinematic);
        EXPECT_LT(rb->velocity().z, 0.0f) << "opponents are flung toward the gap";
        EXPECT_EQ(e->get_component<Animator>()->current_state(), "fall");
    }
    for (const Ref<GameObject>& p : c.players)
        EXPECT_EQ(p->get_component<Animator>()->current_state(), "happy");
    EXPECT_EQ(music(), "sting_win");
    EXPECT_FALSE(shown(c.panel_win));
    run(0.9);
    EXPECT_TRUE(sound("groupfall")->is_playing()) << "1 s after the fling the losing team is heard falling";
    ASSERT_TRUE(run_until([&] { return shown(c.panel_win); }, 3.7));
    EXPECT_TRUE(shown(ui().Coins_Attraction));
    // Leaves the coin award time to finish before the wallet is read: 40 + 50 = 90.
    run(5.5);
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 90);
    ASSERT_TRUE(press("UiManager.nextlvl"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    EXPECT_EQ(scene(), "GlassBridge");
    EXPECT_EQ(prefs().get_int("level", -1), 3);
}

TEST_F(TugOfWarScene, AnIdlePlayerLosesTheTeamIsFlungAndRetryCostsALife) {
    load("TugOfWar");
    start_contest();
    // Taken from game time, to measure how long the contest itself lasted.
    const double started = engine().time().game;
    Ref<GameObject> hand = bar().Animated_hand;
    ASSERT_TRUE(hand);
    // The two runs stop at 3.9 s and 4.1 s, one on each side of the moment the hint is due.
    run(3.9);
    EXPECT_FALSE(hand->active_self());
    run(0.2);
    EXPECT_TRUE(hand->active_self()) << "the hint comes 4 s after the last tap";
    EXPECT_FLOAT_EQ(arrow_x(), bar().min_dist_arrow) << "without taps the arrow rests at the bar's start";

    ASSERT_TRUE(run_until([&] { return !rope().game_run; }, 30.0));
    // At most six, since more than one member may fall before the end is noticed here.
    EXPECT_LE(rope().players.size(), 6u);
    EXPECT_GT(engine().time().game - started, 4.0) << "an idle player still holds for a few seconds";
    ASSERT_TRUE(run_until([&] { return shown(rope().panel_lose); }, 5.0));
    EXPECT_EQ(music(), "sting_lose");
    EXPECT_FALSE(shown(rope().panel_win));
    // A loss pays nothing, and the wallet still holds the 40 coins from SetUp.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 40);
    ASSERT_TRUE(press("UiManager.btn_retry"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    EXPECT_EQ(scene(), "TugOfWar");
    EXPECT_EQ(prefs().get_int("live", -1), 1);
}

TEST_F(TugOfWarScene, AFallWeakensItsTeamAndTheSixthDecidesOnlyOnce) {
    load("TugOfWar");
    start_contest();
    Level_3_Conroller& c = rope();
    // Stops on the first fall, while the speeds show the effect of one lost member only.
    ASSERT_TRUE(run_until([&] { return c.players.size() == 7; }, 20.0));
    EXPECT_TRUE(c.game_run) << "seven left: the contest goes on";
    EXPECT_TRUE(sound("fall1")->is_playing());
    // The mirror of an opponent's fall: forward goes up to 0.45 + 0.25 = 0.7 and back goes down to
    // 0.45 - 0.25 = 0.2.
    EXPECT_FLOAT_EQ(c.rope_forward_speed, 0.7f);
    EXPECT_FLOAT_EQ(c.rope_back_speed, 0.2f);
    ASSERT_TRUE(run_until([&] { return !c.game_run; }, 20.0));
    EXPECT_EQ(c.players.size(), 6u) << "the contest ends with the fall that leaves six";
    // The height of the check is the same object before and after one more second; a rope that
    // kept moving would change z and could drop further members.
    const float z = c.transform().position().z;
    run(1.0);
    EXPECT_FLOAT_EQ(c.transform().position().z, z) << "the rope stops with the result";
    EXPECT_EQ(c.players.size(), 6u) << "no falls are counted after the result";
}

// A fall can turn a speed negative; the rope then runs toward the other end, which must still decide.
TEST_F(TugOfWarScene, TheRopeTestsBothEndsWhicheverWayItRuns) {
    struct Case {
        const char* name;
        bool pulling;
        bool player_wins;
    };
    // Without a pull the forward speed applies, and with one the back speed does. Both are set to
    // -3 below, so each case sends the rope to the end opposite its usual one: z = -1 is the
    // player's win, z = 1 the loss.
    for (const Case& k : {Case{"a negative forward speed carries the rope to the player's end", false, true},
                          Case{"a negative back speed carries it to the opponents' end", true, false}}) {
        SCOPED_TRACE(k.name);
        load("TugOfWar");
        UiManager::instance = nullptr;
        ui();  // the new scene's flow
        start_contest();
        Level_3_Conroller& c = rope();
        if (k.pulling) bar().dist_between_arrows = 10000.0f;  // every arrow position pulls
        // ends nearer than the first member's fall, so the ends and not the falls decide
        c.max_dist_rope_player = -1.0f;
        c.max_dist_rope_enemy = 1.0f;
        c.rope_forward_speed = -3.0f;
        c.rope_back_speed = -3.0f;
        ASSERT_TRUE(run_until([&] { return !c.game_run; }, 6.0));
        // The rope must rest on the end itself. At 3 units a second a step of 1/60 s could carry
        // it up to 0.05 past, which this comparison would catch.
        EXPECT_FLOAT_EQ(c.transform().position().z,
                        k.player_wins ? c.max_dist_rope_player : c.max_dist_rope_enemy);
        ASSERT_TRUE(run_until([&] { return shown(c.panel_win) || shown(c.panel_lose); }, 6.0));
        EXPECT_EQ(shown(c.panel_win), k.player_wins);
    }
}

TEST_F(TugOfWarScene, OneTapPushesTheArrowTheSameWhateverTheFrameTime) {
    load("TugOfWar");
    start_contest();
    Level_3_Arrow& b = bar();
    // No slide back and a far-off upper limit leave the taps as the only thing that moves the
    // arrow.
    b.arrow_back_speed = 0.0f;
    b.max_dist_arrow = 10000.0f;
    const float x0 = arrow_x();
    tap();
    const float one = arrow_x() - x0;
    EXPECT_GT(one, 0.0f);
    EXPECT_LT(one, 2.0f * b.dist_between_arrows) << "one tap moves the arrow less than the zone's width";
    // a slow frame: a quarter second in one step
    engine().input().key_down("space");
    // This step is many times longer than a normal frame. A push scaled by frame time would be far
    // larger here, while a fixed push per tap brings the total to exactly twice the first.
    engine().step(0.25);
    engine().input().key_up("space");
    frames(1);
    EXPECT_FLOAT_EQ(arrow_x() - x0, 2.0f * one);
}

TEST_F(TugOfWarScene, TheArrowOnTheZonesEdgePulls) {
    load("TugOfWar");
    start_contest();
    Level_3_Arrow& b = bar();
    // With no slide, the arrow stays at the offset given to it while the frame runs.
    b.arrow_back_speed = 0.0f;
    b.max_time = 1000.0f;
    auto* arrow = b.game_object().get_component<RectTransform>();
    struct Case {
        float offset;
        bool pulls;
    };
    // Tries both edges exactly and then half a unit beyond each, which pins the edge itself as
    // part of the zone.
    for (const Case& k :
         {Case{-b.dist_between_arrows, true}, Case{b.dist_between_arrows, true},
          Case{-b.dist_between_arrows - 0.5f, false}, Case{b.dist_between_arrows + 0.5f, false}}) {
        SCOPED_TRACE(k.offset);
        arrow->rect.x = zone_x() + k.offset;
        frames(1);
        EXPECT_EQ(rope().can_pull, k.pulls);
        EXPECT_EQ(b.white_bg->active_self(), k.pulls);
        EXPECT_EQ(b.red_bg->active_self(), !k.pulls);
    }
}

TEST_F(TugOfWarScene, TheZoneVisitsEveryListedSpotButTheLast) {
    load("TugOfWar");
    start_contest();
    // With the rope at rest neither an end nor a fall can decide the contest before the zone has
    // gone round.
    rope().rope_back_speed = rope().rope_forward_speed = 0.0f;  // a contest that lasts
    Level_3_Arrow& b = bar();
    std::vector<int> visited;
    ASSERT_TRUE(run_until(
        [&] {
            // Records a position only when it differs from the last one, as the zone stays on a
            // spot for many frames.
            if (visited.empty() || visited.back() != b.actual_pos) visited.push_back(b.actual_pos);
            return visited.size() > b.list_target_positions.size();
        },
        40.0));
    // Index 0 follows 3 directly. Five entries are compared, which needs at least four listed
    // spots for the loop above to have collected that many.
    const std::vector<int> cycle{0, 1, 2, 3, 0};
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 5), cycle);
}

TEST_F(TugOfWarScene, TapsWhilePausedDoNotMoveTheArrow) {
    load("TugOfWar");
    start_contest();
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    // One frame passes before the position is read, so the comparison starts from the paused
    // state.
    frames(1);
    const float x = arrow_x();
    for (int i = 0; i < 5; ++i) tap();
    EXPECT_FLOAT_EQ(arrow_x(), x);
    EXPECT_FALSE(rope().game_run) << "the pause panel halts the contest";
}

}  // namespace
}  // namespace cl::test
