#include "app/engine_setup.h"

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/simulated_audio_output.h"
#include "platform/fx/effects_system.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_system.h"

namespace cl {

void install_media_systems(Engine& engine, bool headless) {
    engine.add_system<AnimationSystem>();
    engine.add_system<TweenSystem>();
    std::unique_ptr<AudioOutput> out;
    (void)headless;
    out = std::make_unique<SimulatedAudioOutput>();
    const auto dir = engine.config().assets_dir.empty() ? std::filesystem::path() : engine.config().assets_dir / "audio";
    engine.add_system<AudioSystem>(engine, std::move(out), dir);
    engine.add_system<EffectsSystem>(engine);
}

}  // namespace cl
