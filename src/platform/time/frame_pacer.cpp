#include "platform/time/frame_pacer.h"

#include <algorithm>

namespace cl {

FramePacer::FramePacer(double rate_hz) : period_(1.0 / (rate_hz > 0.0 ? rate_hz : 60.0)) {}

double FramePacer::after_frame(double now) {
    if (!limiting_) {
        if (last_ >= 0.0) fast_ = now - last_ < 0.75 * period_ ? fast_ + 1 : 0;
        last_ = now;
        if (fast_ < kFastFramesToLimit) return 0.0;
        limiting_ = true;
        deadline_ = now;
    }
    deadline_ += period_;
    // a frame that ran long starts the count afresh rather than rushing the ones after it
    if (deadline_ < now) deadline_ = now;
    return std::max(0.0, deadline_ - now);
}

}  // namespace cl
