#pragma once

namespace cl {

// Keeps a window to the display's rate when its swap does not wait for the display (vsync off or refused,
// or a driver such as offscreen whose swap shows nothing, where the swap interval read back says nothing).
// It watches the real frame times: once frames keep coming clearly faster than the display can show them,
// it asks the caller to wait out the rest of each frame, against a deadline so the waits do not drift.
class FramePacer {
public:
    static constexpr int kFastFramesToLimit = 10;  // in a row, each under three quarters of a frame

    explicit FramePacer(double rate_hz);
    // after each shown frame, the wall clock in seconds (any origin): the seconds to wait before the next
    double after_frame(double now);
    // true once the swap was seen not to wait
    bool limiting() const { return limiting_; }
    double period() const { return period_; }

private:
    double period_;
    double last_ = -1.0;  // negative until the first frame
    double deadline_ = 0.0;
    int fast_ = 0;
    bool limiting_ = false;
};

}  // namespace cl
