/*
 * Checks coroutine routines hosted by behaviours: when their waits end, which clock they follow,
 * and what stops them. The host's routines log a label and a frame number around each wait, and
 * the tests step the engine and compare the log with the expected order and frames. Most tests run
 * one frame after making a host, so that routines start on an object that has already been through
 * a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Hosts routines and records in which frame each step of them ran.
class RoutineHost : public Behaviour {
    CL_BEHAVIOUR(RoutineHost)
public:
    // steps and frames grow together in mark(), so frames[i] is the frame in which steps[i] was
    // logged.
    std::vector<std::string> steps;
    std::vector<std::uint64_t> frames;

    void mark(const std::string& what) {
        steps.push_back(what);
        frames.push_back(Time::frame_count());
    }
    // Counts per-frame callbacks, so a test can tell a frozen clock from a stopped engine.
    void update() override { ++updates; }
    int updates = 0;

    // Arguments are taken by value, so the coroutine keeps its own copy across a suspension. The
    // body reaches the host through this, so it must not be resumed once the host is gone.
    Routine game_wait(double s) {
        mark("begin");
        co_await wait_seconds(s);
        mark("game");
    }
    Routine real_wait(double s) {
        co_await wait_real_seconds(s);
        mark("real");
    }
    Routine each_frame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await next_frame();
            mark("tick");
        }
    }
    // With s = 0 the body has no suspension point at all, which lets the tests cover a child that
    // finishes while its parent is still in the same resume.
    Routine child(double s) {
        mark("child begin");
        if (s > 0) co_await wait_seconds(s);
        mark("child end");
    }
    Routine parent(double s) {
        mark("parent begin");
        co_await child(s);
        mark("parent after child");
        co_await next_frame();
        mark("parent end");
    }
    Routine instant() {
        mark("instant");
        co_return;
    }
};

class RoutineTest : public EngineTest {
protected:
    RoutineHost* make_host(const std::string& name = "Host") {
        GameObject* o = engine().create_object(name);
        return o->add_component<RoutineHost>();
    }
    std::uint64_t frame() { return engine().time().frame; }
};

TEST_F(RoutineTest, GameWaitRoundsUpToTheFrameGrid) {
    RoutineHost* h = make_host();
    frames(1);
    const std::uint64_t started = frame();
    // 0.06 s is 3.6 frames at 60 fps: three frames give only 0.05 s, so the wait ends in the
    // fourth.
    h->start_routine(h->game_wait(0.06));
    EXPECT_EQ(h->steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    frames(3);
    EXPECT_EQ(h->steps.size(), 1u);
    frames(1);
    ASSERT_EQ(h->steps.size(), 2u);
    EXPECT_EQ(h->frames[1], started + 4);  // 0.06 s at 60 fps lasts 4 frames
}

TEST_F(RoutineTest, GameWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    RoutineHost* h = make_host();
    frames(1);
    Time::set_time_scale(0.0f);
    // Three kinds of wait side by side: a game-time wait that must stall, a real-time wait that
    // ends after 60 frames, and frame waits that don't depend on either clock. That gives the
    // order tick, tick, tick, real below, with "game" missing until the scale is restored.
    h->start_routine(h->game_wait(1.0));
    h->start_routine(h->real_wait(1.0));
    h->start_routine(h->each_frame(3));
    const int updates_before = h->updates;
    run(5.0);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"begin", "tick", "tick", "tick", "real"}));
    EXPECT_EQ(h->updates - updates_before, 300);  // per-frame callbacks go on at scale 0
    EXPECT_DOUBLE_EQ(Time::delta_time(), 0.0);
    Time::set_time_scale(1.0f);
    run(1.0);
    EXPECT_EQ(h->steps.back(), "game");
}

TEST_F(RoutineTest, RealWaitEndsOnTheRealClockWhateverTheScale) {
    RoutineHost* h = make_host();
    frames(1);
    Time::set_time_scale(4.0f);
    const std::uint64_t started = frame();
    // At scale 4 a frame carries 4/60 s of game time, so 0.5 s takes 7.5 frames, rounded up to 8.
    // The real wait was started first but ends second.
    h->start_routine(h->real_wait(0.5));
    h->start_routine(h->game_wait(0.5));
    run(1.0);
    ASSERT_EQ(h->steps.size(), 3u);
    // scale 4: 0.5 game seconds pass in 8 frames, 0.5 real seconds in 30
    EXPECT_EQ(h->steps[1], "game");
    EXPECT_EQ(h->frames[1], started + 8);
    EXPECT_EQ(h->steps[2], "real");
    EXPECT_EQ(h->frames[2], started + 30);
}

TEST_F(RoutineTest, StopEndsOneRoutineAndStopAllOnlyThatHost) {
    RoutineHost* a = make_host("A");
    RoutineHost* b = make_host("B");
    frames(1);
    RoutineHandle h1 = a->start_routine(a->game_wait(0.1));
    a->start_routine(a->each_frame(100));
    b->start_routine(b->game_wait(0.1));
    // Stopping also clears the caller's handle, and the wait never reaches its "game" mark; the
    // second routine on the same host keeps ticking.
    a->stop_routine(h1);
    EXPECT_FALSE(h1);
    frames(2);
    EXPECT_EQ(a->steps, (std::vector<std::string>{"begin", "tick", "tick"}));
    a->stop_all_routines();
    run(0.5);
    EXPECT_EQ(a->steps.size(), 3u);
    EXPECT_EQ(b->steps, (std::vector<std::string>{"begin", "game"}));
}

TEST_F(RoutineTest, HidingStopsRoutinesForGoodAndDisablingDoesNot) {
    GameObject* parent = engine().create_object("Parent");
    GameObject* child = engine().create_object("Child", parent);
    auto* on_parent = parent->add_component<RoutineHost>();
    auto* on_child = child->add_component<RoutineHost>();
    auto* disabled = engine().create_object("Other")->add_component<RoutineHost>();
    frames(1);
    on_parent->start_routine(on_parent->each_frame(100));
    on_child->start_routine(on_child->each_frame(100));
    disabled->start_routine(disabled->each_frame(100));
    // Each of the three routines ticks once here, before anything is hidden.
    frames(1);
    parent->set_active(false);  // the child goes with its parent
    disabled->set_enabled(false);
    frames(2);
    parent->set_active(true);
    frames(2);
    EXPECT_EQ(on_parent->steps.size(), 1u);
    EXPECT_EQ(on_child->steps.size(), 1u);
    // 1 tick before disabling, 2 while disabled and 2 afterwards. The other two stay at 1 even
    // though their objects are shown again, so this routine is the single one still running.
    EXPECT_EQ(disabled->steps.size(), 5u);
    EXPECT_EQ(engine().routines().running_count(), 1u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    RoutineHost* h = make_host("Sleeper");
    h->game_object().set_active(false);
    // Empties the log first, so that an error found below can only come from this start.
    log::take_recent();
    const RoutineHandle handle = h->start_routine(h->game_wait(0.0));
    EXPECT_FALSE(handle);
    // Not even "begin" was logged: calling game_wait() only creates the routine, and its body
    // first runs inside a successful start.
    EXPECT_TRUE(h->steps.empty());
    bool logged = false;
    for (const LogLine& l : log::take_recent())
        if (l.level == "error" && l.text.find("Sleeper") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);

    // a disabled behaviour on a shown object may host routines
    h->game_object().set_active(true);
    h->set_enabled(false);
    h->start_routine(h->game_wait(0.05));
    run(0.1);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"begin", "game"}));
}

TEST_F(RoutineTest, NestedRoutineRunsOnTheSameHostAndResumesItsParent) {
    RoutineHost* h = make_host();
    frames(1);
    const std::uint64_t started = frame();
    h->start_routine(h->parent(0.05));
    EXPECT_EQ(h->steps, (std::vector<std::string>{"parent begin", "child begin"}));
    run(0.2);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"parent begin", "child begin", "child end",
                                                  "parent after child", "parent end"}));
    EXPECT_EQ(h->frames[2], started + 3);   // 0.05 s: 3 frames
    EXPECT_EQ(h->frames[3], h->frames[2]);  // the parent goes on in the same pass
    EXPECT_EQ(h->frames[4], h->frames[3] + 1);

    // a child without waits does not suspend its parent; stopping the host ends parent and child together
    RoutineHost* g = make_host("G");
    frames(1);
    // The child ends without suspending, so the parent runs straight on to its own next_frame()
    // before start_routine returns.
    g->start_routine(g->parent(0.0));
    EXPECT_EQ(g->steps,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child"}));
    RoutineHost* k = make_host("K");
    frames(1);
    // Stopped while the parent waits for its child: neither "child end" nor any later parent step
    // may appear, even after the full second has passed.
    k->start_routine(k->parent(1.0));
    k->stop_all_routines();
    run(1.5);
    EXPECT_EQ(k->steps, (std::vector<std::string>{"parent begin", "child begin"}));
    EXPECT_EQ(engine().routines().running_count(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitsIsOverWhenStartReturns) {
    RoutineHost* h = make_host();
    // The routine has already finished, so there is nothing left to refer to and the handle tests
    // false.
    const RoutineHandle handle = h->start_routine(h->instant());
    EXPECT_FALSE(handle);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"instant"}));
    EXPECT_EQ(engine().routines().running_count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
    RoutineHost* h = make_host();
    frames(1);
    h->start_routine(h->each_frame(100));
    // Adds a parent suspended inside a nested child, so that destruction has to end both levels as
    // well as the plain routine.
    h->start_routine(h->parent(1.0));
    engine().destroy(&h->game_object());
    run(1.5);  // nothing may touch the freed host (the sanitizer build checks)
    EXPECT_EQ(engine().routines().running_count(), 0u);
}

}  // namespace
}  // namespace cl::test
