#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace cl {

// What the last second of drawn frames looked like.
struct FrameSummary {
    double fps = 0.0;
    double median_ms = 0.0;  // frame time: wall time from one shown frame to the next
    double worst_ms = 0.0;
    int draw_calls = 0;  // of the latest frame
    double resident_mib = 0.0;
};

// Frame times of the last second of real time, for the F3 overlay and --stats.
class FrameStats {
public:
    // one shown frame: wall seconds since the one before and the draw calls it took
    void add(double frame_seconds, int draw_calls);
    // true once per second of frames added (the summary then covers a fresh second)
    bool second_elapsed();
    // the frames of the last second; resident memory as given
    FrameSummary summary(std::size_t resident_bytes) const;

private:
    struct Frame {
        double seconds;
        int draw_calls;
    };
    std::deque<Frame> frames_;  // newest last, together at most about a second
    double window_ = 0.0;       // sum of frames_' seconds
    double since_report_ = 0.0;
};

// one line: "60.0 fps | frame 16.7 ms median, 18.2 ms worst | 42 draw calls | 124 MiB resident"
std::string format_frame_summary(const FrameSummary& s);

}  // namespace cl
