#include "platform/services/haptics.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {
struct Feel {
    const char* type;
    float low, high;
    int ms;
};
// strong low motor for failures and heavy hits, a light buzz for selections
constexpr Feel kFeels[] = {
    {"selection", 0.0f, 0.25f, 25}, {"light", 0.15f, 0.3f, 35},    {"medium", 0.4f, 0.5f, 50},
    {"heavy", 0.9f, 0.8f, 80},      {"success", 0.25f, 0.7f, 120}, {"failure", 0.85f, 0.3f, 220},
};
}  // namespace

void Haptics::pulse(const std::string& type) {
    for (const Feel& f : kFeels)
        if (type == f.type) {
            // dropped a block at a time, so the record stays a plain vector
            if (pulses_.size() >= 2 * kKeptPulses)
                pulses_.erase(pulses_.begin(), pulses_.begin() + static_cast<std::ptrdiff_t>(kKeptPulses));
            pulses_.push_back(type);
            if (rumble_) rumble_(f.low, f.high, f.ms);
            return;
        }
    log::warning("haptics: unknown pulse type \"" + type + "\"");
}

void haptic_pulse(const std::string& type) {
    if (Engine* e = Engine::current_or_null())
        if (auto* h = e->system<Haptics>()) h->pulse(type);
}

}  // namespace cl
