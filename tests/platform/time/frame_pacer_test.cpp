/*
 * Simulates frames on a made-up clock and checks when the pacer asks for extra waiting. Each step
 * adds a frame's work to the time, passes the time to after_frame, and adds the returned wait as
 * if it had been slept. The pacer starts limiting only after a run of quick frames, so the tests
 * let it settle before they measure.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/time/frame_pacer.h"

namespace cl {
namespace {

// An fps of 0 skips the rate check, for a case where only the limiting state matters.
struct PacerCase {
    const char* what;
    std::function<double(int)> work_ms;  // what frame i takes before the pacer is asked, swap included
    bool limits;
    double fps;  // over the last of 600 frames' seconds
};

TEST(FramePacerTest, WaitsOnlyWhenTheSwapDoesNotKeepToTheDisplay) {
    // In the third case each quick run is one frame short of what starts limiting. In the case
    // with long frames, 49 frames of 16.7 ms and one of 40 ms take about 857 ms per 50 frames,
    // which is 58.4 per second.
    const PacerCase cases[] = {
        {"vsync in effect: every swap waits for the display", [](int) { return 1000.0 / 60.0; }, false, 60.0},
        {"vsync with jitter around the display's frame", [](int i) { return i % 2 ? 14.0 : 19.3; }, false,
         60.0},
        {"a few quick frames in a row, then the display again",
         [](int i) { return i % 20 < FramePacer::kFastFramesToLimit - 1 ? 3.0 : 16.7; }, false, 0.0},
        {"an offscreen swap that waits for nothing", [](int) { return 3.0; }, true, 60.0},
        {"quick frames with now and then one too long", [](int i) { return i % 50 == 49 ? 40.0 : 2.0; }, true,
         58.4},
        {"frames slower than the display are left alone", [](int) { return 25.0; }, false, 40.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60.0);
        double t = 0.0, half = 0.0;
        for (int i = 0; i < 600; ++i) {
            t += c.work_ms(i) / 1000.0;
            const double wait = pacer.after_frame(t);
            ASSERT_GE(wait, 0.0);
            ASSERT_LE(wait, pacer.period() + 1e-9);
            t += wait;
            // Only the last 300 frames count towards the rate, so the frames before limiting
            // starts do not distort it.
            if (i == 299) half = t;
        }
        EXPECT_EQ(pacer.limiting(), c.limits);
        if (c.fps > 0.0) {
            EXPECT_NEAR(300.0 / (t - half), c.fps, 1.0);
        }
    }
}

TEST(FramePacerTest, ALongFrameIsNotMadeUpByRushingTheNextOnes) {
    FramePacer pacer(60.0);
    double t = 0.0;
    for (int i = 0; i < 30; ++i) t += 0.002 + pacer.after_frame(t + 0.002);
    ASSERT_TRUE(pacer.limiting());
    t += 0.2;  // a scene load
    EXPECT_EQ(pacer.after_frame(t), 0.0);
    t += 0.002;
    // The 200 ms frame overran about twelve periods. The schedule starts again from its end, so
    // the next 2 ms frame waits the remaining 14.7 ms instead of running on at once to catch up.
    EXPECT_NEAR(pacer.after_frame(t), pacer.period() - 0.002, 1e-9);
}

TEST(FramePacerTest, AnUnknownRateIsTakenAsSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer(0.0).period(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FramePacer(144.0).period(), 1.0 / 144.0);
}

}  // namespace
}  // namespace cl
