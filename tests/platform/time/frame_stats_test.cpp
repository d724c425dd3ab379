/*
 * Checks the rolling frame statistics: frame times go in one by one, and a summary over about the
 * last second gives rate, median, worst time and the latest draw call count. Table cases feed
 * whole histories into a fresh object; a second test covers the once-per-second signal, an empty
 * history and the printed line.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/time/frame_stats.h"

namespace cl {
namespace {

struct SummaryCase {
    const char* what;
    std::vector<double> frames_ms;  // oldest first
    double fps, median_ms, worst_ms;
};

TEST(FrameStatsTest, SummarisesTheLastSecondOfFrames) {
    std::vector<double> steady(120, 1000.0 / 60.0);
    std::vector<double> hitch = steady;
    // Ten normal frames follow the hitch. A one-second window holds its 100 ms plus 54 frames of
    // 16.67 ms (900 ms), so 55 frames in all.
    hitch.insert(hitch.end() - 10, 100.0);
    std::vector<double> hitch_then_a_second(hitch);
    hitch_then_a_second.insert(hitch_then_a_second.end(), 61, 1000.0 / 60.0);
    const SummaryCase cases[] = {
        {"two steady seconds at 60", steady, 60.0, 1000.0 / 60.0, 1000.0 / 60.0},
        {"a hitch in the last second", hitch, 55.0, 1000.0 / 60.0, 100.0},
        {"the hitch a second old has left", hitch_then_a_second, 60.0, 1000.0 / 60.0, 1000.0 / 60.0},
        {"even count: median between the middle two", {10, 20, 30, 40}, 40.0, 25.0, 40.0},
        {"one frame longer than the window stays", {16, 16, 2000}, 0.5, 2000.0, 2000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStats stats;
        for (double ms : c.frames_ms) stats.add(ms / 1000.0, 7);
        const FrameSummary s = stats.summary(0);
        EXPECT_NEAR(s.fps, c.fps, 1.0);
        EXPECT_NEAR(s.median_ms, c.median_ms, 1e-6);
        EXPECT_NEAR(s.worst_ms, c.worst_ms, 1e-6);
        EXPECT_EQ(s.draw_calls, 7);
    }
}

TEST(FrameStatsTest, ReportsOncePerSecondAndFormatsOneLine) {
    FrameStats stats;
    int reports = 0;
    for (int i = 0; i < 3 * 60; ++i) {
        // The extra nanosecond makes 60 frames add up to just over a second despite rounding, so
        // 180 frames give exactly 3 reports.
        stats.add(1.0 / 60.0 + 1e-9, i);
        if (stats.second_elapsed()) ++reports;
    }
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(stats.summary(0).draw_calls, 179);  // the latest frame's, not a sum

    const FrameSummary none = FrameStats().summary(0);
    EXPECT_EQ(none.fps, 0.0);
    EXPECT_EQ(none.worst_ms, 0.0);
    FrameSummary s{59.96, 16.66, 41.04, 123, 0};
    s.resident_mib = 130.4;
    EXPECT_EQ(format_frame_summary(s),
              "60.0 fps | frame 16.7 ms median, 41.0 ms worst | 123 draw calls | 130 MiB resident");
    EXPECT_EQ(FrameStats().summary(256u << 20).resident_mib, 256.0);
}

}  // namespace
}  // namespace cl
