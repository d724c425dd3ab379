/*
 * Adds the animation, tween, audio and effects systems to an engine. The overload taking a flag
 * only chooses a sound output and passes it on; the other one adds the systems.
 */
#include "app/engine_setup.h"

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_output.h"
#include "platform/audio/simulated_audio_output.h"
#include "platform/fx/effects_system.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_system.h"

namespace cl {

void install_media_systems(Engine& engine, bool headless) {
    // headless runs keep exact time without a device; a window gets real sound
    std::unique_ptr<AudioOutput> out;
    if (!headless) {
        auto al = std::make_unique<OpenALAudioOutput>();
        // If the device is not usable, out stays null and the game runs on the simulated output.
        if (al->ok()) out = std::move(al);
    }
    install_media_systems(engine, std::move(out));
}

void install_media_systems(Engine& engine, std::unique_ptr<AudioOutput> out) {
    engine.add_system<AnimationSystem>();
    engine.add_system<TweenSystem>();
    if (!out) out = std::make_unique<SimulatedAudioOutput>();
    const auto& assets = engine.config().assets_dir;
    // Appending to an empty folder would give the relative path "audio", so an empty one stays
    // empty.
    engine.add_system<AudioSystem>(engine, std::move(out),
                                   assets.empty() ? std::filesystem::path() : assets / "audio");

    engine.add_system<EffectsSystem>(engine);
}

}  // namespace cl
