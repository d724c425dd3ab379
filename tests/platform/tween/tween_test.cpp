/*
 * Checks tweens that move, rotate and jump objects or drive a plain value, alone and in sequences.
 * A test creates a tween, steps the engine by whole frames of 1/60 s and compares the object's
 * transform or the callback's record with values worked out from the easing curve. Nothing
 * advances between frames() calls, except where a call such as restart() or kill(true) writes a
 * value at once. Callbacks capture test locals by reference, so a tween must be finished, dead or
 * no longer stepped when its test returns.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class TweenTest : public EngineTest {
protected:
    GameObject* object(const glm::vec3& at = glm::vec3(0.0f)) {
        GameObject* o = engine().create_object("Target");
        o->transform().set_position(at);
        return o;
    }
};

// Distance in degrees between two yaws, from 0 to 180, whatever full turns they include: 359
// against 0 gives a remainder of -1, so 1. A plain subtraction would fail when an angle reads back
// as 360 instead of 0, or -180 instead of 180.
float yaw_offset_from(float euler_y, float expected) {
    return std::fabs(std::remainder(euler_y - expected, 360.0f));
}

TEST_F(TweenTest, MoveThenRotateSequenceCompletesAtOnePointOneSeconds) {
    GameObject* o = object();
    int completions = 0;
    glm::vec3 pos_at_completion{0.0f}, euler_at_completion{0.0f};
    Tween seq = Tween::sequence();
    // The rotation is appended, so it starts when the move ends: 0.6 + 0.5 = 1.1 s, or 66 frames,
    // checked below as 36 + 29 + 1.
    seq.append(Tween::move(*o, {1, 0, 0}, 0.6f))
        .append(Tween::rotate(*o, {0, 180, 0}, 0.5f))
        .on_complete([&] {
            ++completions;
            pos_at_completion = o->transform().position();
            euler_at_completion = o->transform().euler_angles();
        });
    EXPECT_FLOAT_EQ(seq.duration(), 1.1f);

    frames(36);  // 0.6 s: the move is done, the rotation has not begun
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_LT(yaw_offset_from(o->transform().euler_angles().y, 0.0f), 1e-3f);
    frames(29);  // 1.083 s
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(seq.is_playing());
    frames(1);  // 1.1 s
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq.is_active());  // auto-killed
    EXPECT_NEAR(glm::distance(pos_at_completion, glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    EXPECT_LT(yaw_offset_from(euler_at_completion.y, 180.0f), 1e-3f);
    // Runs well past the end to show that completion is reported once only.
    frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, JoinRunsTogetherAndTheSequenceEndsWithItsLatestElement) {
    GameObject* o = object();
    bool done = false;
    Tween seq = Tween::sequence();
    // A joined element starts together with the one appended before it, so the length is the
    // longer of 1.0 and 0.5 s, not their sum.
    seq.append(Tween::move(*o, {0, 0, 5}, 1.0f)).join(Tween::rotate(*o, {0, 90, 0}, 0.5f)).on_complete([&] {
        done = true;
    });
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    frames(30);  // the rotation is done halfway through the move
    EXPECT_LT(yaw_offset_from(o->transform().euler_angles().y, 90.0f), 1e-3f);
    EXPECT_GT(o->transform().position().z, 0.5f);
    EXPECT_LT(o->transform().position().z, 5.0f);
    frames(29);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o->transform().position().z, 5.0f);
}

TEST_F(TweenTest, IntervalsDelaysAndEachElementsOwnStartValue) {
    GameObject* o = object();
    Tween seq = Tween::sequence();
    // the second move starts from where the first ended, read when it begins
    seq.append(Tween::move(*o, {2, 0, 0}, 0.5f).set_ease(Ease::Linear))
        .append_interval(0.5f)
        .append(Tween::move(*o, {2, 4, 0}, 0.5f).set_ease(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.duration(), 1.5f);
    frames(45);  // 0.75 s: waiting
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
    frames(15);  // 1.0 s: second move starts
    frames(15);  // 1.25 s: halfway up
    EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, 2.0f, 1e-3f);

    // Created while the sequence is still halfway up at y = 2, with 15 frames left to run. The
    // delayed tween must leave the object alone until its second is over, so the sequence can
    // still bring it to (2, 4, 0).
    Tween delayed = Tween::move(*o, {0, 0, 0}, 0.5f).set_delay(1.0f);
    frames(59);
    EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(2, 4, 0)), 0.0f, 1e-5f);
    // 59 + 31 = 90 frames, the 1.0 s delay plus the 0.5 s move.
    frames(31);
    EXPECT_NEAR(glm::length(o->transform().position()), 0.0f, 1e-6f);
}

TEST_F(TweenTest, CompletionSeesTheEndValueAndDefaultEaseIsOutQuad) {
    GameObject* o = object();
    // Starts at a value the move never produces, so the check below also fails if the callback did
    // not run.
    glm::vec3 seen{-1.0f};
    Tween t = Tween::move(*o, {4, 0, 0}, 1.0f);
    t.on_complete([&] { seen = o->transform().position(); });
    frames(30);
    EXPECT_NEAR(o->transform().position().x, 4.0f * 0.75f, 1e-4f);  // OutQuad(0.5) = 0.75
    frames(30);
    EXPECT_EQ(seen, glm::vec3(4, 0, 0));
}

TEST_F(TweenTest, SnappingMovesInWholeNumbers) {
    GameObject* o = object();
    // The returned handle is dropped at once and the tween still runs, so a handle does not own
    // its tween. Without snapping, x would grow by 10/60 a frame and miss whole numbers in most
    // frames.
    Tween::move(*o, {10, 0, 0}, 1.0f, true).set_ease(Ease::Linear);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float x = o->transform().position().x;
        EXPECT_EQ(x, std::round(x));
    }
    EXPECT_EQ(o->transform().position().x, 10.0f);
}

TEST_F(TweenTest, RotationTakesTheShortestRoutePerAxis) {
    GameObject* o = object();
    o->transform().set_euler_angles({0, 350, 0});
    // 350 to 10 is 20 degrees forward through 360, so halfway is 0; the long way round would be at
    // 180.
    Tween::rotate(*o, {0, 10, 0}, 1.0f).set_ease(Ease::Linear);
    frames(30);
    // through 0, not back through 180
    EXPECT_LT(yaw_offset_from(o->transform().euler_angles().y, 0.0f), 1e-2f);
    frames(30);
    EXPECT_LT(yaw_offset_from(o->transform().euler_angles().y, 10.0f), 1e-3f);
}

TEST_F(TweenTest, RotationOnSeveralAxesInterpolatesEachEulerAngle) {
    GameObject* o = object();
    o->transform().set_euler_angles({10, 20, 30});
    const glm::vec3 from = o->transform().euler_angles();
    // 30 to 300 is +270, taken as -90, so z is at -15 halfway; x reaches 25 and y reaches 50.
    Tween::rotate(*o, {40, 80, 300}, 1.0f).set_ease(Ease::Linear);
    frames(30);
    // z goes 30 -> -60 (the short way round), x and y straight
    const glm::quat want = quat_from_euler(from + glm::vec3(15, 30, -45));
    // q and -q are the same rotation, so the sign of the dot product is dropped. That matters at
    // the end, where z arrives as -60 while the expected value is built from 300, a full turn
    // away.
    EXPECT_GT(std::fabs(glm::dot(o->transform().rotation(), want)), 1.0f - 1e-5f);
    frames(30);
    EXPECT_GT(std::fabs(glm::dot(o->transform().rotation(), quat_from_euler({40, 80, 300}))), 1.0f - 1e-6f);
}

TEST_F(TweenTest, JumpArcsAboveTheStraightLineAndLandsOnTheEnd) {
    GameObject* o = object();
    // Two arcs in one second, each 0.5 s long and 1 unit high, laid over the straight line from
    // (0, 0, 0) to (4, 2, 0). At 0.25 s the line is at (1, 0.5) and the arc adds 1.
    Tween::jump(*o, {4, 2, 0}, 1.0f, 2, 1.0f).set_ease(Ease::Linear);
    frames(15);  // a quarter: the top of the first arc
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 0.5f + 1.0f, 1e-4f);
    frames(15);  // halfway: between the arcs, on the line
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(o->transform().position(), glm::vec3(4, 2, 0));
}

TEST_F(TweenTest, KeptAliveTweenRestartsAndReaimsFromTheCurrentValue) {
    GameObject* o = object();
    int completions = 0;
    // With auto-kill off, a finished tween stays active but stops playing, so its handle can run
    // it again.
    Tween t = Tween::move(*o, {1, 0, 0}, 0.5f).set_auto_kill(false).on_complete([&] { ++completions; });
    frames(31);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.is_active());
    EXPECT_TRUE(t.is_complete());
    EXPECT_FALSE(t.is_playing());

    t.restart();  // back to the start value it read
    // Checked before any frame runs: restart() itself puts the object back.
    EXPECT_EQ(o->transform().position(), glm::vec3(0, 0, 0));
    frames(30);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(o->transform().position(), glm::vec3(1, 0, 0));

    o->transform().set_position({5, 0, 0});
    // This also sets the finished tween playing again, with no restart() needed. Had the old start
    // been kept, x would be 3.75 after 15 frames instead of staying at 5.
    t.change_end_value(glm::vec3(5, 2, 0));  // the start snaps to (5, 0, 0)
    frames(15);
    EXPECT_NEAR(o->transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, 2.0f * 0.75f, 1e-3f);
    frames(15);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(o->transform().position(), glm::vec3(5, 2, 0));

    t.kill();
    EXPECT_FALSE(t.is_active());
    t.restart();  // a killed tween stays dead
    frames(30);
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, ReaimingAKeptAliveTweenEveryFrameApproachesItsTarget) {
    // the follow camera's pattern: re-aim and restart each frame, so each frame covers E(dt / T) of what is
    // left
    GameObject* cam = object({0, 10, -10});
    GameObject* player = object({0, 0, 0});
    const float T = 0.5f;
    Tween t = Tween::move(*cam, player->transform().position(), T).set_auto_kill(false);
    const float dt = static_cast<float>(kFrame);
    // dt / T is 1/30, so each frame keeps (29/30)^2, about 0.934, of the distance; after 60 frames
    // about 1.7 % is left, under the 2 % limit below.
    const float keep = (1.0f - dt / T) * (1.0f - dt / T);  // 1 - OutQuad(dt / T)
    float last = glm::distance(cam->transform().position(), player->transform().position());
    const float start = last;
    for (int i = 1; i <= 60; ++i) {
        // The order matters: re-aiming first takes the current position as the new start. Calling
        // restart() first would put the object back at its old start and lose the last frame's
        // progress.
        t.change_end_value(player->transform().position());
        t.restart();
        frames(1);
        const float d = glm::distance(cam->transform().position(), player->transform().position());
        EXPECT_LT(d, last);
        EXPECT_NEAR(d, start * std::pow(keep, static_cast<float>(i)), start * 1e-3f);
        last = d;
    }
    EXPECT_LT(last, 0.02f * start);
    // a moving target is followed the same way
    player->transform().set_position({3, 0, 0});
    // Twice as many frames, since the limit is absolute: 0.934^120 is about 0.0003, which leaves
    // under 0.001 of the roughly 3 units.
    for (int i = 0; i < 120; ++i) {
        t.change_end_value(player->transform().position());
        t.restart();
        frames(1);
    }
    EXPECT_LT(glm::distance(cam->transform().position(), glm::vec3(3, 0, 0)), 1e-3f);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    GameObject* o = object();
    GameObject* owner = object();
    bool completed = false;
    float last_value = -1.0f;
    Tween move = Tween::move(*o, {3, 0, 0}, 1.0f).on_complete([&] { completed = true; });
    // A value tween moves no object, so the owner passed last is what ties its life to the scene.
    Tween value = Tween::value(
        0.0f, 1.0f, 1.0f, [&](float v) { last_value = v; }, owner);
    // Lasts 12 frames, so it is still running when its target is destroyed after 10; the frames
    // that follow must not touch the freed object.
    Tween seq = Tween::sequence().append(Tween::move(*o, {0, 3, 0}, 0.2f));
    frames(10);
    engine().destroy(o);
    engine().destroy(owner);
    // One frame passes before the last value is read, and the 90 that follow outlast both
    // one-second tweens, so any tween still alive would show up.
    frames(1);
    const float seen = last_value;
    frames(90);
    EXPECT_FALSE(move.is_active());
    EXPECT_FALSE(value.is_active());
    EXPECT_FALSE(completed);
    EXPECT_EQ(last_value, seen);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroRealTimeOnesGoOn) {
    GameObject* a = object();
    GameObject* b = object();
    Tween::move(*a, {1, 0, 0}, 0.5f);
    Tween::move(*b, {1, 0, 0}, 0.5f).set_real_time(true);
    engine().set_time_scale(0.0f);
    frames(40);
    EXPECT_EQ(a->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(b->transform().position(), glm::vec3(1, 0, 0));
    engine().set_time_scale(1.0f);
    // The first tween needs its full 30 frames now, because none of the 40 frozen ones counted.
    frames(30);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, ValueLoopsPauseAndKillWithCompletion) {
    std::vector<float> seen;
    int completions = 0;
    Tween t = Tween::value(0.0f, 10.0f, 0.5f, [&](float v) { seen.push_back(v); })
                  .set_ease(Ease::Linear)
                  .set_loops(2)
                  .on_complete([&] { ++completions; });
    frames(30);  // one loop: not complete yet
    EXPECT_EQ(completions, 0);
    t.pause();
    // Paused between the two loops: the setter must not be called at all, not even with an
    // unchanged value.
    const std::size_t n = seen.size();
    frames(10);
    EXPECT_EQ(seen.size(), n);
    t.play();
    frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen.back(), 10.0f);

    float v = 0.0f;
    bool done = false;
    Tween k = Tween::value(0.0f, 5.0f, 10.0f, [&](float x) { v = x; }).on_complete([&] { done = true; });
    // One frame into ten seconds, so 5 can only come from kill(true), which writes the end value
    // before reporting completion.
    frames(1);
    k.kill(true);  // jumps to the end and reports it
    EXPECT_EQ(v, 5.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceRefusesElementsOnceStarted) {
    GameObject* o = object();
    Tween seq = Tween::sequence().append(Tween::move(*o, {1, 0, 0}, 0.2f));
    frames(1);
    Tween late = Tween::move(*o, {0, 5, 0}, 0.2f);
    // The sequence has 11 frames left and the refused tween all 12 of its own, so the latter
    // writes the position last and y ends at exactly 5.
    seq.append(late);  // refused: runs on its own
    EXPECT_FLOAT_EQ(seq.duration(), 0.2f);
    frames(12);
    EXPECT_EQ(o->transform().position().y, 5.0f);
}

}  // namespace
}  // namespace cl::test
