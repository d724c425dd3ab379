/*
 * Feeds key and pointer events to Input and reads its flags back, first on a bare object and then
 * inside a running engine. Events take effect at begin_frame, so the direct tests repeat one
 * pattern: event, begin_frame, query. The latch tests add a PressPoller, which samples the same
 * flags from fixed_update and from update. Together its records show that a press reaches one
 * physics step and one frame even though the two run at different rates.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

TEST(InputTest, FlagsChangeOncePerFrame) {
    Input in;
    // Pressed as "A" but read back as both "a" and "A", so key names must match whatever their
    // case.
    in.key_down("A");
    in.pointer_down({10, 20});
    EXPECT_FALSE(in.get_key("a"));  // nothing until the frame begins
    in.begin_frame();
    EXPECT_TRUE(in.get_key_down("a"));
    EXPECT_TRUE(in.get_key("A"));
    EXPECT_TRUE(in.get_mouse_button_down(0));
    EXPECT_FALSE(in.get_mouse_button_down(1));
    EXPECT_EQ(in.mouse_position(), glm::vec2(10, 20));
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Began);
    in.pointer_move({15, 20});
    in.begin_frame();
    EXPECT_FALSE(in.get_key_down("a"));
    EXPECT_TRUE(in.get_key("a"));
    EXPECT_FALSE(in.get_mouse_button_down(0));
    EXPECT_TRUE(in.get_mouse_button(0));
    EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Moved);
    // The delta is this frame's position minus the last one: {15, 20} - {10, 20} = {5, 0}.
    EXPECT_EQ(in.get_touch(0).delta, glm::vec2(5, 0));
    in.key_up("a");
    in.pointer_up();
    in.begin_frame();
    EXPECT_TRUE(in.get_key_up("a"));
    EXPECT_FALSE(in.get_key("a"));
    EXPECT_TRUE(in.get_mouse_button_up(0));
    EXPECT_FALSE(in.get_mouse_button(0));
    // A lifted touch stays listed for the one frame that reports Ended; the next begin_frame
    // removes it and the count drops to 0.
    EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Ended);
    in.begin_frame();
    EXPECT_FALSE(in.get_key_up("a"));
    EXPECT_FALSE(in.get_mouse_button_up(0));
    EXPECT_EQ(in.touch_count(), 0);
}

// Counts presses as a physics-step poller and as a per-frame poller sees them.
class PressPoller : public Behaviour {
    CL_BEHAVIOUR(PressPoller)
public:
    std::vector<std::uint64_t> step_downs, frame_downs, step_keys;  // frame of each sighting
    int steps_this_frame = 0;
    std::vector<int> step_index;  // which step of its frame saw the press
    std::uint64_t last_frame = 0;
    void fixed_update() override {
        const auto f = Time::frame_count();
        // The first step of a frame sees a new frame number and restarts the index at 0; further
        // steps in the same frame count up from there.
        steps_this_frame = f == last_frame ? steps_this_frame + 1 : 0;
        last_frame = f;
        if (engine().input().get_mouse_button_down(0)) {
            step_downs.push_back(f);
            step_index.push_back(steps_this_frame);
        }
        if (engine().input().get_key_down("space")) step_keys.push_back(f);
    }
    void update() override {
        if (engine().input().get_mouse_button_down(0)) frame_downs.push_back(Time::frame_count());
    }
};

class InputLatchTest : public EngineTest {};

TEST(InputTest, TheHoldIsThePointerSpaceOrPadAWhicheverIsDown) {
    Input in;
    struct Step {
        const char* what;
        void (*act)(Input&);
        bool hold, down, up, action_down;
    };
    // The rows share one Input and build on each other, so their order matters. The hold's edges
    // come from the combined state: space pressed while the pointer is down raises action_down but
    // no second hold-down, and the hold goes up only when the last source is let go.
    const Step steps[] = {
        {"pointer down",
         [](Input& i) {
             i.pointer_down({5, 5});
         },
         true, true, false, false},
        {"space too", [](Input& i) { i.key_down("space"); }, true, false, false, true},
        {"pointer up, space still down", [](Input& i) { i.pointer_up(); }, true, false, false, false},
        {"space up", [](Input& i) { i.key_up("space"); }, false, false, true, false},
        {"pad A down", [](Input& i) { i.key_down("pad_a"); }, true, true, false, true},
        {"pad A held", [](Input&) {}, true, false, false, false},
        {"pad A up", [](Input& i) { i.key_up("pad_a"); }, false, false, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(in);
        in.begin_frame();
        EXPECT_EQ(in.hold(), s.hold);
        EXPECT_EQ(in.hold_went_down(), s.down);
        EXPECT_EQ(in.hold_went_up(), s.up);
        EXPECT_EQ(in.action_went_down(), s.action_down);
    }
}

TEST(InputTest, AClaimOfTheActionLastsUntilTheFrameAfterTheLastClaim) {
    Input in;
    EXPECT_FALSE(in.action_claimed());
    // A claim outlives the first begin_frame after it and is dropped by the second.
    in.claim_action();
    EXPECT_TRUE(in.action_claimed());
    in.begin_frame();
    EXPECT_TRUE(in.action_claimed()) << "pad events arrive between frames";
    in.begin_frame();
    EXPECT_FALSE(in.action_claimed());
}

TEST_F(InputLatchTest, PressInAFrameWithoutAStepReachesTheNextStepOnce) {
    auto* p = engine().create_object("P")->add_component<PressPoller>();
    // at 60 fps with 0.02 s steps, frame 1 (t = 0.0167) runs no step and frame 2 runs one
    engine().input().pointer_down({5, 5});
    engine().input().key_down("space");
    frames(1);
    EXPECT_TRUE(p->step_downs.empty());
    frames(1);
    // update sees the press in frame 1, while fixed_update has its first chance in frame 2.
    EXPECT_EQ(p->frame_downs, (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(p->step_downs, (std::vector<std::uint64_t>{2}));  // kept for the step, not lost
    EXPECT_EQ(p->step_keys, (std::vector<std::uint64_t>{2}));
    frames(10);
    // The button is still held through these ten frames, so a flag that was not cleared by the
    // first step would be recorded again.
    EXPECT_EQ(p->step_downs.size(), 1u);
}

TEST_F(InputLatchTest, FrameWithTwoStepsReportsThePressInTheFirstOnly) {
    auto* p = engine().create_object("P")->add_component<PressPoller>();
    Time::set_time_scale(2.5f);  // 0.0417 s a frame: two steps in most frames
    frames(3);
    // The number of the frame about to run, in which both pollers must see the press.
    const std::uint64_t f = engine().time().frame + 1;
    engine().input().pointer_down({5, 5});
    frames(1);
    // The step index counts from 0, so a value of 1 means that a second step ran in this frame.
    ASSERT_GE(p->steps_this_frame, 1);  // the frame did run two steps
    EXPECT_EQ(p->step_downs, (std::vector<std::uint64_t>{f}));
    EXPECT_EQ(p->step_index, (std::vector<int>{0}));
    EXPECT_EQ(p->frame_downs, (std::vector<std::uint64_t>{f}));
}

TEST_F(InputLatchTest, NoStepsAtTimeScaleZeroButPerFramePollingGoesOn) {
    auto* p = engine().create_object("P")->add_component<PressPoller>();
    Time::set_time_scale(0.0f);
    frames(2);
    engine().input().pointer_down({5, 5});
    // Thirty frames pass without a step: the per-frame flag lasts one of them, but the one kept
    // for the steps must not expire.
    frames(30);
    EXPECT_TRUE(p->step_downs.empty());
    EXPECT_EQ(p->frame_downs.size(), 1u);
    Time::set_time_scale(1.0f);
    // Three frames at 60 fps make 0.05 s, enough for two 0.02 s steps, yet only one of them may
    // report the press.
    frames(3);
    EXPECT_EQ(p->step_downs.size(), 1u);  // still waiting for a step when play resumes
}

}  // namespace
}  // namespace cl::test
