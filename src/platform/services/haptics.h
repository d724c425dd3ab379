#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/engine_system.h"

namespace cl {

// Short vibrations for game feedback. With a rumble output (a gamepad that can rumble) each pulse becomes
// rumble; without one nothing is felt. Recent pulses are recorded, so headless runs and tests can check them.
class Haptics : public EngineSystem {
public:
    // low and high motor strength 0..1, duration in milliseconds
    using Rumble = std::function<void(float low, float high, int ms)>;

    // "selection", "success", "failure", "light", "medium", "heavy"; an unknown type does nothing
    void pulse(const std::string& type);
    void set_rumble(Rumble r) { rumble_ = std::move(r); }
    // the latest pulses, oldest first: at least the last kKeptPulses, never twice as many
    const std::vector<std::string>& pulses() const { return pulses_; }
    static constexpr std::size_t kKeptPulses = 500;

private:
    Rumble rumble_;
    std::vector<std::string> pulses_;
};

// the pulse on the current engine's haptics; a no-op when there is none
void haptic_pulse(const std::string& type);

}  // namespace cl
