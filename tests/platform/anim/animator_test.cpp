/*
 * Drives Animator components frame by frame and checks which state they report and how long they
 * have been in it. A play() is a request: the next animation update switches the state and
 * advances its clock in the same step, so the tests call play, run frames and then read. Enabling,
 * showing and copying fields act at once and are read with no frame between. Times are expected as
 * multiples of one frame, scaled by the animator's speed and the engine's time scale.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With a state_length of 1.0 normalized time equals seconds, so tests can add dt to it
        // directly. win and die1 are left out of looping and stop at their end. Keeper has no
        // state list, which matters for the unknown-name test.
        load_json(R"({"objects": [
            {"name": "Runner", "components": [{"type": "Animator",
                "states": ["idle1", "run", "win", "die1"], "default_state": "idle1",
                "looping": ["idle1", "run"], "state_length": 1.0}]},
            {"name": "Keeper", "components": [{"type": "Animator", "default_state": "idle1",
                "keep_state_on_hide": true}]}
        ]})");
        runner = engine().find("Runner")->get_component<Animator>();
        keeper = engine().find("Keeper")->get_component<Animator>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(keeper, nullptr);
    }
    static constexpr float dt = static_cast<float>(kFrame);
    Animator* runner = nullptr;
    Animator* keeper = nullptr;
};

TEST_F(AnimatorTest, StartsInItsDefaultStateAndPlayTakesEffectInTheAnimationUpdate) {
    EXPECT_EQ(runner->current_state(), "idle1");
    runner->play("run");
    EXPECT_EQ(runner->current_state(), "idle1");  // not until this frame's animation update
    frames(1);
    EXPECT_EQ(runner->current_state(), "run");
    // The update that enters the state also counts its own frame, so the time is already one dt,
    // not zero.
    EXPECT_NEAR(runner->time_in_state(), dt, 1e-6f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateAgainContinuesIt) {
    runner->play("run");
    frames(30);
    const float t = runner->time_in_state();
    EXPECT_NEAR(t, 30 * dt, 1e-5f);
    for (int i = 0; i < 30; ++i) {  // "run" played every moving frame
        runner->play("run");
        frames(1);
    }
    // About one second in total: 30 frames from the first play and 30 more that the repeated plays
    // did not reset.
    EXPECT_NEAR(runner->time_in_state(), t + 30 * dt, 1e-5f);

    runner->play("run", -1, 0.0f);  // an explicit start time restarts it
    frames(1);
    EXPECT_NEAR(runner->time_in_state(), dt, 1e-6f);

    runner->play("win");
    frames(1);
    EXPECT_EQ(runner->current_state(), "win");
    EXPECT_NEAR(runner->time_in_state(), dt, 1e-6f);
}

TEST_F(AnimatorTest, NormalizedStartTimeAndSpeed) {
    runner->play("run", -1, 2.25f);  // looping: starts two and a quarter cycles in
    frames(1);
    EXPECT_NEAR(runner->normalized_time(), 2.25f + dt, 1e-5f);
    // cycle_fraction drops the whole cycles: 2.25 + 1/60 is about 2.267, which leaves 0.267.
    EXPECT_NEAR(runner->cycle_fraction(), 0.25f + dt, 1e-5f);

    runner->set_speed(0.0f);  // freezes the pose
    const float t = runner->time_in_state();
    frames(20);
    // Exact equality holds because at speed 0 nothing is added to the time, not even a rounding
    // error.
    EXPECT_EQ(runner->time_in_state(), t);

    runner->set_speed(2.0f);
    runner->play("die1");  // the speed outlives the play
    frames(30);
    EXPECT_FLOAT_EQ(runner->speed(), 2.0f);
    // 30 frames at speed 2 advance 60 frames' worth, which is one second and just the length of
    // die1.
    EXPECT_NEAR(runner->time_in_state(), 60 * dt, 1e-4f);
    frames(60);
    // Without the hold at the end, these 60 frames would bring the normalized time to about 3.
    EXPECT_EQ(runner->normalized_time(), 1.0f);  // not looping: holds its last pose
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    runner->play("run");
    frames(10);
    // Takes out the earlier log lines so that the search below sees what play("fly") logged.
    log::take_recent();
    const float t = runner->time_in_state();
    runner->play("fly");
    frames(1);
    EXPECT_EQ(runner->current_state(), "run");
    // The refused play leaves "run" going on its own clock: one more frame is added, with no
    // restart.
    EXPECT_NEAR(runner->time_in_state(), t + dt, 1e-6f);
    bool warned = false;
    for (const LogLine& l : log::take_recent())
        if (l.level == "warning" && l.text.find("fly") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
    // with no state list, any name is a state
    keeper->play("anything");
    frames(1);
    EXPECT_EQ(keeper->current_state(), "anything");
}

// A name held as a StateName and the same name as text are one state; fields written over a live animator
// (a copy) leave it in the written state, which the next play leaves again.
TEST_F(AnimatorTest, StateNamesAndTextAreOneStateAndWrittenFieldsAreSeen) {
    const StateName run("run"), fly("fly");
    runner->play(run);
    frames(10);
    runner->play("run");
    frames(1);
    runner->play(run);
    frames(1);
    EXPECT_EQ(runner->current_state(), "run");
    // 10 + 1 + 1 frames. Had text and StateName counted as different states, one of the later
    // plays would have restarted the clock and left it near dt.
    EXPECT_NEAR(runner->time_in_state(), 12 * dt, 1e-5f);
    runner->play(fly);
    frames(1);
    EXPECT_EQ(runner->current_state(), "run");

    keeper->play("anything");
    frames(1);
    copy_fields(*keeper, *runner, FieldContext{});
    // Read before another frame runs: the copied state shows at once, without waiting for the
    // animation update as a play would.
    EXPECT_EQ(runner->current_state(), "anything");
    runner->play(run);
    frames(1);
    EXPECT_EQ(runner->current_state(), "run");
    // "run" starts afresh here. Continuing the run from before the copy would give well over ten
    // frames.
    EXPECT_NEAR(runner->time_in_state(), dt, 1e-6f);
}

TEST_F(AnimatorTest, DisabledHoldsThePoseAndComesBackAtItsDefaultState) {
    runner->play("run");
    frames(10);
    const float t = runner->time_in_state();
    runner->set_enabled(false);
    frames(20);
    EXPECT_EQ(runner->current_state(), "run");
    EXPECT_EQ(runner->time_in_state(), t);
    // Coming back resets state and time immediately, so the checks below need no frame. Code that
    // wants the old state after enabling has to play it again.
    runner->set_enabled(true);
    EXPECT_EQ(runner->current_state(), "idle1");
    EXPECT_EQ(runner->time_in_state(), 0.0f);
}

TEST_F(AnimatorTest, HidingClearsTheStateUnlessKeptOnHide) {
    runner->play("run");
    keeper->play("run");
    frames(10);
    // Both animators are hidden for the same ten frames. This value shows that the kept state also
    // stands still while hidden, since it must match exactly afterwards.
    const float kept = keeper->time_in_state();
    runner->game_object().set_active(false);
    keeper->game_object().set_active(false);
    frames(10);
    runner->game_object().set_active(true);
    keeper->game_object().set_active(true);
    EXPECT_EQ(runner->current_state(), "idle1");
    EXPECT_EQ(runner->time_in_state(), 0.0f);
    EXPECT_EQ(keeper->current_state(), "run");
    EXPECT_EQ(keeper->time_in_state(), kept);
}

TEST_F(AnimatorTest, FreezesAtTimeScaleZero) {
    runner->play("run");
    frames(5);
    // The scale is set before the play, so the switch to "win" happens in a frame whose scaled
    // length is zero.
    engine().set_time_scale(0.0f);
    runner->play("win");
    frames(10);
    EXPECT_EQ(runner->current_state(), "win");  // the jump still happens, the clock does not run
    EXPECT_EQ(runner->time_in_state(), 0.0f);
    engine().set_time_scale(1.0f);
    frames(1);
    EXPECT_NEAR(runner->time_in_state(), dt, 1e-6f);
}

}  // namespace
}  // namespace cl::test
