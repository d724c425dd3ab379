/*
 * Keeps the frame times of about the last second and turns them into the figures of one text line.
 * add feeds two sums: window_ follows the frames kept, while since_report_ runs until
 * second_elapsed sees a full second and resets it. summary changes nothing, so it can be asked for
 * at any point between frames.
 */
#include "platform/time/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace cl {

namespace {
constexpr double kWindow = 1.0;  // seconds
}

void FrameStats::add(double frame_seconds, int draw_calls) {
    frame_seconds = std::max(frame_seconds, 0.0);
    frames_.push_back({frame_seconds, draw_calls});
    window_ += frame_seconds;
    since_report_ += frame_seconds;
    // keep the newest frame even when it alone is longer than the window: it is the worst one
    while (frames_.size() > 1 && window_ - frames_.front().seconds >= kWindow) {
        // Three frames of 0.5 s: 1.5 - 0.5 leaves 1.0, so the oldest goes; 1.0 - 0.5 is too
        // little, so two stay.
        window_ -= frames_.front().seconds;
        frames_.pop_front();
    }
}

bool FrameStats::second_elapsed() {
    if (since_report_ < kWindow) return false;
    since_report_ = 0.0;
    return true;
}

FrameSummary FrameStats::summary(std::size_t resident_bytes) const {
    FrameSummary s;
    s.resident_mib = static_cast<double>(resident_bytes) / (1024.0 * 1024.0);
    if (frames_.empty()) return s;
    std::vector<double> ms;
    ms.reserve(frames_.size());
    for (const Frame& f : frames_) ms.push_back(f.seconds * 1000.0);
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    // An even count has no middle frame: 10, 20, 30 and 40 ms give 25.
    s.median_ms = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) * 0.5;
    s.worst_ms = ms.back();
    s.fps = window_ > 0.0 ? static_cast<double>(n) / window_ : 0.0;
    s.draw_calls = frames_.back().draw_calls;
    return s;
}

std::string format_frame_summary(const FrameSummary& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%.1f fps | frame %.1f ms median, %.1f ms worst | %d draw calls | %.0f MiB resident", s.fps,
                  s.median_ms, s.worst_ms, s.draw_calls, s.resident_mib);
    return buf;
}

}  // namespace cl
