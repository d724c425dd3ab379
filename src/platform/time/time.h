#pragma once
#include <cstdint>

namespace cl {

// The clocks of the current engine context, as game code reads them.
struct Time {
    // seconds of scaled frame time; the step length (0.02) inside physics steps; 0 while paused
    static float delta_time();
    // unscaled seconds since the last frame
    static float unscaled_delta_time();
    // game clock in seconds; the physics clock inside physics steps
    static double time();
    // real clock in seconds, whatever the time scale
    static double real_time();
    static float fixed_delta_time();
    static float time_scale();
    // negative values are ignored; the new scale shapes frame time from the next frame
    static void set_time_scale(float s);
    static std::uint64_t frame_count();
};

}  // namespace cl
