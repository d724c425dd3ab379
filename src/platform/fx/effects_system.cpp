/*
 * Advances the registered particle systems once a frame and owns the generator they draw from.
 * Entries whose reference has gone empty are dropped before each pass.
 */
#include "platform/fx/effects_system.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace cl {

EffectsSystem::EffectsSystem(Engine& engine) {
    const EngineConfig& c = engine.config();
    // An unseeded run takes one draw from the engine's generator here.
    random_.seed_with(c.seeded ? c.seed ^ 0x9E3779B97F4A7C15ull : engine.random().next_u32());
}

void EffectsSystem::add(ParticleSystem* p) {
    if (p) systems_.emplace_back(p);
}

void EffectsSystem::late_frame(float dt, float) {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& p) { return !p; });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* p = systems_[i].get();
        if (p && p->is_active_and_enabled()) p->simulate(dt);
    }
}

}  // namespace cl
