#pragma once
#include <vector>

#include "platform/core/random.h"
#include "platform/fx/particle_system.h"
#include "platform/scene/engine_system.h"

namespace cl {

class Engine;

// Simulates every particle system on an active object in game time, after late_update. Its own generator
// is seeded from the run's seed, so effects never shift the game's random draws and replay the same.
class EffectsSystem : public EngineSystem {
public:
    explicit EffectsSystem(Engine& engine);
    void add(ParticleSystem* p);
    Random& random() { return random_; }
    void late_frame(float dt, float real_dt) override;

private:
    std::vector<Ref<ParticleSystem>> systems_;
    Random random_;
};

}  // namespace cl
