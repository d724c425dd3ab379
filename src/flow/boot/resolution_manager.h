#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// A screen size the game asked for; the window scales it down to fit the desktop, keeping its shape.
struct ScreenRequest {
    int width = 0;   // pixels
    int height = 0;  // pixels
    bool full_screen = false;
    std::uint64_t serial = 0;  // grows with every request; 0 = none yet
};

// Picks the screen size from the device's memory, and offers size changes to buttons.
class ResolutionManager : public Behaviour {
    CL_BEHAVIOUR(ResolutionManager)
public:
    bool resolution = true;  // the resolution toggle

    // the last size asked for by any ResolutionManager of this engine; the window module reads it
    static ScreenRequest& requested_window_size(Engine& engine);
    // replaces the measured memory in MB for this engine (tests); negative = measure the machine
    static int& memory_mb_override(Engine& engine);

    // width x height for a device with this much memory (MB)
    static glm::ivec2 size_for_memory(long long memory_mb);
    // the machine's physical memory in MB, or this engine's override
    static long long system_memory_mb(Engine& engine);

    void SetResolution(int width, int height);
    void ChangeResolution();
    void ResolutionHigh();
    void ResolutionMid();
    void ResolutionLow();

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
