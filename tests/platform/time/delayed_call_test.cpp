/*
 * Checks that named calls scheduled on a behaviour run in the right frame, follow game time, and
 * end when cancelled or when their host is destroyed. The fixture makes a host and steps the
 * engine; the scheduled lambdas log the current frame number on the host, and the tests compare
 * that log's content or size.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class CallHost : public Behaviour {
    CL_BEHAVIOUR(CallHost)
public:
    std::vector<std::uint64_t> calls;  // frame of each call
    void record() { calls.push_back(Time::frame_count()); }
};

class DelayedCallTest : public EngineTest {
protected:
    CallHost* host() {
        auto* h = engine().create_object("Host")->add_component<CallHost>();
        frames(1);
        return h;
    }
    std::uint64_t frame() { return engine().time().frame; }
};

TEST_F(DelayedCallTest, OneCallAfterTheDelayAndNextFrameForZero) {
    CallHost* h = host();
    const std::uint64_t f0 = frame();
    // 0.1 s at 60 fps is 6 frames, hence f0 + 6 below; a zero delay still waits for the next
    // frame, f0 + 1.
    h->invoke("later", 0.1f, [h] { h->record(); });
    h->invoke("now", 0.0f, [h] { h->record(); });
    EXPECT_TRUE(h->is_invoking("later"));
    run(0.5);
    EXPECT_EQ(h->calls, (std::vector<std::uint64_t>{f0 + 1, f0 + 6}));
    EXPECT_FALSE(h->is_invoking("later"));
}

TEST_F(DelayedCallTest, RepeatingFollowsGameTimeAndStopsAtScaleZero) {
    CallHost* h = host();
    h->invoke_repeating("tick", 0.5f, 0.25f, [h] { h->record(); });
    run(1.0);
    EXPECT_EQ(h->calls.size(), 3u);  // 0.5, 0.75, 1.0
    Time::set_time_scale(0.0f);
    run(2.0);
    EXPECT_EQ(h->calls.size(), 3u);
    // Scale 2 stretches the next 0.5 real seconds over game time 1.0 to 2.0, so ticks fall at
    // 1.25, 1.5, 1.75 and 2.0: 3 + 4 = 7.
    Time::set_time_scale(2.0f);
    run(0.5);  // one game second
    EXPECT_EQ(h->calls.size(), 7u);
}

TEST_F(DelayedCallTest, EachSchedulingIsIndependentAndCancelByNameOrAll) {
    CallHost* h = host();
    h->invoke("a", 0.1f, [h] { h->record(); });
    h->invoke("a", 0.1f, [h] { h->record(); });
    h->invoke("b", 0.1f, [h] { h->record(); });
    h->cancel_invoke("b");
    EXPECT_FALSE(h->is_invoking("b"));
    run(0.2);
    EXPECT_EQ(h->calls.size(), 2u);
    h->invoke_repeating("r", 0.0f, 0.1f, [h] { h->record(); });
    h->invoke("a", 0.05f, [h] { h->record(); });
    h->cancel_invoke();
    run(0.5);
    EXPECT_EQ(h->calls.size(), 2u);
}

TEST_F(DelayedCallTest, HidingOrDisablingKeepsThemAndDestroyingEndsThem) {
    CallHost* h = host();
    h->invoke("a", 0.1f, [h] { h->record(); });
    h->game_object().set_active(false);
    run(0.2);
    EXPECT_EQ(h->calls.size(), 1u);
    h->game_object().set_active(true);
    h->set_enabled(false);
    h->invoke("b", 0.1f, [h] { h->record(); });
    run(0.2);
    EXPECT_EQ(h->calls.size(), 2u);
    // The flag lives in the test, not on the host, since h must not be read once its object is
    // destroyed.
    bool called = false;
    h->invoke("c", 0.1f, [&called] { called = true; });
    engine().destroy(&h->game_object());
    run(0.3);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace cl::test
